/*
 * Plugs simulated monitors into the display services of the simulated Mac and talks DDC to them
 * over the I2C channels these open. A display is listed by elenca, opened by the identifier given
 * when it was plugged in, and then asked one question by risponde, which tells whether a valid
 * answer came back. A virtual clock shared with the monitor replaces the real waiting.
 */
#include "platform/sim/ServiziAVSimulati.h"

#include <gtest/gtest.h>

#include "BancoDdc.h"

namespace velarco {
namespace {

using namespace banco;

class ServiziAVSimulatiTest : public ::testing::Test {
  protected:
    ServiziAVSimulatiTest()
        : monitor(std::make_shared<MonitorSimulato>(orologio, ModelloMonitor::pa27jcv())) {
        monitor->impostaComputer(usbC, true);
    }

    // One Get VCP exchange of the input code on `canale`.
    static bool risponde(CanaleI2C& canale, OrologioVirtuale& orologio) {
        // 0x37 is the DDC/CI address of a display and 0x51 the host's address in the protocol.
        if (canale.scrivi(0x37, 0x51, chiediVcp(0x60)) != EsitoI2C::fatto) return false;
        // DDC wants a pause between the request and the reading of the reply. Only virtual time
        // passes.
        orologio.avanza(std::chrono::milliseconds(60));
        // A Get VCP reply is 11 bytes: source address, length, 8 of content and checksum. The
        // length byte is 0x80 plus 8, hence 0x88.
        Byte risposta(11);
        return canale.leggi(0x37, 0x51, risposta) == EsitoI2C::fatto && risposta[1] == 0x88 &&
               checksumRispostaValido(risposta);
    }

    OrologioVirtuale orologio;
    std::shared_ptr<MonitorSimulato> monitor;
    ServiziAVSimulati av;
};

TEST_F(ServiziAVSimulatiTest, ListsTheLaptopPanelWhichNeverAnswers) {
    const auto voci = av.elenca();
    // The laptop's own panel is listed with nothing plugged in, so external displays start at
    // index 1.
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_EQ(voci[0].posizione, "Embedded");
    auto canale = av.apri(voci[0]);
    ASSERT_TRUE(canale);
    EXPECT_FALSE(risponde(*canale, orologio));
}

TEST_F(ServiziAVSimulatiTest, ListsExternalDisplaysInPlugOrderAndOnlyTheMonitorAnswers) {
    const std::string muto = av.collegaSenzaDDC();
    const std::string asus = av.collega(monitor, usbC);
    const auto voci = av.elenca();
    ASSERT_EQ(voci.size(), 3u);
    EXPECT_EQ(voci[1].id, muto);
    EXPECT_EQ(voci[2].id, asus);
    EXPECT_EQ(voci[1].posizione, "External");
    EXPECT_EQ(voci[2].posizione, "External");
    EXPECT_NE(voci[1].id, voci[2].id);
    EXPECT_FALSE(risponde(*av.apri(voci[1]), orologio));
    EXPECT_TRUE(risponde(*av.apri(voci[2]), orologio));
}

TEST_F(ServiziAVSimulatiTest, UnpluggingFailsOpenChannelsAndReplugMakesANewEntry) {
    const std::string id = av.collega(monitor, usbC);
    auto canale = av.apri({id, "External"});
    ASSERT_TRUE(risponde(*canale, orologio));

    EXPECT_TRUE(av.scollega(id));
    // A second unplugging finds nothing to remove and says so.
    EXPECT_FALSE(av.scollega(id));
    EXPECT_FALSE(risponde(*canale, orologio));
    EXPECT_EQ(av.elenca().size(), 1u);
    EXPECT_EQ(av.apri({id, "External"}), nullptr);

    const std::string nuovo = av.collega(monitor, usbC);
    EXPECT_NE(nuovo, id);
    EXPECT_TRUE(risponde(*av.apri({nuovo, "External"}), orologio));
    // The old channel stays dead although the same monitor is back, because it belongs to the
    // entry that was removed.
    EXPECT_FALSE(risponde(*canale, orologio));
}

TEST_F(ServiziAVSimulatiTest, AChannelSpeaksFromItsCablesInput) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    // With this off the monitor answers just the cable of the input it is showing. The same
    // monitor is then reached through two cables, and the one on HDMI gets no reply.
    modello.rispondeSuAltroIngresso = false;
    auto esigente = std::make_shared<MonitorSimulato>(orologio, modello);
    auto dalMac = av.apri({av.collega(esigente, usbC), "External"});
    auto dalPc = av.apri({av.collega(esigente, hdmi), "External"});
    EXPECT_TRUE(risponde(*dalMac, orologio));
    EXPECT_FALSE(risponde(*dalPc, orologio));
}

}  // namespace
}  // namespace velarco
