/*
 * Presses the buttons of the simulated-monitor window by name and checks both sides of a press:
 * the state of the simulated monitor or computer, and what the window then displays. Tests build a
 * world from a Scenario on a virtual clock and open a window on it, so the world is declared first
 * and outlives the window. Changes made directly on the hardware are followed by aggiorna(), a
 * turn of the event loop or a new show() before the window is expected to have them.
 */
#include "ui/FinestraMonitorSimulato.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>

#include "base/CodeManuali.h"
#include "base/Lingua.h"
#include "base/OrologioVirtuale.h"
#include "monitor/DisplayWidgetCenter.h"
#include "scenari/MondoScenario.h"
#include "scenari/Scenario.h"

namespace velarco {
namespace {

// Input codes as the monitor gives them. The button names carry the same values in hexadecimal:
// usbC belongs to "ingresso 0x1A".
constexpr std::uint8_t usbC = 0x1A;
constexpr std::uint8_t displayPort = 0x0F;
constexpr std::uint8_t hdmi = 0x11;

// The built-in desk (the ProArt with the Mac on USB-C and a PC on HDMI) in virtual time.
class FinestraMonitorSimulatoTest : public ::testing::Test {
  protected:
    // A world that cannot be built is reported with errore, and the null pointer is still returned
    // to the caller.
    std::unique_ptr<MondoScenario> crea(const Scenario& scenario) {
        auto orologio = std::make_unique<OrologioVirtuale>();
        // Taken before the move below, which leaves orologio empty.
        orologio_ = orologio.get();
        // Moving the unique_ptr later does not move the clock itself, so the reference given to
        // the queues stays valid.
        auto code = std::make_unique<CodeManuali>(*orologio);
        std::string errore;
        auto mondo = MondoScenario::crea(scenario, {std::move(orologio), std::move(code)}, errore);
        EXPECT_NE(mondo, nullptr) << errore;
        // The expected texts are Italian. A test in another language has to choose it after crea()
        // and before it builds the window.
        Lingua::impostaScelta(Lingua::italiano);
        return mondo;
    }

    // ASSERT_NE ends only this helper: after a missing button the failure is recorded and the
    // calling test goes on.
    void premi(FinestraMonitorSimulato& finestra, const QString& cosa) {
        QAbstractButton* pulsante = finestra.comando(cosa);
        ASSERT_NE(pulsante, nullptr) << cosa.toStdString();
        pulsante->click();
    }

    // Asks the computer and not the window, so a press is judged by its effect on the simulated
    // Mac.
    bool conStudioDisplay(MondoScenario& mondo) {
        return mondo.computer().leggi([](const ComputerSimulato::Stato& s) {
            for (const auto& d : s.display) {
                if (d.nome == "Studio Display") return true;
            }
            return false;
        });
    }

