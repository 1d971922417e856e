/*
 * Runs the whole desktop shell (tray icon, menu, panel, preferences window) against a simulated
 * desk. Two functions given to the constructor answer for the desktop: whether it draws the menu
 * itself, and whether it has a tray. The fixture starts the shell with no options and with a tray;
 * tests that need other options or another desktop build their own. From there they trigger menu
 * items, click rows or send keys, and read the result from the windows, the tooltip or standard
 * error. The language is set before start-up, since items and rows are recognised by their titles.
 */
#include "ui/Applicazione.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include "ui/SchedeAdattive.h"
#include <QTimer>
#include <QWidgetAction>
#include <thread>

#include "../MondoSimulato.h"
#include "app/AppDelegate.h"
#include "app/Prefs.h"
#include "base/Lingua.h"
#include "ui/BarraLaterale.h"
#include "ui/FinestraPannello.h"
#include "ui/FinestraPreferenze.h"
#include "ui/RiquadroVassoio.h"
#include "ui/WidgetRigaCursore.h"
#include "ui/WidgetScorciatoie.h"

namespace velarco {
namespace {

// The shell on the simulated desk after its start-up sequence, on a desktop with a tray until
// `vassoio` says otherwise; the polling thread's rounds are run by hand.
class ApplicazioneTest : public ::testing::Test {
  protected:
    // The monitor is attached before avvia(), so start-up already finds it, and the pump
    // afterwards runs what start-up left queued.
    ApplicazioneTest() {
        mondo.collegaMonitor();
        Lingua::impostaScelta(Lingua::italiano);
        applicazione.avvia({}, [](auto) {});
        mondo.pompa();
    }

    // Looks only at the top level of the menu, not in submenus, and ignores blanks around a title.
    // When nothing matches it records a failure and returns null, so a caller that uses the result
    // directly relies on the item being there.
    QAction* voce(const QString& testo) {
        for (QAction* azione : applicazione.menu().actions()) {
            if (azione->text().trimmed() == testo) return azione;
        }
        ADD_FAILURE() << "no menu item " << testo.toStdString();
        return nullptr;
    }
    QString suggerimento() const { return applicazione.icona()->toolTip(); }

