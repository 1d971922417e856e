#include "ui/Applicazione.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <thread>

#include "../MondoSimulato.h"
#include "app/AppDelegate.h"
#include "app/Prefs.h"
#include "base/Lingua.h"
#include "ui/FinestraPannello.h"
#include "ui/FinestraPreferenze.h"

namespace velarco {
namespace {

// The shell on the simulated desk after its start-up sequence; the polling thread's rounds are
// run by hand.
class ApplicazioneTest : public ::testing::Test {
  protected:
    ApplicazioneTest() {
        mondo.collegaMonitor();
        Lingua::impostaScelta(Lingua::italiano);
        applicazione.avvia({}, [](auto) {});
        mondo.pompa();
    }

    QAction* voce(const QString& testo) {
        for (QAction* azione : applicazione.menu().actions()) {
            if (azione->text().trimmed() == testo) return azione;
        }
        ADD_FAILURE() << "no menu item " << testo.toStdString();
        return nullptr;
    }
    QString suggerimento() const { return applicazione.icona()->toolTip(); }

    MondoSimulato mondo;
    Applicazione applicazione{mondo.mondo()};
};

TEST_F(ApplicazioneTest, StartUpAttachesTheIconAndTheMenuShowsTheMonitor) {
    ASSERT_NE(applicazione.icona(), nullptr);
    EXPECT_EQ(applicazione.icona()->contextMenu(), &applicazione.menu());
    EXPECT_EQ(suggerimento(), "Velarco");
    EXPECT_EQ(mondo.impostazioni().booleano("didSetupLoginVL"), true);

    AppDelegate::shared().giro();
    EXPECT_EQ(applicazione.menu().actions().front()->text(),
              "ASUS ProArt PA27JCV · orizzontale (0°)");
}

TEST_F(ApplicazioneTest, RotationChangesRedrawTheIcon) {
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

TEST_F(ApplicazioneTest, QuitLeavesTheEventLoop) {
    QAction* esci = voce("Esci");
    ASSERT_NE(esci, nullptr);
    QTimer::singleShot(0, esci, &QAction::trigger);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(ApplicazioneTest, LaterLaunchOpensUrlsOrReopensThePanel) {
    applicazione.lanciataDiNuovo({"--simula", "velarco://rileva", "https://x.org"});
    EXPECT_EQ(mondo.code().seriale("collegamenti.cambi").inAttesa(), 1u) << "the detection run";
    EXPECT_FALSE(applicazione.pannello().isVisible());

    applicazione.lanciataDiNuovo({"--simula"});
    EXPECT_TRUE(applicazione.pannello().isVisible());
    EXPECT_EQ(applicazione.pannello().size(), QSize(700, 760));
}

TEST_F(ApplicazioneTest, ASettingsNoticeFromAnyThreadIsToldFromTheMainThread) {
    const ImpostazioniFile::Avviso avviso{ImpostazioniFile::Avviso::Tipo::nonScritto,
                                          "/casa/anna/.config/velarco/preferenze.json",
                                          {},
                                          "Read-only file system"};
    testing::internal::CaptureStderr();
    std::thread([&] { applicazione.avvisa(avviso); }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "velarco: Impossibile salvare le impostazioni in "
              "/casa/anna/.config/velarco/preferenze.json (Read-only file system): le modifiche "
              "valgono fino all'uscita e Velarco riprova alla prossima.\n");
}

}  // namespace
}  // namespace velarco
