/*
 * Runs the colord profile manager against a fake colord in memory, with profile files in a
 * temporary folder. The tests build a Banco, prepare devices, profiles or faults in the fake, call
 * assegnaProfilo, then compare what the fake holds with the description and problem the manager
 * reports. A path as second argument assigns that file, while nullopt goes back to the state
 * without our profiles. The fake counts the calls it gets, and faults are placed by call number,
 * so the tests on skipped work and on failing steps rest on that count.
 */
#include "platform/linux/GestioneColoreColord.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../base/CartellaTemporanea.h"
#include "ColordFinto.h"
#include "EdidDiProva.h"
#include "base/Md5.h"

namespace velarco {
namespace {

using TipoProblema = ProblemaColore::Tipo;

constexpr const char* uuidProArt = "UUID-PROART";
// The serial 66051 is 0x010203: its bytes all differ, so a wrong byte order would show in the
// device's id.
const EdidDiProva edidDelBanco{"AUS", 0x27A1, 66051, "ASUS PA27JCV"};

// Our display on output DP-1, colord in memory, two profile files of ours.
struct Banco {
    // Declared first because srgb and p3 are built from it, and so destroyed last, after the
    // manager that was given its path.
    CartellaTemporanea cartella;
    // Not owned: it points at the fake that gestione receives, and is valid as long as gestione
    // is.
    ColordFinto* colord = nullptr;
    std::unique_ptr<GestioneColoreColord> gestione;
    std::filesystem::path srgb = cartella / "icc/sRGB.icc";
    std::filesystem::path p3 = cartella / "icc/DCI-P3.icc";

    explicit Banco(std::optional<int> guastoAlla = std::nullopt,
                   ChiamateColord::Errore guasto = {}) {
        std::filesystem::create_directories(cartella / "icc");
        std::ofstream(srgb) << "profilo sRGB";
        std::ofstream(p3) << "profilo P3";
        auto finto = std::make_unique<ColordFinto>();
        // Taken before the move below, which leaves finto empty.
        colord = finto.get();
        colord->guastoAlla = guastoAlla;
        // An error without a name means none was asked for, and the fake keeps its own.
        if (!guasto.nome.empty()) colord->guasto = guasto;
        gestione = std::make_unique<GestioneColoreColord>(
            std::move(finto),
            [](const std::string& uuid) -> std::optional<UscitaDisplay> {
                // Any other identifier belongs to no output; the "UUID-ALTRO" case further down
                // relies on this.
                if (uuid != uuidProArt) return std::nullopt;
                const std::vector<std::uint8_t> byte = edidDelBanco.byte();
                // The output carries both its plain name and DRM's connector name, so a device
                // registered under either can be recognised. The dereference counts on the bench's
                // EDID being one that parses.
                return UscitaDisplay{"DP-1", {"DP-1", "card0-DP-1"}, byte, *Edid::analizza(byte)};
            },
            cartella / "icc");
    }

    // The default profile's file of the only device, as colord holds it.
    std::optional<std::string> predefinito() const {
        // Several devices give nullopt just as none does, so a comparison with a path also proves
        // that no second device appeared.
        if (colord->dispositivi.size() != 1) return std::nullopt;
        const auto& profili = colord->dispositivi.begin()->second.profili;
        if (profili.empty()) return std::nullopt;
        // The first profile in a device's list is its default; at() throws if the device names a
        // profile the fake does not hold.
        return colord->profili.at(profili.front()).file;
    }
};

TEST(GestioneColoreColord, RegistraIlDisplayComeUnAiutanteDelDesktopEAssegna) {
    Banco b;
    ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb));
    ASSERT_EQ(b.colord->dispositivi.size(), 1u);
    const ColordFinto::Dispositivo& d = b.colord->dispositivi.begin()->second;
    // Made of the prefix, the manufacturer, the model name and the serial in decimal, all from
    // edidDelBanco.
    EXPECT_EQ(d.id, "xrandr-AUS-ASUS PA27JCV-66051");
    EXPECT_EQ(d.proprieta.at("Kind"), "display");
    EXPECT_EQ(d.proprieta.at("Vendor"), "AUS");
    EXPECT_EQ(d.proprieta.at("Model"), "ASUS PA27JCV");
    EXPECT_EQ(d.proprieta.at("Serial"), "66051");
    EXPECT_EQ(d.proprieta.at("XRANDR_name"), "DP-1");
    EXPECT_EQ(d.proprieta.at("OutputEdidMd5"), md5Esadecimale(edidDelBanco.byte()));
    EXPECT_EQ(b.predefinito(), b.srgb.string());
    // The file holds just "profilo sRGB", so this title can come from colord's side alone, not
    // from the file's contents.
    EXPECT_EQ(b.gestione->descrizioneAssegnata(), "Titolo di sRGB.icc");
    EXPECT_EQ(b.gestione->problema(), std::nullopt);