    MondoSimulato mondo;
    // Read again through the lambda below at each question, so a test changes the desktop by
    // assigning it. It stands before `applicazione` so that it has its value by the time the shell
    // is built and can ask.
    bool vassoio = true;
    Applicazione applicazione{mondo.mondo(), Applicazione::menuDelDesktopSulBus,
                              [this] { return vassoio; }};
};

// The titles of the rows at the foot of the panel's sidebar.
QStringList righeFondo(FinestraPannello& pannello) {
    QStringList titoli;
    for (const QAbstractButton* pulsante : pannello.barra().fondo()) titoli << pulsante->text();
    return titoli;
}

// Runs the event loop until the application quits; false when `azione` did not quit it.
bool esce(const std::function<void()>& azione) {
    // Fires only when the quit never came.
    QTimer guardia;
    guardia.setSingleShot(true);
    // A normal quit ends exec() with 0 and this guard with 1, so the value returned tells which
    // came first, and a quit that never comes fails the test after a minute instead of hanging it.
    QObject::connect(&guardia, &QTimer::timeout, [] { QApplication::exit(1); });
    guardia.start(std::chrono::minutes(1));
    // Queued so that it runs inside exec(): a quit asked for before the loop has started would
    // have no effect.
    QTimer::singleShot(0, azione);
    return QApplication::exec() == 0;
}

TEST_F(ApplicazioneTest, StartUpAttachesTheIconAndTheMenuShowsTheMonitor) {
    ASSERT_NE(applicazione.icona(), nullptr);
    EXPECT_EQ(applicazione.icona()->contextMenu(), &applicazione.menu());
    EXPECT_EQ(suggerimento(), "Velarco");
    EXPECT_EQ(mondo.impostazioni().booleano("didSetupLoginVL"), true);

    // Runs one polling round on this thread, so the menu can be read straight after it with no
    // waiting.
    AppDelegate::shared().giro();
    EXPECT_EQ(applicazione.menu().actions().front()->text(),
              "ASUS ProArt PA27JCV · orizzontale (0°)");
}

TEST_F(ApplicazioneTest, RotationChangesRedrawTheIcon) {
    // Rotation is on after start-up, so one trigger switches it off.
    voce("Rotazione automatica")->trigger();
    EXPECT_FALSE(Prefs::shared().enabled());
    EXPECT_EQ(suggerimento(), "Velarco – rotazione automatica spenta");

    // Switched back on in the preferences window: the icon follows when it closes.
    voce("Preferenze…")->trigger();
    FinestraPreferenze& preferenze = applicazione.preferenze();
    ASSERT_TRUE(preferenze.isVisible());
    Prefs::shared().setEnabled(true);
    EXPECT_EQ(suggerimento(), "Velarco – rotazione automatica spenta");
    preferenze.close();
    EXPECT_EQ(suggerimento(), "Velarco");
}

// Does not use the fixture, which has already started its shell without options; the option has to
// be there at avvia().
TEST(ApplicazioneScorciatoieTest, TheShortcutsOptionOpensThePreferencesOnTheEditor) {
    MondoSimulato mondo;
    Lingua::impostaScelta(Lingua::italiano);
    Applicazione applicazione{mondo.mondo(), Applicazione::menuDelDesktopSulBus,
                              [] { return true; }};
    applicazione.avvia({"--apri-scorciatoie"}, [](auto) {});
    // Runs the work that falls due within two seconds of the simulated clock, so the window may
    // open a little after start-up but no later than that.
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + std::chrono::seconds(2));
    FinestraPreferenze& preferenze = applicazione.preferenze();
    ASSERT_TRUE(preferenze.isVisible());
    EXPECT_EQ(preferenze.schede().currentWidget(), &preferenze.scorciatoie());
    EXPECT_EQ(preferenze.schede().tabText(preferenze.schede().currentIndex()), "Scorciatoie");
}

TEST(ApplicazioneAvvioTest, TheLaunchersOpenPanelStartsWithThePanelEvenWithATray) {
    MondoSimulato mondo;
    Lingua::impostaScelta(Lingua::italiano);
    Applicazione applicazione{mondo.mondo(), Applicazione::menuDelDesktopSulBus,
                              [] { return true; }};
    applicazione.avvia({"--apri-pannello"}, [](auto) {});
    // Checked with no pump in between: the panel must be visible by the time avvia() returns.
    EXPECT_TRUE(applicazione.pannello().isVisible());
    EXPECT_EQ(righeFondo(applicazione.pannello()),
              (QStringList{"Preferenze…", "Informazioni su Velarco"}));
}

TEST_F(ApplicazioneTest, QuitLeavesTheEventLoop) {
    QAction* esci = voce("Esci");
    ASSERT_NE(esci, nullptr);
    // The trigger waits for the loop to run, as in esce(); the 0 expected below is the code of a
    // normal quit.
    QTimer::singleShot(0, esci, &QAction::trigger);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(ApplicazioneTest, LaterLaunchOpensUrlsOrReopensThePanel) {
    applicazione.lanciataDiNuovo({"--simula", "velarco://rileva", "https://x.org"});
    EXPECT_EQ(mondo.code().seriale("collegamenti.cambi").inAttesa(), 1u) << "the detection run";
    EXPECT_FALSE(applicazione.pannello().isVisible());

    // An option alone is no address, so this launch counts as a plain one and brings up the panel.
    applicazione.lanciataDiNuovo({"--simula"});
    EXPECT_TRUE(applicazione.pannello().isVisible());
    EXPECT_EQ(applicazione.pannello().size(), QSize(700, 760));
}

TEST(ApplicazioneSenzaVassoioTest, ThePanelOpensAtStartAndCtrlQInItQuits) {
    MondoSimulato mondo;
    mondo.collegaMonitor();
    Lingua::impostaScelta(Lingua::italiano);
    Applicazione applicazione(
        mondo.mondo(), [] { return false; }, [] { return false; });
    // The message is written during avvia(), so the capture has to start before it.
    testing::internal::CaptureStderr();
    applicazione.avvia({}, [](auto) {});
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(),
        testing::HasSubstr("velarco: this desktop has no tray; the control panel is open\n"));

    FinestraPannello& pannello = applicazione.pannello();
    ASSERT_TRUE(pannello.isVisible());
    EXPECT_EQ(righeFondo(pannello),
              (QStringList{"Preferenze…", "Informazioni su Velarco", "Esci"}));
    // isVisibleTo() asks whether the notice would show along with its panel, so the answer does
    // not depend on the panel being open. The tests with a tray need that, as they ask while it is
    // closed.
    EXPECT_TRUE(pannello.barra().avviso().isVisibleTo(&pannello));
    EXPECT_TRUE(pannello.barra().avviso().text().contains("AppIndicator"));
    Lingua::impostaScelta(Lingua::english);
    // The rows are read again only after this refresh, which gives them the new language.
    pannello.aggiorna();
    EXPECT_EQ(righeFondo(pannello), (QStringList{"Settings…", "About Velarco", "Quit"}));
    EXPECT_TRUE(pannello.barra().avviso().text().startsWith("No system tray"));

    // Whichever element has the focus, as long as it leaves the key alone.
    ASSERT_FALSE(pannello.barra().schede().empty());
    // The key goes to a tab and not to the panel: Qt passes a key event that a widget ignores on
    // to its parent, and this is how Ctrl+Q reaches the panel.
    QAbstractButton* scheda = pannello.barra().schede().front();
    EXPECT_TRUE(esce([scheda] {
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
        QApplication::sendEvent(scheda, &tasto);
    }));
}

TEST_F(ApplicazioneTest, ATrayThatGoesAwayOpensThePanelAndOneThatComesBackTakesQuitBack) {
    FinestraPannello& pannello = applicazione.pannello();
    EXPECT_FALSE(pannello.isVisible());
    EXPECT_EQ(righeFondo(pannello), (QStringList{"Preferenze…", "Informazioni su Velarco"}));
    EXPECT_FALSE(pannello.barra().avviso().isVisibleTo(&pannello));

    struct Caso {
        bool vassoio;
        bool aperto;  // the panel, after the check
        QStringList fondo;
    };
    // The order matters, as each row starts from the state the one before it left. Rows two and
    // three both have no tray, yet only the second opens the panel: it is the loss of the tray
    // that opens it, not its absence.
    const Caso casi[] = {
        {true, false, {"Preferenze…", "Informazioni su Velarco"}},
        {false, true, {"Preferenze…", "Informazioni su Velarco", "Esci"}},
        // Closed by the user while there is still no tray: a later check leaves it closed.
        {false, false, {"Preferenze…", "Informazioni su Velarco", "Esci"}},
        {true, false, {"Preferenze…", "Informazioni su Velarco"}},
    };
    for (const Caso& caso : casi) {
        vassoio = caso.vassoio;
        applicazione.controllaVassoio();
        EXPECT_EQ(pannello.isVisible(), caso.aperto) << caso.vassoio;
        EXPECT_EQ(righeFondo(pannello), caso.fondo);
        // The notice is there exactly when the tray is not, in step with the "Esci" row.
        EXPECT_EQ(pannello.barra().avviso().isVisibleTo(&pannello), !caso.vassoio);
        // Stands for the user closing the panel, so the next row shows whether the check itself
        // opens it.
        pannello.close();
    }
}

TEST_F(ApplicazioneTest, ThePanelOpensTheSettingsAndTheAboutBox) {
    FinestraPannello& pannello = applicazione.pannello();
    // With a tray there is no "Esci" row, which leaves the settings at index 0 and the about box
    // at index 1.
    ASSERT_EQ(pannello.barra().fondo().size(), 2u);
    pannello.barra().fondo()[0]->click();
    EXPECT_TRUE(applicazione.preferenze().isVisible());

    // The click has to return while the box is still open, so the box cannot be run with a
    // blocking exec(): the lines after it would never be reached.
    pannello.barra().fondo()[1]->click();
    QMessageBox* informazioni = nullptr;
    // The shell gives no access to the box, so it is looked for among the application's top-level
    // windows; one that is hidden does not count.
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(finestra); box && box->isVisible()) {
            informazioni = box;
        }
    }
    ASSERT_NE(informazioni, nullptr);
    EXPECT_EQ(informazioni->windowTitle(), "Informazioni su Velarco");
    EXPECT_TRUE(informazioni->text().contains(VELARCO_VERSIONE));
    EXPECT_TRUE(informazioni->informativeText().contains("Licenza MIT"));
    EXPECT_TRUE(informazioni->informativeText().contains(
        "href=\"https://github.com/velarco/velarco\""));
    // The QApplication outlives the test, so the box is not left open for the ones that follow.
    informazioni->close();
}

