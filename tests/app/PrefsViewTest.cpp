/*
 * Compares the description of the preferences window with the stored preferences and the chosen
 * language. PrefsView::descrivi() returns plain data, so titles, choices and switches are checked
 * without opening a window. A description must be taken again after a change, which is why the
 * tests set preferences and language first and describe afterwards.
 */
#include "app/PrefsView.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"
#include "app/Prefs.h"
#include "base/Lingua.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

class PrefsViewTest : public ::testing::Test {
  protected:
    // The monitor is connected before MonitorASUS refreshes, and the world is pumped before a test
    // describes the view. The language is fixed because the tests compare exact texts.
    PrefsViewTest() {
        mondo.collegaMonitor();
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        Lingua::impostaScelta(Lingua::italiano);
    }
    MondoSimulato mondo;
};

TEST_F(PrefsViewTest, ThreeSectionsBoundToThePreferences) {
    const PrefsView vista = PrefsView::descrivi();
    EXPECT_EQ(PrefsView::larghezza, 420);
    EXPECT_EQ(vista.rotazione.titolo, "Rotazione automatica attiva");
    EXPECT_TRUE(vista.rotazione.attivo);
    EXPECT_EQ(vista.velocita.titolo, "Velocità di risposta");
    ASSERT_EQ(vista.velocita.scelte.size(), 3u);
    EXPECT_EQ(vista.velocita.scelte[0].titolo, "Rapida (¼ s)");
    EXPECT_EQ(vista.velocita.scelte[0].valore, 0.25);
    EXPECT_EQ(vista.velocita.scelte[1].titolo, "Normale (½ s)");
    EXPECT_EQ(vista.velocita.scelte[1].valore, 0.5);
    EXPECT_EQ(vista.velocita.scelte[2].titolo, "Risparmio (1 s)");
    EXPECT_EQ(vista.velocita.scelte[2].valore, 1.0);
    // The selection is a position in the list of choices, not a number of seconds: the default
    // 0.25 s is at position 0.
    EXPECT_EQ(vista.velocita.scelta, 0u);
    EXPECT_EQ(vista.login.titolo, "Avvia al login");
    EXPECT_FALSE(vista.login.attivo);
    EXPECT_EQ(vista.didascalia,
              "Monitor: ASUS ProArt PA27JCV · lettura orientamento via DDC (VCP 0xAA). Tieni "
              "chiuso DisplayWidget Center: usa lo stesso canale.");
}

TEST_F(PrefsViewTest, FollowsTheValuesAndTheLanguage) {
    Prefs::shared().setEnabled(false);
    Prefs::shared().setInterval(1.0);
    Prefs::shared().setLaunchAtLogin(true);
    Lingua::impostaScelta(Lingua::english);
    PrefsView vista = PrefsView::descrivi();
    EXPECT_FALSE(vista.rotazione.attivo);
    // An interval of 1.0 matches the third choice, hence position 2.
    EXPECT_EQ(vista.velocita.scelta, 2u);
    EXPECT_TRUE(vista.login.attivo);
    EXPECT_EQ(vista.rotazione.titolo, "Automatic rotation on");
    EXPECT_EQ(vista.velocita.scelte[2].titolo, "Power saving (1 s)");
    EXPECT_EQ(vista.didascalia,
              "Monitor: ASUS ProArt PA27JCV · orientation read via DDC (VCP 0xAA). Keep "
              "DisplayWidget Center closed: it uses the same channel.");

    Prefs::shared().setInterval(0.1);  // none of the choices
    // An interval that matches no choice leaves the selection empty; it is not rounded to the
    // nearest one, 0.25.
    EXPECT_EQ(PrefsView::descrivi().velocita.scelta, std::nullopt);
}

}  // namespace
}  // namespace velarco