    // The second assignment finds the same device and puts its profile first.
    ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.p3));
    EXPECT_EQ(b.colord->dispositivi.size(), 1u);
    EXPECT_EQ(b.predefinito(), b.p3.string());
    EXPECT_EQ(b.gestione->descrizioneAssegnata(), "Titolo di DCI-P3.icc");
}

TEST(GestioneColoreColord, UsaIlDispositivoDellUscitaODellEdidMaiUnAltro) {
    struct Caso {
        const char* nome;
        std::string id;
        ChiamateColord::Proprieta proprieta;
        // Whether the device already there must be taken, rather than a new one registered beside
        // it.
        bool usato;
    };
    // The first three ids name another make, so the match can come from the property alone; the
    // fourth has no properties and matches by id; the last matches by neither.
    const Caso casi[] = {
        {"made by a helper for the output",
         "xrandr-Goldstar-PA27",
         {{"XRANDR_name", "DP-1"}},
         true},
        {"named after DRM's connector",
         "xrandr-Goldstar-PA27",
         {{"XRANDR_name", "card0-DP-1"}},
         true},
        {"with the EDID's MD5",
         "xrandr-Goldstar-PA27",
         {{"OutputEdidMd5", md5Esadecimale(edidDelBanco.byte())}},
         true},
        {"keyed by the EDID", "xrandr-AUS-ASUS PA27JCV-66051", {}, true},
        {"another output's",
         "xrandr-DEL-U2720Q",
         {{"XRANDR_name", "DP-2"},
          {"OutputEdidMd5", md5Esadecimale(EdidDiProva{"DEL", 0xA0C4, 1, "DELL U2720Q"}.byte())}},
         false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Banco b;
        const std::string esistente = "/org/freedesktop/ColorManager/devices/esistente";
        // Placed with an empty profile list, so a profile found there afterwards shows that the
        // assignment chose this device.
        b.colord->dispositivi[esistente] = {caso.id, caso.proprieta, {}};
        ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb));
        const auto& profiliEsistente = b.colord->dispositivi.at(esistente).profili;
        // A device of someone else stays as it was and ours is added: two in all.
        EXPECT_EQ(b.colord->dispositivi.size(), caso.usato ? 1u : 2u);
        EXPECT_EQ(profiliEsistente.empty(), !caso.usato);
    }
}

// colord keeps what it read from a file: a file made again is a new profile of ours, while one
// a session's profile store imported under the file's name is colord's to follow.
TEST(GestioneColoreColord, UnFileRifattoÈUnProfiloNuovoQuelloDiUnArchivioResta) {
    Banco b;
    ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb));
    // A copy, not a reference, as the next assignment changes the list it comes from.
    const std::string primo = b.colord->dispositivi.begin()->second.profili.front();
    // The temporary stream truncates the file and closes at the end of the statement, so the new
    // contents are on disk before the next call.
    std::ofstream(b.srgb) << "profilo sRGB rifatto";
    ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb));
    const std::string secondo = b.colord->dispositivi.begin()->second.profili.front();
    EXPECT_NE(secondo, primo);
    EXPECT_EQ(b.colord->profili.at(secondo).file, b.srgb.string());

    Banco conArchivio;
    const std::string importato = "/org/freedesktop/ColorManager/profiles/icc_archivio";
    // Points at the same path as p3 under a title the fake would not make up, so the two checks
    // below tell whether it was reused or a new profile was created.
    conArchivio.colord->profili[importato] = {"icc-archivio", "sRGB dell'archivio",
                                              conArchivio.p3.string()};
    ASSERT_TRUE(conArchivio.gestione->assegnaProfilo(uuidProArt, conArchivio.p3));
    EXPECT_EQ(conArchivio.colord->dispositivi.begin()->second.profili.front(), importato);
    EXPECT_EQ(conArchivio.gestione->descrizioneAssegnata(), "sRGB dell'archivio");
}

