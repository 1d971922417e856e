#include "platform/linux/Edid.h"

#include <gtest/gtest.h>

#include "../Stampe.h"
#include "EdidDiProva.h"

namespace velarco {
namespace {

TEST(Edid, ReadsTheIdentityWithEachFieldsByteOrder) {
    const auto byte = EdidDiProva{"AUS", 0x27A1, 0x0A0B0C0D, "ASUS PA27JCV"}.byte();
    const std::optional<Edid> edid = Edid::analizza(byte);
    ASSERT_TRUE(edid);
    EXPECT_EQ(byte[8], 0x06);  // big-endian: 1715 is 0x06B3
    EXPECT_EQ(byte[9], 0xB3);
    EXPECT_EQ(edid->identita, (IdentitaDisplay{1715, 0x27A1, 0x0A0B0C0D}));
    EXPECT_EQ(edid->nome, "ASUS PA27JCV");
    EXPECT_EQ(edid->serialeTesto, "M1LMQS000123");
}

TEST(Edid, AnythingShortOfABlockWithItsHeaderIsNone) {
    const auto buono = EdidDiProva{}.byte();
    EXPECT_FALSE(Edid::analizza({}));
    EXPECT_FALSE(Edid::analizza(std::span(buono).first(127)));
    auto intestazione = buono;
    intestazione[7] = 0xFF;
    EXPECT_FALSE(Edid::analizza(intestazione));
    // A wrong checksum and extension blocks are accepted: the identity is in the base block.
    auto somma = buono;
    somma[127] ^= 0x5A;
    EXPECT_TRUE(Edid::analizza(somma));
    auto esteso = buono;
    esteso.resize(256, 0x11);
    EXPECT_EQ(Edid::analizza(esteso)->nome, "ASUS PA27JCV");
}

TEST(Edid, TheNameIsTheFirstNameDescriptorTrimmedToPrintableText) {
    struct Caso {
        std::string campo;  // the 13 text bytes as the descriptor holds them
        std::optional<std::string> nome;
    };
    const std::vector<Caso> casi{
        {"PA27JCV\n     ", "PA27JCV"},
        {"  VG27AQ  \n  ", "VG27AQ"},
        {"ROG XG27AQDMG", "ROG XG27AQDMG"},  // thirteen characters: no line feed
        {std::string("A\x01S\xFFUS\n      ", 13), "ASUS"},
        {"\n            ", std::nullopt},
        {std::string(13, ' '), std::nullopt},
    };
    for (const Caso& caso : casi) {
        auto byte = EdidDiProva{.nome = std::nullopt}.byte();
        byte[75] = 0xFC;
        std::copy(caso.campo.begin(), caso.campo.end(), byte.begin() + 77);
        EXPECT_EQ(Edid::analizza(byte)->nome, caso.nome) << caso.campo;
    }
    // A detailed timing (non-zero pixel clock) is never a descriptor, whatever its byte 3.
    auto tempi = EdidDiProva{.nome = std::nullopt}.byte();
    tempi[54 + 3] = 0xFC;
    EXPECT_EQ(Edid::analizza(tempi)->nome, std::nullopt);
    // The first name descriptor wins.
    auto due = EdidDiProva{.nome = "PRIMO"}.byte();
    EdidDiProva::descrittore(due, 108, 0xFC, "SECONDO");
    EXPECT_EQ(Edid::analizza(due)->nome, "PRIMO");
}

}  // namespace
}  // namespace velarco
