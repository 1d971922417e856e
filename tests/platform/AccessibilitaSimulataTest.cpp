/*
 * Reads and moves another application's windows on a simulated computer, with the accessibility
 * permission and without it. The fixture launches one application with two windows, one titled and
 * one minimised with no title, and the tests reach them through the pid that the launch returned.
 * Conditions are changed on the simulated computer and observed through the accessibility
 * interface, which works on that same computer.
 */
#include "platform/sim/AccessibilitaSimulata.h"

#include <gtest/gtest.h>

#include "../Stampe.h"
#include "ComputerDiProva.h"

namespace velarco {
namespace {

struct AccessibilitaSimulataTest : ::testing::Test {
    AccessibilitaSimulataTest() {
        ComputerSimulato::AppSimulata obs;
        obs.info = {0, "OBS", "com.obsproject.obs-studio", "/Applications/OBS.app",
                    PoliticaAttivazione::normale};
        obs.finestre = {{0, "Proiettore a finestra (sorgente)", {100, 80}, {1280, 800}, false, 1.0},
                        {0, std::nullopt, {0, 0}, {300, 200}, true, 1.0}};
        pid = c.computer->avviaApp(obs);
    }
    ComputerDiProva c;
    Accessibilita& ax = *c.piattaforma->accessibilita;
    Pid pid = 0;
};

TEST_F(AccessibilitaSimulataTest, WindowsAreReadAndMovedWithThePermission) {
    const auto finestre = ax.finestre(pid);
    ASSERT_TRUE(finestre);
    ASSERT_EQ(finestre->size(), 2u);
    EXPECT_EQ(ax.titolo((*finestre)[0]), "Proiettore a finestra (sorgente)");
    EXPECT_FALSE(ax.titolo((*finestre)[1]));
    EXPECT_EQ(ax.ridotta((*finestre)[1]), true);
    EXPECT_EQ(ax.finestraAttiva(pid), (*finestre)[0]);

    EXPECT_TRUE(ax.impostaPosizione((*finestre)[0], {960, 25}));
    EXPECT_TRUE(ax.impostaDimensione((*finestre)[0], {960, 1055}));
    EXPECT_EQ(ax.posizione((*finestre)[0]), (Punto{960, 25}));
    EXPECT_EQ(ax.dimensione((*finestre)[0]), (Dimensione{960, 1055}));
    // A window number that the application does not have gives no position, even with the
    // permission held.
    EXPECT_FALSE(ax.posizione({pid, 12345}));
}

TEST_F(AccessibilitaSimulataTest, WithoutThePermissionNothingIsReachableAndAskingIsCounted) {
    // Taken while the permission is still held, so that the failures below come from the lost
    // permission and not from lacking a window to ask about.
    const auto finestra = *ax.finestraAttiva(pid);
    c.computer->modifica([](auto& s) { s.accessibilitaConcessa = false; });
    EXPECT_FALSE(ax.finestre(pid));
    EXPECT_FALSE(ax.posizione(finestra));
    EXPECT_FALSE(ax.impostaPosizione(finestra, {0, 0}));

    EXPECT_FALSE(ax.autorizzato(false));
    EXPECT_FALSE(ax.autorizzato(true));
    c.computer->modifica([](auto& s) { s.concediSuRichiesta = true; });
    EXPECT_FALSE(ax.autorizzato(true));  // the user answers after the request
    EXPECT_TRUE(ax.autorizzato(false));
    // Only the two calls that passed true count as requests; the two that passed false just
    // looked.
    EXPECT_EQ(c.computer->leggi([](const auto& s) { return s.richiestePermesso; }), 2);
}

}  // namespace
}  // namespace velarco
