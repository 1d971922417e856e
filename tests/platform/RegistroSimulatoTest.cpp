/*
 * Checks what the simulated hardware registry reports about a plugged-in ASUS: its DisplayPort
 * transports and its framebuffers. A display with a transport makes one port active, and one
 * without leaves them all inactive.
 */
#include "platform/sim/RegistroSimulato.h"

#include <gtest/gtest.h>

#include <numeric>

#include "ComputerDiProva.h"

namespace velarco {
namespace {

TEST(RegistroSimulato, TheAsusOnUsbCShowsOnItsPortWithItsEdid) {
    ComputerDiProva c;
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    const auto porte = c.piattaforma->registro->trasportiDisplayPort();
    ASSERT_EQ(porte.size(), 3u);
    EXPECT_FALSE(porte[0].attivo);
    EXPECT_FALSE(porte[2].attivo);
    const TrasportoDisplayPort& asus = porte[1];
    EXPECT_TRUE(asus.attivo);
    // Ports are numbered from 1, so index 1 of the list is port 2.
    EXPECT_EQ(asus.porta, 2);
    EXPECT_EQ(asus.corsie, 4);
    EXPECT_FALSE(asus.tunnel);
    ASSERT_EQ(asus.edid.size(), 128u);
    EXPECT_EQ(asus.edid[8], 0x06);
    EXPECT_EQ(asus.edid[9], 0xB3);
    // An EDID block of 128 bytes ends with a checksum that brings the sum of all its bytes to a
    // multiple of 256.
    EXPECT_EQ(std::accumulate(asus.edid.begin(), asus.edid.end(), 0) % 256, 0);

    const auto framebuffer = c.piattaforma->registro->framebuffer();
    ASSERT_EQ(framebuffer.size(), 2u);
    // The same maker code as EDID bytes 8 and 9: 0x06B3 is 6 * 256 + 179 = 1715.
    EXPECT_EQ(framebuffer[1].produttore, 1715);
    EXPECT_EQ(framebuffer[1].prodotto, c.piattaforma->display->info(2)->modello);
    EXPECT_EQ(framebuffer[1].nome, "ASUS PA27JCV");
}

TEST(RegistroSimulato, AnHdmiLinkLeavesEveryPortInactive) {
    ComputerDiProva c;
    auto asus = ComputerSimulato::asus("PA27JCV");
    // With no DisplayPort transport the display counts as connected through HDMI.
    asus.trasporto.reset();
    c.computer->collegaDisplay(asus);
    for (const auto& porta : c.piattaforma->registro->trasportiDisplayPort()) {
        EXPECT_FALSE(porta.attivo);
        EXPECT_TRUE(porta.edid.empty());
    }
}

}  // namespace
}  // namespace velarco
