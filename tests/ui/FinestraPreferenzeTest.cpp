/*
 * Checks the preferences window against a simulated computer and monitor: its texts in two
 * languages, its size on each tab, how changes are stored and which tab it opens on. mostra()
 * brings the window up to date, so language, interval and stored tab are set before it and checked
 * after it. In the other direction a control or a tab writes its change at once, without waiting
 * for the window to close.
 */
#include "ui/FinestraPreferenze.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include "ui/SchedeAdattive.h"

#include "../MondoSimulato.h"
#include "app/Prefs.h"
#include "base/Lingua.h"
#include "monitor/MonitorASUS.h"
#include "ui/WidgetPrefs.h"
#include "ui/WidgetScorciatoie.h"

namespace velarco {
namespace {

class FinestraPreferenzeTest : public ::testing::Test {
  protected:
    // Runs after the members are built, so finestra exists before the monitor is connected and
    // Italian is chosen; the texts checked later depend on mostra() reading both again.
    FinestraPreferenzeTest() {
        mondo.collegaMonitor();
        // The monitor must already be connected when MonitorASUS looks for it; pompa() then runs
        // the queued work.
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        Lingua::impostaScelta(Lingua::italiano);
    }

    // The choices as the user reads them, so one comparison covers their number, order and
    // language.
    QStringList scelte() {
        QStringList testi;
        QComboBox& velocita = finestra.generale().velocita();
        for (int i = 0; i < velocita.count(); ++i) testi << velocita.itemText(i);
        return testi;
    }