TEST(GestioneColoreColord, IlRipristinoTogliSoloIProfiliNostri) {
    Banco b;
    ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb));
    ColordFinto::Dispositivo& d = b.colord->dispositivi.begin()->second;
    const std::string suo = "/org/freedesktop/ColorManager/profiles/icc_edid";
    b.colord->profili[suo] = {"icc-edid", "Profilo dell'EDID", "/var/lib/colord/icc/edid.icc"};
    // Added behind ours, so ours is still the default until the restore takes it away and this one
    // moves to the front.
    d.profili.push_back(suo);

    ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, std::nullopt));
    // d still refers to the device in the fake's map: the restore empties our part of its list but
    // must not remove the device.
    EXPECT_EQ(d.profili, std::vector<std::string>{suo});
    EXPECT_EQ(b.gestione->descrizioneAssegnata(), "Profilo dell'EDID");

    // Nothing left on the device: colord's own choice, which it does not name.
    Banco vuoto;
    ASSERT_TRUE(vuoto.gestione->assegnaProfilo(uuidProArt, vuoto.srgb));
    ASSERT_TRUE(vuoto.gestione->assegnaProfilo(uuidProArt, std::nullopt));
    EXPECT_EQ(vuoto.predefinito(), std::nullopt);
    EXPECT_EQ(vuoto.gestione->descrizioneAssegnata(), std::nullopt);
}

TEST(GestioneColoreColord, LaStessaAssegnazioneNonMandaNullaFinchéNienteCambia) {
    Banco b;
    ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb));
    // Returns how many calls to colord an action caused, as the difference of the running counter,
    // so earlier calls do not matter.
    const auto chiamateDopo = [&](auto&& azione) {
        const int prima = b.colord->chiamate;
        azione();
        return b.colord->chiamate - prima;
    };
    EXPECT_EQ(chiamateDopo([&] { EXPECT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb)); }),
              0);
    // colord restarted: what it had for us is gone.
    b.colord->riavviato = true;
    // The manager must notice the restart by itself: the same file for the same display is no
    // longer a reason to skip the work.
    EXPECT_GT(chiamateDopo([&] { EXPECT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb)); }),
              0);
    // The file was made again.
    std::ofstream(b.srgb) << "profilo sRGB rifatto, più lungo";
    EXPECT_GT(chiamateDopo([&] { EXPECT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb)); }),
              0);
    // A failure forgets what was assigned.
    b.colord->guastoAlla = b.colord->chiamate + 1;
    // With the counter at n the fault is set on call n + 1, the first one this assignment makes.
    EXPECT_FALSE(b.gestione->assegnaProfilo(uuidProArt, b.p3));
    // sRGB was the last profile assigned with success, yet it must be sent again, because the
    // failed switch to P3 may have left colord halfway.
    EXPECT_GT(chiamateDopo([&] { EXPECT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb)); }),
              0);
}