    // Not owned: the clock belongs to the world returned by crea() and is valid only as long as
    // that world lives.
    OrologioVirtuale* orologio_ = nullptr;
};

TEST_F(FinestraMonitorSimulatoTest, TheStandTheInputButtonAndTheComputersBehindTheInputs) {
    auto mondo = crea(Scenario{});
    MonitorSimulato& monitor = *mondo->monitor();
    FinestraMonitorSimulato finestra(*mondo);
    // A default Scenario starts with the stand in position 1, input 0x1A selected, the computer on
    // 0x11 on and the one on 0x0F off.
    EXPECT_TRUE(finestra.comando("supporto 1")->isChecked());
    EXPECT_TRUE(finestra.comando("ingresso 0x1A")->isChecked());
    EXPECT_TRUE(finestra.comando("computer 0x11")->isChecked());
    EXPECT_FALSE(finestra.comando("computer 0x0F")->isChecked());
    EXPECT_EQ(finestra.stato(), "PA27JCV · mostra USB-C");

    premi(finestra, "supporto 2");
    EXPECT_EQ(monitor.orientamento(), 2);
    EXPECT_TRUE(finestra.comando("supporto 2")->isChecked());

    // An input without a computer is searched, then the monitor goes back.
    premi(finestra, "ingresso 0x0F");
    // The input being searched is kept apart from the one shown: 0x0F is sought while the status
    // still names USB-C.
    EXPECT_EQ(monitor.ingressoCercato(), displayPort);
    EXPECT_EQ(finestra.stato(), "PA27JCV · mostra USB-C · cerca DisplayPort…");
    // Five virtual seconds are enough for the search to give up. The window is not shown and no
    // events run here, so it has to be told to read the monitor again.
    orologio_->avanza(5s);
    finestra.aggiorna();
    EXPECT_EQ(monitor.ingresso(), usbC);
    EXPECT_EQ(finestra.stato(), "PA27JCV · mostra USB-C");

    premi(finestra, "computer 0x0F");
    EXPECT_TRUE(monitor.computerAcceso(displayPort));
    premi(finestra, "computer 0x11");
    EXPECT_FALSE(monitor.computerAcceso(hdmi));
    EXPECT_FALSE(finestra.comando("computer 0x11")->isChecked());
}

TEST_F(FinestraMonitorSimulatoTest, DisplayWidgetCenterSleepAndAStudioDisplay) {
    auto mondo = crea(Scenario{});
    FinestraMonitorSimulato finestra(*mondo);

    premi(finestra, "displayWidget");
    EXPECT_TRUE(DisplayWidgetCenter::inEsecuzione());
    premi(finestra, "displayWidget");
    EXPECT_FALSE(DisplayWidgetCenter::inEsecuzione());
    EXPECT_FALSE(finestra.comando("displayWidget")->isChecked());

    // Looks at the first display only. An empty list counts as awake, so each EXPECT_TRUE also
    // proves that a display is connected.
    const auto dormono = [&] {
        return mondo->computer().leggi([](const ComputerSimulato::Stato& s) {
            return !s.display.empty() && s.display.front().info.dorme;
        });
    };
    // System sleep and display sleep end in the same dorme flag, so each is undone by its own wake
    // command before the other is tried.
    premi(finestra, "sonno sistema");
    EXPECT_TRUE(dormono());
    premi(finestra, "risveglio sistema");
    EXPECT_FALSE(dormono());
    premi(finestra, "sonno schermi");
    EXPECT_TRUE(dormono());
    premi(finestra, "risveglio schermi");
    EXPECT_FALSE(dormono());

    premi(finestra, "studioDisplay");
    EXPECT_TRUE(conStudioDisplay(*mondo));
    EXPECT_TRUE(finestra.comando("studioDisplay")->isChecked());
    premi(finestra, "studioDisplay");
    EXPECT_FALSE(conStudioDisplay(*mondo));
}

TEST_F(FinestraMonitorSimulatoTest, TheStudioDisplaysBrightnessWhilePluggedIn) {
    Scenario scenario;
    // The slider counts in hundredths: 0.4 here is 40 there.
    scenario.luminositaStudio = 0.4;
    auto mondo = crea(scenario);
    FinestraMonitorSimulato finestra(*mondo);
    QSlider& cursore = *finestra.luminositaStudio();
    EXPECT_FALSE(cursore.isEnabled()) << "unplugged";
    EXPECT_EQ(cursore.value(), 40) << "the brightness it comes back with";

    premi(finestra, "studioDisplay");
    EXPECT_TRUE(cursore.isEnabled());
    EXPECT_EQ(cursore.value(), 40);
    // Stays empty when no Studio Display is connected. An empty optional never equals a number, so
    // the check below also proves that the display is there.
    const auto luminosita = [&] {
        return mondo->computer().leggi([](const ComputerSimulato::Stato& s) {
            std::optional<double> trovata;
            for (const auto& d : s.display) {
                if (d.nome == "Studio Display") trovata = d.luminosita;
            }
            return trovata;
        });
    };
    cursore.setValue(65);
    // Compared exactly, without tolerance: 65 / 100.0 gives the very double written as 0.65.
    EXPECT_EQ(luminosita(), 0.65);

    // Changed on the Mac while the window is open: read back with the rest.
    ASSERT_TRUE(mondo->impostaLuminositaStudio(0.2));
    finestra.aggiorna();
    EXPECT_EQ(cursore.value(), 20);
}

TEST_F(FinestraMonitorSimulatoTest, ShowsWhatChangesOnTheHardwareWhileShownAndNothingElse) {
    auto mondo = crea(Scenario{});
    MonitorSimulato& monitor = *mondo->monitor();
    FinestraMonitorSimulato finestra(*mondo);
    finestra.show();
    // A change made elsewhere (the app's polling thread, a timeline event) shows once the
    // main thread runs its events: no timer reads the hardware.
    monitor.giraSupporto(2);
    // The notice is still waiting for the event loop, so the window has the old position until
    // processEvents().
    EXPECT_TRUE(finestra.comando("supporto 1")->isChecked());
    QCoreApplication::processEvents();
    EXPECT_TRUE(finestra.comando("supporto 2")->isChecked());
    // Hidden, the window reads nothing; shown again, it catches up at once.
    finestra.hide();
    monitor.giraSupporto(3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(finestra.comando("supporto 2")->isChecked());
    finestra.show();
    EXPECT_TRUE(finestra.comando("supporto 3")->isChecked());
    // A change announced after the window is gone reaches nobody.
    {
        // Destroyed at the end of this block while still shown, so it is gone before the stand
        // turns. Had it stayed subscribed, the notice below would reach a dead object.
        FinestraMonitorSimulato breve(*mondo);
        breve.show();
    }
    monitor.giraSupporto(1);
    QCoreApplication::processEvents();
}

TEST_F(FinestraMonitorSimulatoTest, WithoutAMonitorOnlyTheComputerCanBeHandled) {
    Scenario senzaMonitor;
    senzaMonitor.monitor.reset();
    auto mondo = crea(senzaMonitor);
    FinestraMonitorSimulato finestra(*mondo);
    EXPECT_EQ(finestra.stato(), "Nessun monitor in questo scenario");
    // comando() answers null for a button the window does not have, here those of the missing
    // monitor. The computer's own buttons are still built.
    EXPECT_EQ(finestra.comando("supporto 1"), nullptr);
    EXPECT_EQ(finestra.comando("ingresso 0x1A"), nullptr);
    premi(finestra, "studioDisplay");
    EXPECT_TRUE(conStudioDisplay(*mondo));
}

TEST_F(FinestraMonitorSimulatoTest, EveryTextIsInTheInterfaceLanguage) {
    auto mondo = crea(Scenario{});
    Lingua::impostaScelta(Lingua::english);
    FinestraMonitorSimulato finestra(*mondo);
    // Starts a search, so that the status has all three of its parts to translate: model, input
    // shown and input sought.
    premi(finestra, "ingresso 0x0F");

    EXPECT_EQ(finestra.windowTitle(), "Simulated monitor");
    QStringList etichette;
    for (const QLabel* etichetta : finestra.findChildren<QLabel*>()) etichette << etichetta->text();
    // Sorted so that the order of the child widgets does not matter. The whole list is compared,
    // so an extra, missing or untranslated label fails.
    etichette.sort();
    EXPECT_EQ(etichette,
              (QStringList{"Computer on:", "DisplayWidget Center:", "Displays:", "Input button:",
                           "Mac:", "PA27JCV · shows USB-C · looking for DisplayPort…",
                           "Stand:", "Studio Display:"}));
    const std::vector<std::pair<QString, QString>> pulsanti = {
        {"displayWidget", "open"},     {"studioDisplay", "connected"},
        {"sonno sistema", "Sleep"},    {"risveglio sistema", "Wake"},
        {"sonno schermi", "Turn off"}, {"risveglio schermi", "Turn on"},
    };
    for (const auto& [cosa, testo] : pulsanti) {
        EXPECT_EQ(finestra.comando(cosa)->text(), testo) << cosa.toStdString();
    }
    EXPECT_EQ(finestra.luminositaStudio()->toolTip(), "Studio Display brightness");

    // With the power off, the search started above leaves the status, while the input is still
    // named.
    mondo->monitor()->impostaAlimentazione(false);
    finestra.aggiorna();
    EXPECT_EQ(finestra.stato(), "PA27JCV · off · shows USB-C");
}

}  // namespace
}  // namespace velarco
