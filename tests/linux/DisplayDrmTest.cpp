/*
 * Checks the displays derived from connector folders: which are online or active, where they sit,
 * and how they are identified. Most tests take the display from a MacchinaLinux, change the files
 * under its fake root and ask again, expecting the new state at once. The last test instead gives
 * DisplayDrm a ConnettoriDrm that holds its reading for an hour, and expects the changes to stay
 * unseen. Identifiers are computed from the connector name by idDi, so tests can name a display
 * without looking it up.
 */
#include "platform/linux/DisplayDrm.h"

#include <gtest/gtest.h>

#include <regex>

#include "../Stampe.h"
#include "MacchinaLinux.h"

namespace velarco {
namespace {

TEST(DisplayDrm, OnlineAreTheConnectedDisplaysWithAnEdidLaidOutLeftToRight) {
    MacchinaLinux m;
    m.scrivania();
    Display& display = *m.piattaforma().display;
    const std::vector<IdDisplay> online = display.online();
    // The same order as the connector names. It also sets the layout and the main display: the
    // first is the main one, and each of the others starts where the one before it ends.
    const std::vector<IdDisplay> attese{
        DisplayDrm::idDi("card0-DP-1"), DisplayDrm::idDi("card0-DP-2"),
        DisplayDrm::idDi("card0-HDMI-A-1"), DisplayDrm::idDi("card0-eDP-1")};
    EXPECT_EQ(online, attese);
    EXPECT_EQ(display.principale(), attese[0]);

    const std::optional<InfoDisplay> asus = display.info(attese[1]);
    ASSERT_TRUE(asus);
    EXPECT_EQ(asus->id, attese[1]);
    // The three letters of "AUS" packed five bits each, with A as 1: 1 * 1024 + 21 * 32 + 19 =
    // 1715.
    EXPECT_EQ(asus->produttore, 1715u);
    EXPECT_EQ(asus->modello, 0x27A1u);
    EXPECT_EQ(asus->seriale, 2u);
    EXPECT_FALSE(asus->integrato);
    // The x of 2560 is the width of DP-1, the display to its left.
    EXPECT_EQ(asus->limiti, (Rettangolo{2560, 0, 2560, 1440}));
    EXPECT_EQ(asus->rotazione, 0);
    EXPECT_TRUE(asus->attivo);
    EXPECT_FALSE(asus->dorme);
    EXPECT_FALSE(asus->principale);
    EXPECT_EQ(asus->duplica, std::nullopt);
    ASSERT_TRUE(asus->uuid);
    // The fixed 8 is the UUID version for custom contents, and 8, 9, A or B is the standard
    // variant, so the value is well formed whatever it is derived from.
    EXPECT_TRUE(std::regex_match(
        *asus->uuid,
        std::regex("[0-9A-F]{8}-[0-9A-F]{4}-8[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));

    const std::optional<InfoDisplay> pannello = display.info(attese[3]);
    EXPECT_TRUE(pannello->integrato);
    // The panel comes last, so its x is the sum of the three widths before it: 8960.
    EXPECT_EQ(pannello->limiti, (Rettangolo{2560 + 2560 + 3840, 0, 1920, 1200}));
    EXPECT_EQ(display.info(DisplayDrm::idDi("card0-HDMI-A-2")), std::nullopt);
    EXPECT_EQ(display.info(DisplayDrm::idDi("card0-DP-3")), std::nullopt);  // truncated EDID
    EXPECT_EQ(display.info(12345), std::nullopt);
    // Null tells the caller that this display offers no way to change the configuration.
    EXPECT_EQ(display.configura(), nullptr);
}

TEST(DisplayDrm, IdentifiersAndUuidsStayWithTheConnectorAndTellIdenticalMonitorsApart) {
    MacchinaLinux m;
    m.scrivania();
    Display& display = *m.piattaforma().display;
    const auto uno = display.info(DisplayDrm::idDi("card0-DP-1"));
    const auto due = display.info(DisplayDrm::idDi("card0-DP-2"));
    EXPECT_NE(uno->uuid, due->uuid);
    EXPECT_NE(uno->seriale, due->seriale);

    // Unplugged and plugged again: the same identifier and UUID.
    const EdidDiProva stesso = edidProArt(1);
    m.radice.scollega("card0-DP-1");
    EXPECT_EQ(display.online().size(), 3u);
    // Plugging in again takes both files, since a display is online only when it is connected and
    // has a readable EDID.
    m.radice.scrivi("card0-DP-1", "status", "connected\n");
    const auto byte = stesso.byte();
    m.radice.scrivi("card0-DP-1", "edid", std::string(byte.begin(), byte.end()));
    EXPECT_EQ(display.info(DisplayDrm::idDi("card0-DP-1"))->uuid, uno->uuid);

    // Two identical monitors without serials on two connectors still differ.
    EdidDiProva senzaSeriale = edidProArt(0);
    // With serial 0 and the same bytes on both connectors, only the connector name is left to tell
    // the two UUIDs apart.
    const auto nudo = senzaSeriale.byte();
    m.radice.scrivi("card0-DP-1", "edid", std::string(nudo.begin(), nudo.end()));
    m.radice.scrivi("card0-DP-2", "edid", std::string(nudo.begin(), nudo.end()));
    EXPECT_NE(display.info(DisplayDrm::idDi("card0-DP-1"))->uuid,
              display.info(DisplayDrm::idDi("card0-DP-2"))->uuid);
    EXPECT_NE(DisplayDrm::idDi("card0-DP-1"), DisplayDrm::idDi("card0-DP-2"));
    EXPECT_NE(DisplayDrm::idDi("card0-DP-1"), 0u);
}

// Being online takes a connection and an EDID; being active also takes an enabled connector that
// is not asleep. DP-1 fails on sleep, DP-2 on being disabled, and DP-3 passes both.
TEST(DisplayDrm, AsleepOrDisabledDisplaysAreOnlineButNotActive) {
    MacchinaLinux m;
    m.radice.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte(), .dpms = "Off"});
    m.radice.aggiungi(
        {.nome = "card0-DP-2", .abilitato = "disabled", .edid = edidProArt(2).byte(), .modi = ""});
    m.radice.aggiungi({.nome = "card0-DP-3", .edid = edidProArt(3).byte()});
    Display& display = *m.piattaforma().display;
    EXPECT_EQ(display.online().size(), 3u);
    EXPECT_EQ(display.attivi(), std::vector<IdDisplay>{DisplayDrm::idDi("card0-DP-3")});
    const auto dorme = display.info(DisplayDrm::idDi("card0-DP-1"));
    EXPECT_TRUE(dorme->dorme);
    EXPECT_FALSE(dorme->attivo);
    // Without a mode the display takes no room.
    EXPECT_EQ(display.info(DisplayDrm::idDi("card0-DP-2"))->limiti, (Rettangolo{2560, 0, 0, 0}));
    // DP-1 keeps its 2560 of width while asleep and DP-2 adds nothing, so DP-3 starts at the same
    // x as DP-2.
    EXPECT_EQ(display.info(DisplayDrm::idDi("card0-DP-3"))->limiti.x, 2560);
}

TEST(DisplayDrm, WhileTheConnectorsReadingHoldsAWalkReadsNothingAgain) {
    MacchinaLinux m;
    m.scrivania();
    // An hour outlasts the test, so the first reading cannot expire between the calls below.
    const auto tenuti = std::make_shared<ConnettoriDrm>(m.radice.percorso(), std::chrono::hours(1));
    DisplayDrm display(tenuti);
    const std::vector<IdDisplay> online = display.online();
    ASSERT_EQ(online.size(), 4u);
    const std::optional<InfoDisplay> prima = display.info(online[0]);
    m.radice.scollega("card0-DP-1");
    m.radice.scrivi("card0-DP-2", "dpms", "Off\n");
    // DP-1 is now unplugged and DP-2 off in the files, yet the list, the UUID and the active state
    // must all come from the held reading.
    EXPECT_EQ(display.online(), online);
    EXPECT_EQ(display.info(online[0])->uuid, prima->uuid);
    EXPECT_TRUE(display.info(online[1])->attivo);
    // A display made now reads what the files say.
    DisplayDrm nuovo(std::make_shared<ConnettoriDrm>(m.radice.percorso(), std::chrono::hours(1)));
    EXPECT_EQ(nuovo.online().size(), 3u);
    EXPECT_FALSE(nuovo.info(online[1])->attivo);
}

}  // namespace
}  // namespace velarco