TEST_F(ApplicazioneTest, ASettingsNoticeFromAnyThreadIsToldFromTheMainThread) {
    const ImpostazioniFile::Avviso avviso{ImpostazioniFile::Avviso::Tipo::nonScritto,
                                          "/casa/anna/.config/velarco/preferenze.json",
                                          {},
                                          "Read-only file system"};
    testing::internal::CaptureStderr();
    // join() holds this thread until avvisa() has returned, so avvisa() must not wait for the main
    // thread or both would stand still.
    std::thread([&] { applicazione.avvisa(avviso); }).join();
    // Carries out what the other thread posted here, without an event loop. The exact comparison
    // below also fails if the message is written twice.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velarco: Impossibile salvare le impostazioni in "
              "/casa/anna/.config/velarco/preferenze.json (Read-only file system): le modifiche "
              "valgono fino all'uscita e Velarco riprova alla prossima.\n");
}

// Every item of `menu` and its submenus, depth first.
void ogniVoce(const QMenu& menu, const std::function<void(const QAction&)>& visita) {
    for (const QAction* azione : menu.actions()) {
        visita(*azione);
        // The item that opens a submenu is visited before the items in it; menu() is null for an
        // item without one.
        if (azione->menu() != nullptr) ogniVoce(*azione->menu(), visita);
    }
}

