#include "app/MenuBarra.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/ImpostazioniMemoria.h"
#include "base/Lingua.h"
#include "base/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

class MenuBarraTest : public ::testing::Test {
  protected:
    MenuBarraTest() {
        Mondo::installa(&mondo);
        Lingua::impostaScelta(Lingua::italiano);
    }
    Mondo mondo{nullptr, nullptr, nullptr, std::make_unique<ImpostazioniMemoria>()};
};

TEST_F(MenuBarraTest, WithoutMonitorSaysSoAndStillOffersPanelAndQuit) {
    const auto menu = MenuBarra::costruisci({});
    EXPECT_EQ(descrizioneTestuale(menu),
              "[ ] off r0 Nessun monitor ASUS collegato\n"
              "[ ] on  r0 Apri pannello di controllo… (tasto p)\n"
              "---\n"
              "[ ] on  r0 Esci (tasto q)\n");
    EXPECT_EQ(menu[1].azione, (Azione{"showPannello"}));
    EXPECT_EQ(menu[3].azione, (Azione{"esci"}));
}

TEST_F(MenuBarraTest, SpeaksTheInterfaceLanguage) {
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(descrizioneTestuale(MenuBarra::costruisci({})),
              "[ ] off r0 No ASUS monitor connected\n"
              "[ ] on  r0 Open control panel… (tasto p)\n"
              "---\n"
              "[ ] on  r0 Quit (tasto q)\n");
}

TEST_F(MenuBarraTest, ConnectedMonitorNamesTheStatusLine) {
    const auto menu = MenuBarra::costruisci({.monitor = "ASUS ProArt PA279CRV"});
    EXPECT_EQ(menu[0].titolo, "ASUS ProArt PA279CRV");
    EXPECT_FALSE(menu[0].abilitata);
}

TEST_F(MenuBarraTest, KeysAreUniqueAndStableAcrossStates) {
    const auto senza = MenuBarra::costruisci({});
    const auto con = MenuBarra::costruisci({.monitor = "ASUS"});
    ASSERT_EQ(senza.size(), con.size());
    for (std::size_t i = 0; i < senza.size(); ++i) {
        EXPECT_EQ(senza[i].chiave, con[i].chiave);
        for (std::size_t j = i + 1; j < senza.size(); ++j) {
            EXPECT_NE(senza[i].chiave, senza[j].chiave);
        }
    }
}

}  // namespace
}  // namespace velarco
