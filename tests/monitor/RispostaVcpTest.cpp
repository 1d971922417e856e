#include <gtest/gtest.h>

#include <random>

#include "../Stampe.h"
#include "monitor/DDC.h"

namespace velarco {
namespace {

using Risposta = std::array<std::uint8_t, 11>;

// A reply as a monitor sends it: source 0x6E, length 0x88, VCP reply, result, code, type,
// maximum, current, checksum over 0x50 and every byte.
Risposta valida(std::uint8_t code, std::uint16_t max, std::uint16_t cur, std::uint8_t tipo = 0) {
    Risposta r{0x6E,
               0x88,
               0x02,
               0x00,
               code,
               tipo,
               static_cast<std::uint8_t>(max >> 8),
               static_cast<std::uint8_t>(max),
               static_cast<std::uint8_t>(cur >> 8),
               static_cast<std::uint8_t>(cur),
               0};
    std::uint8_t somma = 0x50;
    for (std::size_t i = 0; i < 10; ++i) somma ^= r[i];
    r[10] = somma;
    return r;
}

// Written out byte by byte, checksum included, so that neither this file's helper nor the code
// under test computes the frames it is checked on.
TEST(RispostaVcp, AcceptsAWellFormedReply) {
    const Risposta luminosita{0x6E, 0x88, 0x02, 0x00, 0x10, 0x00, 0x00, 0x64, 0x00, 0x2A, 0xEA};
    const Risposta gamma{0x6E, 0x88, 0x02, 0x00, 0x72, 0x01, 0xFF, 0xFF, 0x78, 0xFF, 0x40};
    EXPECT_EQ(valida(0x10, 100, 42), luminosita);
    EXPECT_EQ(DDC::leggiRisposta(luminosita, 0x10), (ValoreVCP{42, 100}));
    EXPECT_EQ(DDC::leggiRisposta(gamma, 0x72), (ValoreVCP{0x78FF, 0xFFFF}));
}

TEST(RispostaVcp, RejectsEveryBrokenField) {
    struct Caso {
        const char* cosa;
        std::size_t byte;
        std::uint8_t valore;
    };
    const std::vector<Caso> casi{
        {"source", 0, 0x6F},
        {"length", 1, 0x87},
        {"opcode", 2, 0x03},
        {"result", 3, 0x01},
        {"code", 4, 0x12},
        {"checksum", 10, 0x00},
        {"type unchecked but summed", 5, 0x01},
    };
    for (const Caso& caso : casi) {
        Risposta r = valida(0x10, 100, 42);
        r[caso.byte] = caso.valore;
        EXPECT_EQ(DDC::leggiRisposta(r, 0x10), std::nullopt) << caso.cosa;
    }
    // Another code with a consistent checksum is still not the one asked for.
    EXPECT_EQ(DDC::leggiRisposta(valida(0x12, 100, 42), 0x10), std::nullopt);
    // An unsupported code: result 1, checksum made consistent.
    Risposta nonSupportato = valida(0x10, 0, 0);
    nonSupportato[3] = 0x01;
    nonSupportato[10] ^= 0x01;
    EXPECT_EQ(DDC::leggiRisposta(nonSupportato, 0x10), std::nullopt);
    EXPECT_EQ(DDC::leggiRisposta(Risposta{}, 0x00), std::nullopt);
}

// The first check that fails names the reason. The checksum comes first: a byte damaged on the
// wire reads as damage wherever it fell; with the checksum made consistent, each field is its
// own fault.
TEST(RispostaVcp, TellsWhichCheckFailed) {
    struct Caso {
        const char* cosa;
        std::size_t byte;
        std::uint8_t valore;
        bool sommaCoerente;
        ErroreDDC motivo;
    };
    const std::vector<Caso> casi{
        {"damaged source", 0, 0x6F, false, ErroreDDC::checksumErrato},
        {"damaged value", 9, 0x2B, false, ErroreDDC::checksumErrato},
        {"damaged checksum", 10, 0x00, false, ErroreDDC::checksumErrato},
        {"another source", 0, 0x6F, true, ErroreDDC::rispostaNonValida},
        {"another length", 1, 0x87, true, ErroreDDC::rispostaNonValida},
        {"another opcode", 2, 0x03, true, ErroreDDC::rispostaNonValida},
        {"another code", 4, 0x12, true, ErroreDDC::codiceSbagliato},
        {"unsupported", 3, 0x01, true, ErroreDDC::nonSupportato},
        {"a result code that means nothing", 3, 0x02, true, ErroreDDC::rispostaNonValida},
    };
    for (const Caso& caso : casi) {
        Risposta r = valida(0x10, 100, 42);
        if (caso.sommaCoerente) r[10] ^= r[caso.byte] ^ caso.valore;
        r[caso.byte] = caso.valore;
        const EsitoDDC<ValoreVCP> letto = DDC::classificaRisposta(r, 0x10);
        ASSERT_FALSE(letto) << caso.cosa;
        EXPECT_EQ(letto.errore(), caso.motivo) << caso.cosa;
    }
    // The null message, whatever the bytes after it: the monitor has nothing to say.
    EXPECT_EQ(DDC::classificaRisposta(Risposta{0x6E, 0x80, 0xBE, 0xFF}, 0x10).errore(),
              ErroreDDC::messaggioNullo);
}

// A million replies, most of them valid ones with a few bytes altered: whatever is accepted
// is exactly what a monitor could have sent for the code asked, and carries its values.
TEST(RispostaVcp, MillionRandomReplies) {
    std::mt19937 generatore(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> parola(0, 0xFFFF);
    std::uniform_int_distribution<int> posizione(0, 10);
    std::size_t accettate = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const auto code = static_cast<std::uint8_t>(byte(generatore));
        const auto max = static_cast<std::uint16_t>(parola(generatore));
        const auto cur = static_cast<std::uint16_t>(parola(generatore));
        Risposta r = valida(code, max, cur, static_cast<std::uint8_t>(byte(generatore) & 1));
        if (i % 5 == 0) {
            for (auto& b : r) b = static_cast<std::uint8_t>(byte(generatore));
        } else {
            for (int k = i % 4; k > 0; --k) {
                r[posizione(generatore)] = static_cast<std::uint8_t>(byte(generatore));
            }
        }
        const auto letto = DDC::leggiRisposta(r, code);
        std::uint8_t somma = 0x50;
        for (std::uint8_t b : r) somma ^= b;
        const bool ammissibile =
            r[0] == 0x6E && r[1] == 0x88 && r[2] == 0x02 && r[3] == 0 && r[4] == code && somma == 0;
        ASSERT_EQ(letto.has_value(), ammissibile) << i;
        if (!letto) continue;
        ++accettate;
        ASSERT_EQ(letto->max, r[6] << 8 | r[7]);
        ASSERT_EQ(letto->cur, r[8] << 8 | r[9]);
    }
    EXPECT_GT(accettate, 200'000u);
}

}  // namespace
}  // namespace velarco
