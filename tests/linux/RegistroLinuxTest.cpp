/*
 * Checks what the registry reports about displays when it reads a simulated machine's connectors:
 * product attributes taken from the EDID, and the state of DisplayPort links. Two tests fill the
 * machine's fake tree before asking for the registry's lists, then compare them entry by entry, so
 * the order of the results counts too. The last one checks the decoding of the lane register
 * alone, without a machine.
 */
#include "platform/linux/RegistroLinux.h"

#include <gtest/gtest.h>

#include "MacchinaLinux.h"

namespace velarco {
namespace {

TEST(RegistroLinux, OneFramebufferPerConnectedDisplayWithItsEdidAttributes) {
    MacchinaLinux m;
    m.scrivania();
    const std::vector<AttributiProdotto> voci = m.piattaforma().registro->framebuffer();
    ASSERT_EQ(voci.size(), 5u);  // the empty HDMI port has none
    struct Atteso {
        std::optional<std::int64_t> produttore, prodotto;
        std::optional<std::string> nome;
    };
    // The maker number packs three letters in five bits each, with A as 1: "AUS" is 1 * 1024 + 21
    // * 32 + 19 = 1715.
    const std::vector<Atteso> attese{
        {1715, 0x27A1, "ASUS PA27JCV"},
        {1715, 0x27A1, "ASUS PA27JCV"},
        {std::nullopt, std::nullopt, std::nullopt},  // truncated EDID: nothing known
        {4268, 0xA0C4, "DELL U2720Q"},
        {2533, 0x0BCA, std::nullopt},  // the panel gives no name
    };
    for (std::size_t i = 0; i < voci.size(); ++i) {
        EXPECT_EQ(voci[i].produttore, attese[i].produttore) << i;
        EXPECT_EQ(voci[i].prodotto, attese[i].prodotto) << i;
        EXPECT_EQ(voci[i].nome, attese[i].nome) << i;
    }
}

TEST(RegistroLinux, DisplayPortLinksWithTheirStatePortLanesAndTunnel) {
    MacchinaLinux m;
    m.scrivania();
    m.radice.aggiungi({.nome = "card1-DP-5",
                       .edid = edidProArt(9).byte(),
                       .aux = 4,
                       .corsie = 0x02,
                       .thunderbolt = true});
    // Its node holds four lanes, yet the expected entry has no count because the connector is
    // disabled.
    m.radice.aggiungi({.nome = "card1-DP-6",
                       .abilitato = "disabled",
                       .edid = edidProArt(10).byte(),
                       .aux = 5,
                       .corsie = 0x04});
    m.radice.aggiungi({.nome = "card1-DP-7",
                       .edid = edidProArt(11).byte(),
                       .aux = 6,
                       .corsie = 0x03});                    // no lane count
    std::filesystem::remove(m.radice / "dev/drm_dp_aux1");  // unreadable: DP-2 has no count
    const std::vector<TrasportoDisplayPort> voci = m.piattaforma().registro->trasportiDisplayPort();
    struct Atteso {
        bool attivo;
        std::size_t edid;
        std::int64_t porta;
        std::optional<std::int64_t> corsie;
        bool tunnel;
    };
    // The port is the number that ends the connector's name, whichever card it is on: `card1-DP-5`
    // gives 5. That one alone sits below a Thunderbolt device, so it is the only tunnel.
    const std::vector<Atteso> attese{
        {true, 128, 1, 4, false},
        {true, 128, 2, std::nullopt, false},
        {true, 64, 3, std::nullopt, false},  // truncated EDID, no AUX node
        {true, 128, 5, 2, true},
        {false, 128, 6, std::nullopt, false},
        {true, 128, 7, std::nullopt, false},
    };
    ASSERT_EQ(voci.size(), attese.size());  // eDP and HDMI give none
    for (std::size_t i = 0; i < voci.size(); ++i) {
        EXPECT_EQ(voci[i].attivo, attese[i].attivo) << i;
        EXPECT_EQ(voci[i].edid.size(), attese[i].edid) << i;
        EXPECT_EQ(voci[i].porta, attese[i].porta) << i;
        EXPECT_EQ(voci[i].corsie, attese[i].corsie) << i;
        EXPECT_EQ(voci[i].tunnel, attese[i].tunnel) << i;
    }
    // The loop compares EDID sizes only; here the bytes themselves must match.
    EXPECT_EQ(voci[0].edid, edidProArt(1).byte());
}

TEST(RegistroLinux, LaneCountsComeFromTheLowBitsOfTheRegister) {
    // The top bit does not belong to the count: 0x82 still gives 2. With that bit cleared 0x88
    // leaves 8, which like 0 and 3 is no valid count; only 1, 2 and 4 are.
    const std::vector<std::pair<std::uint8_t, std::optional<std::int64_t>>> casi{
        {0x01, 1},
        {0x82, 2},
        {0x84, 4},
        {0x00, std::nullopt},
        {0x03, std::nullopt},
        {0x88, std::nullopt},
        {0xFF, std::nullopt}};
    for (const auto& [registro, corsie] : casi) {
        // Without the cast the failure message would print the byte as a character.
        EXPECT_EQ(RegistroLinux::corsieDa(registro), corsie) << int(registro);
    }
}

}  // namespace
}  // namespace velarco
