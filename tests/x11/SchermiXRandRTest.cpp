#include "platform/x11/SchermiXRandR.h"

#include <gtest/gtest.h>

#include "EdidDiProva.h"
#include "XRandRFinto.h"

namespace velarco {
namespace {

TEST(SchermiXRandR, TheMonitorsPrimaryFirstNamedByEdidInScreenSpace) {
    auto connessione = std::make_shared<ConnessioneXRandR>();
    auto* finto = new XRandRFinto;
    connessione->chiamate.reset(finto);
    SchermiXRandR schermi(connessione);
    EXPECT_TRUE(schermi.elenco().empty());
    EXPECT_FALSE(schermi.principale());

    finto->aggiungi(61, "eDP-1", 0, 360, 1920, 1080);
    finto->aggiungi(62, "DP-1", 1920, 0, 2560, 1440);
    finto->edids[62] = EdidDiProva{}.byte();
    finto->edids[61] = {0x00, 0xFF, 0xFF};  // short: no name from it
    finto->monitors = {
        {"DP-1", false, 1920, 0, 2560, 1440, {62}},
        {"eDP-1", true, 0, 360, 1920, 1080, {61}},
        {"VIRTUAL", false, 100, 2000, 640, 480, {}},  // a monitor the user made, no output
    };

    const std::vector<SchermoDesktop> elenco = schermi.elenco();
    ASSERT_EQ(elenco.size(), 3u);
    EXPECT_EQ(elenco[0].nome, "eDP-1");
    EXPECT_EQ(elenco[0].numero, 61u);
    EXPECT_EQ(elenco[0].cornice, (Rettangolo{0, 0, 1920, 1080}));
    EXPECT_EQ(elenco[0].visibile, elenco[0].cornice);
    // With H = 1080: display (1920, -360, 2560, 1440) is screen (1920, 1080 + 360 - 1440).
    EXPECT_EQ(elenco[1].nome, "ASUS PA27JCV");
    EXPECT_EQ(elenco[1].numero, 62u);
    EXPECT_EQ(elenco[1].cornice, (Rettangolo{1920, 0, 2560, 1440}));
    // Below the primary: negative y in screen space.
    EXPECT_EQ(elenco[2].nome, "VIRTUAL");
    EXPECT_FALSE(elenco[2].numero);
    EXPECT_EQ(elenco[2].cornice, (Rettangolo{100, 1080 - 1640 - 480, 640, 480}));
    EXPECT_EQ(schermi.principale()->numero, 61u);

    // An output gone since the monitors were read: named by the monitor.
    finto->uscite.erase(61);
    finto->edids.erase(61);
    EXPECT_EQ(schermi.elenco()[0].nome, "eDP-1");
}

}  // namespace
}  // namespace velarco
