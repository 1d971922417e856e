#include "ui/Applicazione.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "app/MenuBarra.h"
#include "app/RichiesteUrl.h"
#include "base/ImpostazioniMemoria.h"
#include "base/Lingua.h"
#include "base/Mondo.h"
#include "platform/Piattaforma.h"
#include "ui/Istantanee.h"

namespace velarco {
namespace {

// A world with only what the shell reads yet: the user defaults, for the language.
class ApplicazioneTest : public ::testing::Test {
  protected:
    ApplicazioneTest() {
        Mondo::installa(&mondo);
        Lingua::impostaScelta(Lingua::italiano);
    }
    Mondo mondo{nullptr, nullptr, nullptr, std::make_unique<ImpostazioniMemoria>()};
    Applicazione applicazione{mondo};
};

QWidget* finestraVelarco() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() == "Velarco" && w->isVisible()) return w;
    }
    return nullptr;
}

TEST_F(ApplicazioneTest, LaterLaunchOpensUrlsOrReopensThePanel) {
    applicazione.lanciataDiNuovo({"--simula", "velarco://rileva", "https://x.org"});
    EXPECT_EQ(mondo.sottosistema<RichiesteUrl>().ricevute(),
              std::vector<std::string>{"velarco://rileva"});
    EXPECT_EQ(finestraVelarco(), nullptr);

    applicazione.lanciataDiNuovo({"--simula"});
    ASSERT_NE(finestraVelarco(), nullptr);
    EXPECT_EQ(finestraVelarco()->size(), QSize(700, 760));
}

TEST_F(ApplicazioneTest, SnapshotsHoldTheMenuAndItsDump) {
    Istantanee istantanee;
    applicazione.registraIstantanee(istantanee);
    QTemporaryDir cartella;
    ASSERT_TRUE(istantanee.scrivi(cartella.path()));

    QFile dump(cartella.filePath("menu.txt"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.readAll().toStdString(), descrizioneTestuale(MenuBarra::costruisci({})));
    EXPECT_TRUE(QFile::exists(cartella.filePath("menu.png")));
    EXPECT_TRUE(QFile::exists(cartella.filePath("pannello.png")));
}

}  // namespace
}  // namespace velarco
