#include "platform/x11/SchermiXRandR.h"

#include <gtest/gtest.h>

#include "../Stampe.h"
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

// The primary 1920 × 1080 at the root's corner and a 2560 × 1440 monitor to its right: the
// root is 4480 × 1440, screen space has H = 1080.
TEST(SchermiXRandR, TheVisibleFrameLeavesOutTheStrutsReachingIntoEachMonitor) {
    struct Caso {
        const char* nome;
        std::vector<StrutX> struts;
        std::optional<RettangoloX> area;
        Rettangolo primario, secondo;
    };
    const Rettangolo primario{0, 0, 1920, 1080}, secondo{1920, -360, 2560, 1440};
    StrutX pannelloSopra;  // along the top of the primary only
    pannelloSopra.sopra = 30;
    pannelloSopra.sopraA = 1919;
    StrutX dockSotto;  // along the bottom of the second monitor, 50 high from the root's edge
    dockSotto.sotto = 50;
    dockSotto.sottoDa = 1920;
    dockSotto.sottoA = 4479;
    StrutX pannelloInterno;  // on the second monitor's left edge, between the two
    pannelloInterno.sinistra = 1920 + 40;
    pannelloInterno.sinistraA = 1439;
    const Caso casi[] = {
        {"nothing kept", {}, std::nullopt, primario, secondo},
        {"top panel", {pannelloSopra}, std::nullopt, {0, 0, 1920, 1050}, secondo},
        {"dock below the taller monitor",
         {dockSotto},
         std::nullopt,
         primario,
         {1920, -310, 2560, 1390}},
        {"panel on an inner edge",
         {pannelloInterno},
         std::nullopt,
         primario,
         {1960, -360, 2520, 1440}},
        {"work area",
         {pannelloSopra},
         RettangoloX{0, 0, 4480, 1400},
         {0, 0, 1920, 1050},
         {1920, -320, 2560, 1400}},
        {"work area elsewhere", {}, RettangoloX{5000, 0, 10, 10}, primario, secondo},
    };
    for (const Caso& c : casi) {
        auto connessione = std::make_shared<ConnessioneXRandR>();
        auto* finto = new XRandRFinto;
        connessione->chiamate.reset(finto);
        finto->aggiungi(61, "eDP-1", 0, 0, 1920, 1080);
        finto->aggiungi(62, "DP-1", 1920, 0, 2560, 1440);
        finto->monitors = {{"eDP-1", true, 0, 0, 1920, 1080, {61}},
                           {"DP-1", false, 1920, 0, 2560, 1440, {62}}};
        finto->strutX = c.struts;
        finto->areaX = c.area;
        const std::vector<SchermoDesktop> elenco = SchermiXRandR(connessione).elenco();
        ASSERT_EQ(elenco.size(), 2u) << c.nome;
        EXPECT_EQ(elenco[0].cornice, primario) << c.nome;
        EXPECT_EQ(elenco[1].cornice, secondo) << c.nome;
        EXPECT_EQ(elenco[0].visibile, c.primario) << c.nome;
        EXPECT_EQ(elenco[1].visibile, c.secondo) << c.nome;
    }
}

}  // namespace
}  // namespace velarco
