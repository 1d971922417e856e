/*
 * Fills a bus log with numbered transfers and checks which ones it keeps and what it counts.
 * Capacity limits the list of transfers and its JSON form, but not the counts per subject, which
 * go on covering what was dropped. The transfers come from one helper whose pattern the expected
 * numbers rely on.
 */
#include "platform/sim/RegistroBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace velarco {
namespace {

using std::chrono::milliseconds;

// Transfer `i` at i ms: writes on even i, reads on odd; every third fails; subjects alternate.
RegistroBus::Trasferimento trasferimento(int i) {
    return {milliseconds(i),
            i % 2 == 0,
            {static_cast<std::uint8_t>(i)},
            i % 3 == 0 ? "nak" : "ok",
            i % 2 == 0 ? "0x10" : "0x12"};
}

// Reduces the log to its times in milliseconds. As transfer i happens at i ms, the result reads as
// the list of the transfers kept.
std::vector<long> istanti(const RegistroBus& registro) {
    std::vector<long> t;
    for (const auto& tr : registro.trasferimenti())
        t.push_back(std::chrono::duration_cast<milliseconds>(tr.quando).count());
    return t;
}

// The log keeps the latest transfers its capacity allows, oldest first; the counts per
// subject always cover every transfer, dropped or kept.
TEST(RegistroBus, KeepsTheLatestTransfersAndCountsThemAll) {
    // No capacity means no limit, while a capacity of 0 keeps nothing and still counts.
    struct Caso {
        std::optional<std::size_t> capienza;
        std::vector<long> tenuti;
    };
    for (const Caso& caso : {Caso{std::nullopt, {0, 1, 2, 3, 4, 5, 6}}, Caso{3, {4, 5, 6}},
                             Caso{1, {6}}, Caso{0, {}}, Caso{100, {0, 1, 2, 3, 4, 5, 6}}}) {
        RegistroBus registro(caso.capienza);
        for (int i = 0; i < 7; ++i) registro.aggiungi(trasferimento(i));
        EXPECT_EQ(istanti(registro), caso.tenuti);
        using C = RegistroBus::Conteggio;
        // Of transfers 0 to 6 the even ones are the four writes, and 0 and 6 among them fail. The
        // odd ones, 1, 3 and 5, are the three reads, and 3 fails.
        EXPECT_EQ(registro.riassunto().at("0x10"), (C{.scritture = 4, .fallimenti = 2}));
        EXPECT_EQ(registro.riassunto().at("0x12"), (C{.letture = 3, .fallimenti = 1}));
        EXPECT_EQ(registro.trasferimentiJson().size(), caso.tenuti.size());
    }
}

TEST(RegistroBus, ANewCapacityDropsTheOldestAtOnceAndLetsTheLogGrowAgain) {
    RegistroBus registro;
    for (int i = 0; i < 5; ++i) registro.aggiungi(trasferimento(i));
    registro.impostaCapienza(2);
    EXPECT_EQ(istanti(registro), (std::vector<long>{3, 4}));
    registro.aggiungi(trasferimento(5));
    EXPECT_EQ(istanti(registro), (std::vector<long>{4, 5}));

    // Lifting the limit lets the log grow from what it holds now; transfers already dropped don't
    // come back.
    registro.impostaCapienza(std::nullopt);
    registro.aggiungi(trasferimento(6));
    EXPECT_EQ(istanti(registro), (std::vector<long>{4, 5, 6}));
    // Transfers 0, 2, 4 and 6, though 0 and 2 are no longer in the list.
    EXPECT_EQ(registro.riassunto().at("0x10").scritture, 4);

    registro.svuota();
    EXPECT_TRUE(registro.trasferimenti().empty());
    EXPECT_TRUE(registro.riassunto().empty());
    // Clearing removes the transfers and the counts but leaves the capacity as it was set.
    EXPECT_EQ(registro.capienza(), std::nullopt);
}

}  // namespace
}  // namespace velarco