// Every call of an assignment failing in turn, with a plain error and with colord gone: a
// false, the reason, nothing kept, and the next assignment does it all again.
TEST(GestioneColoreColord, UnErroreAOgniPassoLasciaLaRagioneENullaDiRegistrato) {
    for (const bool fabbrica : {false, true}) {
        Banco pulito;
        if (fabbrica) {
            // A restore needs something to take away. These calls come before primaDelPasso is
            // read and so are left out of the count.
            ASSERT_TRUE(pulito.gestione->assegnaProfilo(uuidProArt, pulito.srgb));
        }
        const int primaDelPasso = pulito.colord->chiamate;
        // Takes the bench as a parameter because each has its own temporary folder, and so its own
        // path for sRGB.
        const auto profilo = [&](const Banco& b) {
            return fabbrica ? std::optional<std::filesystem::path>() : b.srgb;
        };
        ASSERT_TRUE(pulito.gestione->assegnaProfilo(uuidProArt, profilo(pulito)));
        const int passi = pulito.colord->chiamate - primaDelPasso;
        // Guards the loop below, which would prove little, or nothing at all, if the measured run
        // had made hardly any calls.
        ASSERT_GT(passi, 3);
        for (int passo = 1; passo <= passi; ++passo) {
            for (const char* errore : {"org.freedesktop.DBus.Error.AccessDenied",
                                       "org.freedesktop.DBus.Error.ServiceUnknown"}) {
                SCOPED_TRACE(std::string(fabbrica ? "factory" : "profile") + ", call " +
                             std::to_string(passo) + ", " + errore);
                Banco b;
                int preparazione = 0;
                if (fabbrica) {
                    ASSERT_TRUE(b.gestione->assegnaProfilo(uuidProArt, b.srgb));
                    preparazione = b.colord->chiamate;
                }
                const std::optional<std::string> descrizione = b.gestione->descrizioneAssegnata();
                // Steps count from 1 after the preparation: if that took 6 calls, step 2 fails
                // call 8. For a plain assignment preparazione is 0.
                b.colord->guastoAlla = preparazione + passo;
                b.colord->guasto = {errore, "no"};
                EXPECT_FALSE(b.gestione->assegnaProfilo(uuidProArt, profilo(b)));
                const std::optional<ProblemaColore> problema = b.gestione->problema();
                ASSERT_TRUE(problema);
                EXPECT_EQ(problema->gestore, "colord");
                // ServiceUnknown is D-Bus's answer when nobody owns the name, hence "not running";
                // for the other error the kind may vary by step, but the message must be passed
                // on.
                if (std::string_view(errore).ends_with("ServiceUnknown")) {
                    EXPECT_EQ(problema->tipo, TipoProblema::nonInEsecuzione);
                } else {
                    EXPECT_NE(problema->tipo, TipoProblema::nonInEsecuzione);
                    EXPECT_EQ(problema->dettaglio, "no");
                }
                // Empty for a first assignment and sRGB's title for a restore: a failure leaves
                // the description as it was.
                EXPECT_EQ(b.gestione->descrizioneAssegnata(), descrizione);
                // The fault is not cleared: its call number is already past, so the repeat goes
                // through and must also wipe the problem.
                EXPECT_TRUE(b.gestione->assegnaProfilo(uuidProArt, profilo(b)));
                EXPECT_EQ(b.gestione->problema(), std::nullopt);
            }
        }
    }
}

TEST(GestioneColoreColord, RisposteStraneERifiutiDannoUnaRagioneChiara) {
    struct Caso {
        const char* nome;
        // A plain function pointer, so the lambdas in the table cannot capture and get the bench
        // as an argument.
        void (*prepara)(Banco&);
        std::string uuid;
        TipoProblema tipo;
    };
    const Caso casi[] = {
        {"profile without its Title", [](Banco& b) { b.colord->senzaTitoli = true; }, uuidProArt,
         TipoProblema::risposta},
        {"device with an empty Profiles list", [](Banco& b) { b.colord->senzaProfili = true; },
         uuidProArt, TipoProblema::risposta},
        {"file refused", [](Banco& b) { b.colord->rifiutaFile = true; }, uuidProArt,
         TipoProblema::profiloRifiutato},
        {"file missing", [](Banco& b) { std::filesystem::remove(b.srgb); }, uuidProArt,
         TipoProblema::profiloRifiutato},
        {"display of no output", [](Banco&) {}, "UUID-ALTRO", TipoProblema::displaySconosciuto},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Banco b;
        // Runs on a finished bench, so it can alter the fake or delete a file that the constructor
        // has just written.
        caso.prepara(b);
        EXPECT_FALSE(b.gestione->assegnaProfilo(caso.uuid, b.srgb));
        const std::optional<ProblemaColore> problema = b.gestione->problema();
        ASSERT_TRUE(problema);
        EXPECT_EQ(problema->tipo, caso.tipo);
        // Nothing had been assigned before, so a failed attempt must not leave a description
        // behind.
        EXPECT_EQ(b.gestione->descrizioneAssegnata(), std::nullopt);
    }
}

}  // namespace
}  // namespace velarco