    // The order of these members matters: finestra is built last and destroyed first, so the world
    // and the counter its callback captures outlive it.
    MondoSimulato mondo;
    int chiusure = 0;
    FinestraPreferenze finestra{[this] { ++chiusure; }};
};

TEST_F(FinestraPreferenzeTest, ShowsTheRotationPreferencesOnTheGeneralTab) {
    finestra.mostra();
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_EQ(finestra.windowTitle(), "Preferenze Velarco");
    ASSERT_EQ(finestra.schede().count(), 2);
    EXPECT_EQ(finestra.schede().tabText(0), "Generale");
    EXPECT_EQ(finestra.schede().tabText(1), "Scorciatoie");
    EXPECT_EQ(finestra.schede().widget(1), &finestra.scorciatoie());

    WidgetPrefs& vista = finestra.generale();
    EXPECT_EQ(vista.width(), 420);
    EXPECT_EQ(vista.rotazione().text(), "Rotazione automatica attiva");
    EXPECT_TRUE(vista.rotazione().isChecked());
    EXPECT_EQ(scelte(), (QStringList{"Rapida (¼ s)", "Normale (½ s)", "Risparmio (1 s)"}));
    EXPECT_EQ(vista.velocita().currentIndex(), 0);
    EXPECT_EQ(vista.login().text(), "Avvia al login");
    EXPECT_TRUE(vista.didascalia().text().startsWith("Monitor: ASUS ProArt PA27JCV · lettura"));

    // Shown again in English, everything is in English.
    Lingua::impostaScelta(Lingua::english);
    finestra.mostra();
    EXPECT_EQ(finestra.windowTitle(), "Velarco Settings");
    EXPECT_EQ(finestra.schede().tabText(0), "General");
    EXPECT_EQ(finestra.schede().tabText(1), "Shortcuts");
    EXPECT_EQ(scelte(), (QStringList{"Fast (¼ s)", "Normal (½ s)", "Power saving (1 s)"}));
    EXPECT_EQ(vista.login().text(), "Open at login");
}

// The window fits the chosen tab: the narrow general form is not left in the editor's space,
// and the editor gets its own. The frame around the page is the same on both.
TEST_F(FinestraPreferenzeTest, TheWindowFitsTheChosenTab) {
    finestra.mostra();
    // Laid out as shown windows are, by the event loop.
    QApplication::sendPostedEvents();
    // What the window adds around the page: a page 420 wide in a window 450 wide gives 30.
    const auto cornice = [this] {
        const QSize attorno = finestra.size() - finestra.schede().currentWidget()->size();
        return std::pair{attorno.width(), attorno.height()};
    };
    const std::pair<int, int> attorno = cornice();
    // Equal frames alone would also pass if both tabs were equally loose; these bounds rule that
    // out.
    EXPECT_LT(attorno.first, 60);
    EXPECT_LT(attorno.second, 100);
    const int generale = finestra.width();

    finestra.schede().setCurrentIndex(1);
    // No events run between the tab change and this check, so the window must resize within
    // setCurrentIndex().
    EXPECT_EQ(cornice(), attorno);
    EXPECT_GT(finestra.width(), generale);

    finestra.schede().setCurrentIndex(0);
    EXPECT_EQ(cornice(), attorno);
    EXPECT_EQ(finestra.width(), generale);
}

TEST_F(FinestraPreferenzeTest, ChangesAreStoredAtOnce) {
    finestra.mostra();
    WidgetPrefs& vista = finestra.generale();

    vista.rotazione().click();
    EXPECT_FALSE(Prefs::shared().enabled());
    EXPECT_EQ(mondo.impostazioni().booleano("enabled"), false);

    // QComboBox sends activated only for a user's choice, so the test emits it. Emitting does not
    // move the selection: index 2 below has to be set by the window itself.
    emit vista.velocita().activated(2);
    EXPECT_EQ(mondo.impostazioni().decimale("interval"), 1.0);
    EXPECT_EQ(vista.velocita().currentIndex(), 2);
    emit vista.velocita().activated(1);
    EXPECT_EQ(mondo.impostazioni().decimale("interval"), 0.5);

    vista.login().click();
    EXPECT_TRUE(Prefs::shared().launchAtLogin());
    // The choice must also reach the simulated computer, not just Prefs.
    EXPECT_TRUE(mondo.computer->leggi([](const auto& s) { return s.avvioAlLogin; }));
}

TEST_F(FinestraPreferenzeTest, AnIntervalOfNoChoiceLeavesThePickerEmpty) {
    // Two seconds matches none of ¼, ½ and 1; an index of -1 is how QComboBox says that nothing is
    // selected.
    Prefs::shared().setInterval(2.0);
    finestra.mostra();
    EXPECT_EQ(finestra.generale().velocita().currentIndex(), -1);
}

TEST_F(FinestraPreferenzeTest, EveryCloseIsReportedAndTheWindowIsKept) {
    finestra.mostra();
    // Closing only hides the window, which is a member of the fixture and is shown again below.
    finestra.close();
    EXPECT_EQ(chiusure, 1);
    EXPECT_FALSE(finestra.isVisible());
    finestra.mostra();
    finestra.close();
    EXPECT_EQ(chiusure, 2);
}

TEST_F(FinestraPreferenzeTest, OpensOnTheStoredTabAndStoresTheChosenOne) {
    finestra.mostra();
    EXPECT_EQ(finestra.schede().currentIndex(), 0) << "the general tab when nothing is stored";

    // The tab is stored by name, not by index. The window is already open here, and mostra() still
    // moves it to the stored tab.
    mondo.impostazioni().imposta("schedaPreferenze", std::string("scorciatoie"));
    finestra.mostra();
    EXPECT_EQ(finestra.schede().currentIndex(), 1);
    EXPECT_EQ(finestra.schede().currentWidget(), &finestra.scorciatoie());

    finestra.schede().setCurrentIndex(0);
    EXPECT_EQ(mondo.impostazioni().testo("schedaPreferenze"), "generale");
    finestra.schede().setCurrentIndex(1);
    EXPECT_EQ(mondo.impostazioni().testo("schedaPreferenze"), "scorciatoie");

    // A tab this window does not have opens the general one, and is not overwritten.
    finestra.schede().setCurrentIndex(1);
    // Starting from tab 1 makes the fall back to tab 0 a real change of tab, the kind that is
    // stored above; here the unknown name has to survive it.
    mondo.impostazioni().imposta("schedaPreferenze", std::string("sconosciuta"));
    finestra.mostra();
    EXPECT_EQ(finestra.schede().currentIndex(), 0);
    EXPECT_EQ(mondo.impostazioni().testo("schedaPreferenze"), "sconosciuta");
}

}  // namespace
}  // namespace velarco
