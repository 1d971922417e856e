// Damaged sysfs trees and EDIDs, seeded and reproducible: whatever the files hold, the
// backend gives entries that make sense or none, and never crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <set>

#include "../Stampe.h"
#include "MacchinaLinux.h"
#include "platform/linux/ConnettoreDrm.h"
#include "platform/linux/DisplayDrm.h"
#include "platform/linux/Edid.h"
#include "platform/linux/RegistroLinux.h"
#include "platform/linux/ServiziAVLinux.h"

namespace velarco {
namespace {

// One generator feeds all the draws, so what a draw returns depends on how many came before it:
// adding, dropping or moving one changes the cases that follow.
class Caso {
  public:
    explicit Caso(std::uint64_t seme) : caso_(seme) {}

    // Both ends are included: fino(3) gives 0, 1, 2 or 3. That is why indexes are drawn up to
    // size() - 1.
    std::size_t fino(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(caso_);
    }
    bool moneta() { return fino(1) == 1; }
    template <class T>
    const T& uno(const std::vector<T>& scelte) {
        // The list must hold something: with an empty one size() - 1 wraps round to the largest
        // size_t. The result refers into the caller's vector, which has to outlive it.
        return scelte[fino(scelte.size() - 1)];
    }

    std::string byte(std::size_t massimo) {
        // The length is drawn first, then each byte from 0 to 255, so the text may be empty and
        // may hold NULs in the middle.
        std::string testo(fino(massimo), '\0');
        for (char& c : testo) c = static_cast<char>(fino(255));
        return testo;
    }
    // Text of plausible pieces, garbled.
    std::string testo() {
        static const std::vector<std::string> pezzi{
            "connected", "disconnected", "unknown",    "enabled",   "disabled", "On",
            "Off",       "\n",           " ",          "2560x1440", "x",        "0",
            "-1",        "99999999999",  "1920x1080i", "\t",        "i2c-",     "\xFF"};
        std::string t;
        // fino(4) is drawn once, as the loop starts, so the text has zero to four parts, each a
        // known piece or up to six random bytes.
        for (std::size_t i = fino(4); i > 0; --i) t += moneta() ? uno(pezzi) : byte(6);
        return t;
    }
    std::vector<std::uint8_t> edid() {
        // Begins from a well-formed EDID. The braces matter: their elements are evaluated left to
        // right, so the draws happen in a fixed order, which function arguments would not
        // guarantee.
        std::vector<std::uint8_t> b =
            EdidDiProva{moneta() ? "AUS" : "DEL", static_cast<std::uint16_t>(fino(0xFFFF)),
                        static_cast<std::uint32_t>(fino(0xFFFFFFFF)),
                        moneta() ? std::optional<std::string>(byte(13)) : std::nullopt}
                .byte();
        switch (fino(3)) {
            case 0:  // bytes altered here and there, the header too sometimes
                for (std::size_t i = fino(8); i > 0; --i)
                    b[fino(b.size() - 1)] = static_cast<std::uint8_t>(fino(255));
                break;
            case 1:
                // Shortens the EDID, down to nothing at times, or pads it with zero bytes when the
                // drawn size exceeds the built one.
                b.resize(fino(200));
                break;
            case 2: {
                const std::string rumore = byte(300);
                b.assign(rumore.begin(), rumore.end());
                break;
            }
            // One case in four keeps the EDID whole, so the checks on decoded data are reached as
            // well as the refusals.
            default:
                break;
        }
        return b;
    }
    std::optional<std::string> attributo() {
        // One attribute in five is absent, which differs from one that is present but empty, as
        // testo() may also give.
        if (fino(4) == 0) return std::nullopt;
        return testo();
    }
    std::string nome() {
        static const std::vector<std::string> validi{"card0-DP-1",     "card0-eDP-1",
                                                     "card1-HDMI-A-2", "card0-LVDS-1",
                                                     "card0-DSI-1",    "card3-VGA-7"};
        if (moneta()) return uno(validi);
        std::string n = moneta() ? "card" : "";
        // The literal has 20 characters, so indexes 0 to 19 stay off its closing NUL. The slash
        // and the dot let a name look like a path.
        for (std::size_t i = fino(12); i > 0; --i) n += "0123456789-DPHMIAe/."[fino(19)];
        return n;
    }

    ConnettoreDrm::File file() {
        ConnettoreDrm::File f;
        f.nome = nome();
        f.status = attributo();
        f.enabled = attributo();
        f.dpms = attributo();
        f.modes = attributo();
        if (moneta()) {
            const auto b = edid();
            f.edid = std::string(b.begin(), b.end());
        }
        if (moneta()) f.ddc = std::string(moneta() ? "../../i2c-" : "") + testo();
        for (std::size_t i = fino(3); i > 0; --i) {
            f.figli.push_back((moneta() ? "i2c-" : "drm_dp_aux") + testo());
        }
        return f;
    }

