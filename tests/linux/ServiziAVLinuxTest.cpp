#include "platform/linux/ServiziAVLinux.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../Stampe.h"
#include "MacchinaLinux.h"

namespace velarco {
namespace {

using Byte = std::vector<std::uint8_t>;

// A Get VCP request as the transport writes it (from the length byte on).
const Byte chiediIngresso{0x82, 0x01, 0x60, 0x60 ^ 0xBC};

std::optional<VoceServizioAV> voce(ServiziAV& servizi, const std::string& id) {
    for (const VoceServizioAV& v : servizi.elenca()) {
        if (v.id == id) return v;
    }
    return std::nullopt;
}

// One exchange of the input code on `canale`, in the machine's virtual time.
bool risponde(CanaleI2C& canale, MacchinaLinux& m) {
    if (canale.scrivi(0x37, 0x51, chiediIngresso) != EsitoI2C::fatto) return false;
    m.orologio().avanza(std::chrono::milliseconds(60));
    Byte risposta(11);
    return canale.leggi(0x37, 0x51, risposta) == EsitoI2C::fatto && risposta[0] == 0x6E &&
           risposta[4] == 0x60;
}

TEST(ServiziAVLinux, OneEntryPerConnectorWithItsLocationIdentityAndBus) {
    MacchinaLinux m;
    m.scrivania();
    struct Atteso {
        std::string id, posizione, bus;
        std::optional<IdentitaDisplay> display;
    };
    const std::vector<Atteso> attese{
        {"card0-DP-1", "External", "/dev/i2c-3", IdentitaDisplay{1715, 0x27A1, 1}},
        {"card0-DP-2", "External", "/dev/i2c-4", IdentitaDisplay{1715, 0x27A1, 2}},
        {"card0-DP-3", "External", "/dev/i2c-7", std::nullopt},  // truncated EDID
        {"card0-HDMI-A-1", "External", "/dev/i2c-5", IdentitaDisplay{4268, 0xA0C4, 0x4C4A3153}},
        {"card0-HDMI-A-2", "Disconnected", "/dev/i2c-6", std::nullopt},
        {"card0-eDP-1", "Embedded", "/dev/i2c-1", IdentitaDisplay{2533, 0x0BCA, 0}},
    };
    const std::vector<VoceServizioAV> voci = m.piattaforma().serviziAV->elenca();
    ASSERT_EQ(voci.size(), attese.size());
    for (std::size_t i = 0; i < voci.size(); ++i) {
        EXPECT_EQ(voci[i].id, attese[i].id);
        EXPECT_EQ(voci[i].posizione, attese[i].posizione) << voci[i].id;
        EXPECT_EQ(voci[i].bus, attese[i].bus) << voci[i].id;
        EXPECT_EQ(voci[i].display, attese[i].display) << voci[i].id;
    }
}

TEST(ServiziAVLinux, AChannelAddressesTheMonitorOnceAndMakesOneCallPerTransfer) {
    MacchinaLinux m("3=PA27JCV");
    m.scrivania();
    ServiziAV& servizi = *m.piattaforma().serviziAV;
    const std::shared_ptr<CanaleI2C> canale = servizi.apri(*voce(servizi, "card0-DP-1"));
    ASSERT_TRUE(canale);
    ASSERT_TRUE(risponde(*canale, m));

    const auto registro = m.chiamate().registro();
    ASSERT_EQ(registro.size(), 4u);
    EXPECT_EQ(registro[0].nome, "apri");
    EXPECT_EQ(registro[1].nome, "indirizza");
    EXPECT_EQ(registro[1].quanti, 0x37u);
    EXPECT_EQ(registro[2].nome, "scrivi");  // the source address, then the frame
    EXPECT_EQ(registro[2].byte, (Byte{0x51, 0x82, 0x01, 0x60, 0x60 ^ 0xBC}));
    EXPECT_EQ(registro[3].nome, "leggi");
    EXPECT_EQ(registro[3].quanti, 11u);
    EXPECT_TRUE(m.servizi().problemiAccesso().empty());
}

TEST(ServiziAVLinux, InterruptedCallsAreMadeAgain) {
    MacchinaLinux m("3=PA27JCV!eintr");
    m.scrivania();
    ServiziAV& servizi = *m.piattaforma().serviziAV;
    const std::shared_ptr<CanaleI2C> canale = servizi.apri(*voce(servizi, "card0-DP-1"));
    ASSERT_TRUE(canale);
    EXPECT_TRUE(risponde(*canale, m));
    EXPECT_EQ(m.chiamate().di("scrivi").size(), 2u);
    EXPECT_EQ(m.chiamate().di("leggi").size(), 2u);
}

TEST(ServiziAVLinux, ShortTransfersAndRefusalsFailCleanly) {
    MacchinaLinux m("3=PA27JCV!corta,4=PA27JCV");
    m.scrivania();
    ServiziAV& servizi = *m.piattaforma().serviziAV;
    const std::shared_ptr<CanaleI2C> corta = servizi.apri(*voce(servizi, "card0-DP-1"));
    ASSERT_TRUE(corta);
    ASSERT_EQ(corta->scrivi(0x37, 0x51, chiediIngresso), EsitoI2C::fatto);
    m.orologio().avanza(std::chrono::milliseconds(60));
    Byte risposta(11);
    EXPECT_EQ(corta->leggi(0x37, 0x51, risposta), EsitoI2C::corto);
    // The channel stays usable.
    EXPECT_EQ(corta->scrivi(0x37, 0x51, chiediIngresso), EsitoI2C::fatto);

    // Nothing answers on the Dell's bus; another chip is addressed first.
    const std::shared_ptr<CanaleI2C> muto = servizi.apri(*voce(servizi, "card0-HDMI-A-1"));
    ASSERT_TRUE(muto);
    EXPECT_FALSE(risponde(*muto, m));
    const std::shared_ptr<CanaleI2C> altro = servizi.apri(*voce(servizi, "card0-DP-2"));
    m.chiamate().svuota();
    // The EDID chip: not a monitor here.
    EXPECT_EQ(altro->scrivi(0x50, 0x00, Byte{0x00}), EsitoI2C::nessunAck);
    const auto chiamate = m.chiamate().registro();
    ASSERT_GE(chiamate.size(), 1u);
    EXPECT_EQ(chiamate[0].nome, "indirizza");
    EXPECT_EQ(chiamate[0].quanti, 0x50u);
    EXPECT_TRUE(risponde(*altro, m));  // back to 0x37
}

TEST(ServiziAVLinux, BusesThatCannotBeUsedAreReportedWithTheReason) {
    MacchinaLinux m("3=PA27JCV!EACCES,4=PA27JCV!EBUSY");
    m.scrivania();
    std::filesystem::remove(m.radice / "dev/i2c-5");  // i2c-dev not loaded for that one
    ServiziAVLinux& servizi = m.servizi();
    for (const char* id : {"card0-DP-1", "card0-HDMI-A-1"}) {
        EXPECT_EQ(servizi.apri(*voce(servizi, id)), nullptr) << id;
    }
    // A driver holds 0x37 on the second ProArt's bus: taken with force, and said.
    const std::shared_ptr<CanaleI2C> forzato = servizi.apri(*voce(servizi, "card0-DP-2"));
    ASSERT_TRUE(forzato);
    EXPECT_TRUE(risponde(*forzato, m));
    EXPECT_EQ(m.chiamate().di("forza").size(), 1u);
    // Another chip and back: each is addressed with force again.
    EXPECT_EQ(forzato->scrivi(0x50, 0x00, Byte{0x00}), EsitoI2C::nessunAck);
    EXPECT_TRUE(risponde(*forzato, m));
    EXPECT_EQ(m.chiamate().di("forza").size(), 3u);
    const std::vector<ProblemaAccesso> problemi = servizi.problemiAccesso();
    ASSERT_EQ(problemi.size(), 3u);
    EXPECT_EQ(problemi[0], (ProblemaAccesso{"/dev/i2c-3", EACCES}));
    EXPECT_EQ(problemi[1], (ProblemaAccesso{"/dev/i2c-4", EBUSY, true}));
    EXPECT_EQ(testoProblema(problemi[0]), "/dev/i2c-3: permission denied");
    EXPECT_EQ(testoProblema(problemi[1]),
              "/dev/i2c-4: a driver holds the monitor's address: taken with I2C_SLAVE_FORCE");
    EXPECT_EQ(testoProblema(problemi[2]), "/dev/i2c-5: no device node (is the i2c-dev module loaded?)");
    EXPECT_EQ(testoProblema(ProblemaAccesso{"/dev/i2c-9", EBUSY}),
              "/dev/i2c-9: busy: a driver holds the monitor's address");
    EXPECT_EQ(testoProblema(ProblemaAccesso{"/dev/i2c-9", EIO}), "/dev/i2c-9: Input/output error");
    // Only the forced one stays open.
    EXPECT_EQ(m.bus().aperti(), 1u);

    // Fixed: the bus leaves the list once a channel opens on it.
    std::ofstream(m.radice / "dev/i2c-5").flush();
    EXPECT_TRUE(servizi.apri(*voce(servizi, "card0-HDMI-A-1")));
    EXPECT_EQ(servizi.problemiAccesso().size(), 2u);
}

TEST(ServiziAVLinux, NoChannelWithoutADisplayOrABus) {
    MacchinaLinux m("6=PA27JCV");
    m.scrivania();
    m.radice.aggiungi({.nome = "card0-DP-4", .edid = edidProArt(4).byte()});  // no DDC bus
    ServiziAV& servizi = *m.piattaforma().serviziAV;
    EXPECT_EQ(servizi.apri(*voce(servizi, "card0-HDMI-A-2")), nullptr);  // disconnected
    EXPECT_EQ(servizi.apri(*voce(servizi, "card0-DP-4")), nullptr);
    EXPECT_EQ(servizi.apri({"card9-DP-9", "External"}), nullptr);
    EXPECT_EQ(servizi.apri({"../../dev", "External"}), nullptr);
    EXPECT_TRUE(m.chiamate().registro().empty());
}

TEST(ServiziAVLinux, DestroyingOrUnpluggingAChannelClosesItsDescriptor) {
    MacchinaLinux m("3=PA27JCV,4=PA27JCV");
    m.scrivania();
    ServiziAV& servizi = *m.piattaforma().serviziAV;
    {
        const std::shared_ptr<CanaleI2C> canale = servizi.apri(*voce(servizi, "card0-DP-1"));
        EXPECT_EQ(m.bus().aperti(), 1u);
    }
    EXPECT_EQ(m.bus().aperti(), 0u);

    // Unplugged while held: the next listing closes it, and it fails from then on, even
    // after the monitor comes back (a new channel is needed).
    const std::shared_ptr<CanaleI2C> primo = servizi.apri(*voce(servizi, "card0-DP-1"));
    const std::shared_ptr<CanaleI2C> secondo = servizi.apri(*voce(servizi, "card0-DP-2"));
    ASSERT_TRUE(risponde(*primo, m));
    m.radice.scollega("card0-DP-1");
    EXPECT_EQ(voce(servizi, "card0-DP-1")->posizione, "Disconnected");
    EXPECT_EQ(m.bus().aperti(), 1u);
    m.radice.scrivi("card0-DP-1", "status", "connected\n");
    EXPECT_FALSE(risponde(*primo, m));
    EXPECT_TRUE(risponde(*secondo, m));

    // A connector that disappears altogether does the same.
    m.radice.rimuovi("card0-DP-2");
    EXPECT_FALSE(voce(servizi, "card0-DP-2"));
    EXPECT_EQ(m.bus().aperti(), 0u);
    EXPECT_FALSE(risponde(*secondo, m));
}

TEST(ServiziAVLinux, AFailedTransferOnAnEmptyConnectorUnplugsTheChannel) {
    MacchinaLinux m("3=PA27JCV!sparisce1");
    m.scrivania();
    ServiziAV& servizi = *m.piattaforma().serviziAV;
    const std::shared_ptr<CanaleI2C> canale = servizi.apri(*voce(servizi, "card0-DP-1"));
    ASSERT_EQ(canale->scrivi(0x37, 0x51, chiediIngresso), EsitoI2C::fatto);
    // The cable is pulled mid-exchange: the read fails, and with the display gone the
    // descriptor is closed at once, without waiting for a listing.
    m.radice.scollega("card0-DP-1");
    Byte risposta(11);
    EXPECT_EQ(canale->leggi(0x37, 0x51, risposta), EsitoI2C::guasto);  // ENODEV
    EXPECT_EQ(m.bus().aperti(), 0u);
    // Nothing is there to acknowledge any more.
    EXPECT_EQ(canale->scrivi(0x37, 0x51, chiediIngresso), EsitoI2C::nessunAck);
    EXPECT_EQ(m.chiamate().di("scrivi").size(), 1u);  // a closed channel makes no calls
}

TEST(ServiziAVLinux, AFailedTransferWithTheDisplayStillThereKeepsTheChannel) {
    MacchinaLinux m("3=PA27JCV!sparisce1");
    m.scrivania();
    ServiziAV& servizi = *m.piattaforma().serviziAV;
    const std::shared_ptr<CanaleI2C> canale = servizi.apri(*voce(servizi, "card0-DP-1"));
    ASSERT_EQ(canale->scrivi(0x37, 0x51, chiediIngresso), EsitoI2C::fatto);
    Byte risposta(11);
    EXPECT_EQ(canale->leggi(0x37, 0x51, risposta), EsitoI2C::guasto);  // ENODEV
    EXPECT_EQ(m.bus().aperti(), 1u);
    EXPECT_EQ(canale->scrivi(0x37, 0x51, chiediIngresso), EsitoI2C::guasto);
}

}  // namespace
}  // namespace velarco
