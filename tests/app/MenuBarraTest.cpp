#include "app/MenuBarra.h"

#include <gtest/gtest.h>

namespace velarco {
namespace {

TEST(MenuBarraTest, WithoutMonitorSaysSoAndStillOffersPanelAndQuit) {
    const auto menu = MenuBarra::costruisci({});
    EXPECT_EQ(descrizioneTestuale(menu),
              "[ ] off r0 Nessun monitor ASUS collegato\n"
              "[ ] on  r0 Apri pannello di controllo… (tasto p)\n"
              "---\n"
              "[ ] on  r0 Esci (tasto q)\n");
    EXPECT_EQ(menu[1].azione, (Azione{"showPannello"}));
    EXPECT_EQ(menu[3].azione, (Azione{"esci"}));
}

TEST(MenuBarraTest, ConnectedMonitorNamesTheStatusLine) {
    const auto menu = MenuBarra::costruisci({.monitor = "ASUS ProArt PA279CRV"});
    EXPECT_EQ(menu[0].titolo, "ASUS ProArt PA279CRV");
    EXPECT_FALSE(menu[0].abilitata);
}

TEST(MenuBarraTest, KeysAreUniqueAndStableAcrossStates) {
    const auto senza = MenuBarra::costruisci({});
    const auto con = MenuBarra::costruisci({.monitor = "ASUS"});
    ASSERT_EQ(senza.size(), con.size());
    for (std::size_t i = 0; i < senza.size(); ++i) {
        EXPECT_EQ(senza[i].chiave, con[i].chiave);
        for (std::size_t j = i + 1; j < senza.size(); ++j)
            EXPECT_NE(senza[i].chiave, senza[j].chiave);
    }
}

}  // namespace
}  // namespace velarco
