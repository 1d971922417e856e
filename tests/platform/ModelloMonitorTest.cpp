/*
 * Pins down the data of the built-in monitor models without running a simulated monitor. One test
 * ties the PA27JCV's capability string, inputs and modes together, one applies the same
 * consistency rules to each listed profile, and one checks what two simpler or malformed models
 * lack.
 */
#include "platform/sim/ModelloMonitor.h"

#include <gtest/gtest.h>

namespace velarco {
namespace {

TEST(ModelloMonitor, TheProArtCapabilityStringDeclaresWhatTheAppLooksFor) {
    const ModelloMonitor m = ModelloMonitor::pa27jcv();
    // With start position 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(m.capacita.rfind("(prot(monitor)type(LCD)model(PA27JCV)cmds(", 0), 0u);
    for (const char* parte :
         {"vcp(02 04 10 12 14(03 04 05 06 07 08 09 0E 0F 11) 16 18 1A 60(0F 11 1A) 62 6C 6E 70 "
          "72(50 64 78 8C A0) 87 8A 90 AA(01 02 03 04) C0 CC(",
          " E1(00 01) E3(01 05 08 09 0A 0B 0E 16 17) E6 F4(00 05) F5 F7)"}) {
        EXPECT_NE(m.capacita.find(parte), std::string::npos) << parte;
    }
    EXPECT_EQ(m.ingressi, (std::vector<std::uint8_t>{0x1A, 0x0F, 0x11}));
    // Every mode's adjustable and preset codes are ones the mode governs.
    for (const ModelloMonitor::Modo& modo : m.modi) {
        for (std::uint8_t c : modo.regolabili) EXPECT_TRUE(m.governati.contains(c));
        for (const auto& [c, v] : modo.preset) EXPECT_TRUE(m.governati.contains(c));
    }
}

TEST(ModelloMonitor, ProfilesAreConsistent) {
    for (const std::string& nome : ModelloMonitor::nomiProfili()) {
        const auto m = ModelloMonitor::profilo(nome);
        // Stops the test for an unknown name, since the lines below dereference m.
        ASSERT_TRUE(m) << nome;
        EXPECT_EQ(m->nome, nome);
        for (std::uint8_t ingresso : m->ingressi) {
            EXPECT_TRUE(m->vcp.contains(0x60));
            // Input numbers are values of code 0x60, so none may exceed that code's maximum: input
            // 0x1A needs at least 26.
            EXPECT_LE(ingresso, m->vcp.at(0x60).massimo);
        }
        for (const auto& [codice, voce] : m->vcp) EXPECT_LE(voce.corrente, voce.massimo) << nome;
    }
    EXPECT_FALSE(ModelloMonitor::profilo("PA32UCX"));
}

TEST(ModelloMonitor, TheOtherProfilesLackWhatTheyShouldLack) {
    const ModelloMonitor tuf = ModelloMonitor::vg27aq();
    for (std::uint8_t assente : {0xE3, 0xAA, 0xF4, 0xF5, 0xF7}) {
        EXPECT_FALSE(tuf.vcp.contains(assente));
    }
    EXPECT_TRUE(tuf.modi.empty());
    // The malformed string: no closed vcp group, so parsers must cope.
    const ModelloMonitor rotto = ModelloMonitor::va27ehe();
    EXPECT_NE(rotto.capacita.find("vcp("), std::string::npos);
    EXPECT_EQ(rotto.capacita.back(), '1');
}

}  // namespace
}  // namespace velarco