  private:
    std::mt19937_64 caso_;
};

// Upper-case UUID of version 8, the digit that opens the third group; the fourth group opens with
// 8, 9, A or B, the standard variant.
const std::regex formaUuid("[0-9A-F]{8}-[0-9A-F]{4}-8[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");

bool stampabile(const std::string& testo) {
    // Bytes from 0x80 up fail whether char is signed (they are negative) or not (they exceed
    // 0x7E). An empty text passes, so callers check emptiness apart.
    return std::all_of(testo.begin(), testo.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

TEST(FuzzSysfs, DamagedAttributesAndEdidsGiveConsistentEntries) {
    Caso caso(20260101);
    for (int i = 0; i < 100000; ++i) {
        const ConnettoreDrm::File file = caso.file();
        const std::optional<ConnettoreDrm> c = ConnettoreDrm::da(file);
        // A refusal is a valid result. It also skips the draw at the end of the loop, so a change
        // in what da() accepts shifts the cases after it.
        if (!c) continue;
        if (c->datiEdid) {
            // An ASSERT, since the next line reads bytes 8 and 9 of the block.
            ASSERT_GE(c->edid.size(), Edid::lunghezzaBlocco);
            // The manufacturer is big-endian: 0x06 and 0xB3 give 0x06B3, "AUS". Adding 0u makes
            // the expected value unsigned like the one it is compared with.
            EXPECT_EQ(c->datiEdid->identita.produttore, 0u + (c->edid[8] << 8 | c->edid[9]));
            if (c->datiEdid->nome) {
                EXPECT_FALSE(c->datiEdid->nome->empty());
                EXPECT_TRUE(stampabile(*c->datiEdid->nome)) << i;
            }
        }
        EXPECT_GE(c->busI2c.value_or(0), 0);
        EXPECT_NE(c->modoPreferito.value_or(Dimensione{1, 1}).larghezza, 0);

        const VoceServizioAV voce = ServiziAVLinux::voce(*c);
        EXPECT_EQ(voce.id, file.nome);
        EXPECT_EQ(voce.posizione == "External", c->collegato && !c->integrato());
        EXPECT_EQ(voce.display.has_value(), c->collegato && c->datiEdid.has_value());

        EXPECT_EQ(RegistroLinux::attributi(*c).has_value(), c->collegato);
        const std::vector<InfoDisplay> infos = DisplayDrm::disponi({*c});
        // One connector went in, so at most one display comes out, and being alone it must be the
        // main one.
        ASSERT_LE(infos.size(), 1u);
        for (const InfoDisplay& info : infos) {
            EXPECT_NE(info.id, 0u);
            EXPECT_TRUE(info.principale);
            ASSERT_TRUE(info.uuid);
            EXPECT_TRUE(std::regex_match(*info.uuid, formaUuid)) << *info.uuid;
        }
        // The result is dropped on purpose: any byte value must simply be survived.
        RegistroLinux::corsieDa(static_cast<std::uint8_t>(caso.fino(255)));
    }
}

// The same on disk, through every service of the platform and a transfer on each channel:
// files replaced by folders, links that dangle or loop, binary garbage, connectors that come
// and go between cases.
TEST(FuzzSysfs, DamagedTreesOnDiskNeverBreakTheServices) {
    // Buses 3 to 6 go to the four connectors in sani; 5 refuses to open with EACCES, and 3 is the
    // one described without a "!" part.
    MacchinaLinux m("3=PA27JCV,4=PA27JCV!corta,5=!EACCES,6=VG27AQ!eintr,7=PA27JCV!sparisce9");
    Piattaforma& p = m.piattaforma();
    Caso caso(777);
    const std::vector<std::string> nomi{"card0-DP-1", "card0-DP-2", "card0-HDMI-A-1",
                                        "card0-eDP-1"};
    const std::vector<std::string> attributi{"status", "enabled", "dpms", "modes", "edid", "ddc"};
    const auto sani = [&] {
        for (std::size_t i = 0; i < nomi.size(); ++i) {
            // The position in nomi decides the bus: card0-HDMI-A-1 is at index 2 and gets 3 + 2 =
            // 5, the refused one. Reordering nomi breaks the checks at the end.
            m.radice.aggiungi({.nome = nomi[i],
                               .edid = edidProArt(static_cast<std::uint32_t>(i)).byte(),
                               .bus = static_cast<int>(3 + i),
                               .aux = static_cast<int>(i),
                               .corsie = 4});
        }
    };
    sani();
    // Each pass damages one attribute of one connector and repairs nothing, so damage piles up
    // from pass to pass.
    for (int i = 0; i < 3000; ++i) {
        const std::string& nome = caso.uno(nomi);
        const std::filesystem::path cartella = m.radice.cartella(nome);
        const std::filesystem::path file = cartella / caso.uno(attributi);
        std::error_code ignorato;
        // The old entry has to go first: a folder or link cannot be created over it, and writing
        // through a leftover link would land on its target.
        std::filesystem::remove_all(file, ignorato);
        switch (caso.fino(5)) {
            case 0:
                std::filesystem::create_directory(file, ignorato);
                break;
            case 1:
                // The second target is the file's own name, relative to its folder: a link to
                // itself, which loops.
                std::filesystem::create_symlink(caso.moneta() ? "/nonexistent" : file.filename(),
                                                file, ignorato);
                break;
            case 2: {
                const auto edid = caso.edid();
                m.radice.scrivi(nome, file.filename().string(),
                                std::string(edid.begin(), edid.end()));
                break;
            }
            case 3:
                std::filesystem::create_symlink("../../../i2c-" + caso.testo(), file, ignorato);
                break;
            default:
                m.radice.scrivi(nome, file.filename().string(), caso.testo());
        }

        for (const VoceServizioAV& voce : p.serviziAV->elenca()) {
            // The channel lives for this block alone, so its descriptor is released before the
            // next entry; the count after the loop relies on it.
            if (const auto canale = p.serviziAV->apri(voce)) {
                std::vector<std::uint8_t> risposta(11);
                // A DDC/CI request for feature 0x10. The last byte is the checksum: 0x6E ^ 0x51 ^
                // 0x82 ^ 0x01 ^ 0x10 = 0xAC, where 0x6E is address 0x37 shifted left by one.
                canale->scrivi(0x37, 0x51, std::vector<std::uint8_t>{0x82, 0x01, 0x10, 0xAC});
                // Moves the machine's clock on instead of sleeping, to leave the monitor time
                // between request and reply.
                m.orologio().avanza(std::chrono::milliseconds(60));
                canale->leggi(0x37, 0x51, risposta);
            }
        }
        p.registro->framebuffer();
        p.registro->trasportiDisplayPort();
        for (const IdDisplay id : p.display->online()) {
            EXPECT_NE(id, 0u);
            p.display->info(id);
        }
        p.display->attivi();
        p.display->principale();
        m.servizi().problemiAccesso();
    }
    EXPECT_EQ(m.bus().aperti(), 0u);  // every channel let go has closed its descriptor

    // Put right again, the tree reads as the healthy one it is: no damage stayed behind.
    for (const std::string& nome : nomi) m.radice.rimuovi(nome);
    sani();
    std::set<std::string> elencati;
    for (const VoceServizioAV& voce : p.serviziAV->elenca()) {
        elencati.insert(voce.id);
        EXPECT_TRUE(voce.display.has_value()) << voce.id;
    }
    EXPECT_EQ(elencati, std::set<std::string>(nomi.begin(), nomi.end()));
    EXPECT_EQ(p.display->online().size(), nomi.size());
    // Every bus opens again but the one the machine refuses, and DP-1's monitor answers.
    for (const VoceServizioAV& voce : p.serviziAV->elenca()) {
        const std::shared_ptr<CanaleI2C> canale = p.serviziAV->apri(voce);
        EXPECT_EQ(canale != nullptr, voce.id != "card0-HDMI-A-1") << voce.id;
        if (voce.id != "card0-DP-1" || !canale) continue;
        std::vector<std::uint8_t> risposta(11);
        canale->scrivi(0x37, 0x51, std::vector<std::uint8_t>{0x82, 0x01, 0x10, 0xAC});
        m.orologio().avanza(std::chrono::milliseconds(60));
        canale->leggi(0x37, 0x51, risposta);
        // Source address, length 8 with the top bit set, reply code, no error, and the feature
        // echoed. The other six of the 11 bytes carry type, maximum, current value and checksum,
        // and are not compared.
        EXPECT_EQ(std::vector(risposta.begin(), risposta.begin() + 5),
                  (std::vector<std::uint8_t>{0x6E, 0x88, 0x02, 0x00, 0x10}))
            << "the monitor on DP-1 answers its brightness";
    }
    EXPECT_EQ(m.servizi().problemiAccesso(),
              (std::vector<ProblemaAccesso>{{"/dev/i2c-5", EACCES}}));
}

}  // namespace
}  // namespace velarco