TEST_F(ApplicazioneTest, OnAnXEmbedTraySlidersAreRealWidgets) {
    EXPECT_FALSE(applicazione.menuDelDesktop());  // offscreen: no desktop draws anything
    AppDelegate::shared().giro();
    int cursori = 0;
    ogniVoce(applicazione.menu(), [&](const QAction& a) {
        // A QWidgetAction is the kind of item that carries a widget inside a menu, so counting
        // them counts the sliders and other widgets in it.
        if (dynamic_cast<const QWidgetAction*>(&a) != nullptr) ++cursori;
    });
    EXPECT_GT(cursori, 2);
}

// Where the desktop draws the menu from its D-Bus layout, nothing in it may be a widget.
TEST(ApplicazioneMenuDelDesktopTest, StepsInTheMenuAndTheSlidersInAPopupOfOurOwn) {
    MondoSimulato mondo;
    mondo.collegaMonitor();
    Lingua::impostaScelta(Lingua::italiano);
    Applicazione applicazione(
        mondo.mondo(), [] { return true; }, [] { return true; });
    applicazione.avvia({}, [](auto) {});
    mondo.pompa();
    AppDelegate::shared().giro();

    ASSERT_TRUE(applicazione.menuDelDesktop());
    QMenu& menu = applicazione.menu();
    EXPECT_EQ(applicazione.icona()->contextMenu(), &menu);
    int passi = 0;
    ogniVoce(menu, [&](const QAction& a) {
        EXPECT_EQ(dynamic_cast<const QWidgetAction*>(&a), nullptr) << a.text().toStdString();
        // Separators have no title of their own and are left out; any other item without text
        // would show as an empty line.
        if (!a.isSeparator()) {
            EXPECT_FALSE(a.text().trimmed().isEmpty());
        }
        // Matches the item whose submenu holds the brightness steps. Without such an item `passi`
        // stays 0 and the check after the walk fails.
        if (a.text().startsWith("Luminosità: ")) {
            passi = static_cast<int>(a.menu()->actions().size());
        }
    });
    EXPECT_EQ(passi, 11);

    applicazione.apriMenu();  // what a left click does
    RiquadroVassoio* riquadro = applicazione.riquadro();
    ASSERT_NE(riquadro, nullptr);
    // The click opens the popup's own menu and leaves the tray's closed, so the two are never on
    // screen together here.
    EXPECT_TRUE(riquadro->menu().isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(riquadro->menu().actions().front()->text(), "ASUS ProArt PA27JCV · orizzontale (0°)");
    // Looked up by key in the popup's own rendering. The cast gives null if the entry is missing
    // or is a plain item, so the assertion covers both.
    auto* luce = dynamic_cast<QWidgetAction*>(riquadro->render().azioneDi("cursore.luminosita"));
    ASSERT_NE(luce, nullptr);
    EXPECT_NE(dynamic_cast<WidgetRigaCursore*>(luce->defaultWidget()), nullptr);
    ASSERT_NE(riquadro->render().azioneDi("esci"), nullptr);
    riquadro->menu().close();
}

TEST_F(ApplicazioneTest, ShellItemsComeBeforeTheLastGroupAndDoTheirOwnThing) {
    int chiamate = 0;
    // The first function makes the item and the second does its work. The command inside the item
    // does not replace that work: the trigger below must reach the counter.
    applicazione.aggiungiVoce(
        [] {
            return VoceMenu::comando("monitorSimulato", "Monitor simulato…",
                                     Azione{Comando::mostraMonitorSimulato});
        },
        [&chiamate] { ++chiamate; });
    const QList<QAction*> voci = applicazione.menu().actions();
    // Guards the indexes counted back from the end. With 20 items the new one is at 17, the
    // separator at 18 and the last group, a single item, at 19.
    ASSERT_GE(voci.size(), 3);
    EXPECT_EQ(voci[voci.size() - 3]->text(), "Monitor simulato…");
    EXPECT_TRUE(voci[voci.size() - 2]->isSeparator());
    voce("Monitor simulato…")->trigger();
    EXPECT_EQ(chiamate, 1);
}

}  // namespace
}  // namespace velarco
