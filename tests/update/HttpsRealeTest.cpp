/*
 * Drives the updater over real HTTPS and real child processes, against a server on this machine.
 * The first tests take the curl client alone and settle which replies count as an answer and which
 * as a failure. The fixture then publishes a feed, an archive and its signature in the served
 * folder, and runs a check followed by an install. The last test goes on to the generated script,
 * which replaces an installed tree while the app side runs in a forked child. The served folder
 * belongs to the whole process, so files written by one test are still there for the next.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../MondoSimulato.h"
#include "RilascioDiProva.h"
#include "ServerHttps.h"
#include "platform/linux/HttpCurl.h"
#include "platform/linux/ProcessiLinux.h"
#include "update/Aggiornamenti.h"
#include "update/FirmaMinisign.h"
#include "update/Sostituzione.h"

namespace velarco {
namespace {

using TipoStato = Aggiornamenti::Stato::Tipo;
using Istante = std::chrono::steady_clock;

// These are compared with the updater's state word for word, so a change of wording there must be
// made here too. Each one marks a stage: the transfer, the archive's contents, the signature.
const std::string download = "Download non riuscito: riprova più tardi.";
const std::string dmg = "Il file scaricato non è un aggiornamento valido di Velarco.";
const std::string firma = "La firma dell'aggiornamento non è valida: installazione annullata.";

// An HTTP error is still an answer: 404 and 500 must come back as a status. Only a transfer that
// breaks, runs out of time or is redirected to plain http gives no response at all.
TEST(HttpsReale, LeRisposteDelServerEISuoiGuasti) {
    const ServerHttps& server = ServerHttps::uno();
    scriviFile(server.cartella() / "feed.json", R"({"versione":"9.9"})");
    HttpCurl http;
    const struct Caso {
        const char* percorso;
        std::optional<int> stato;
        // The default for cases that should end by themselves; "muto" gets one second instead,
        // which bounds how long that case can hold up the test.
        Durata scadenza = std::chrono::seconds(20);
    } casi[] = {
        {"feed.json", 200},       {"manca.json", 404},
        {"stato/500", 500},       {"verso-http", std::nullopt},
        {"tronco", std::nullopt}, {"muto", std::nullopt, std::chrono::seconds(1)},
    };
    for (const Caso& caso : casi) {
        const std::optional<RispostaHttp> risposta =
            http.get({.url = server.url(caso.percorso), .scadenza = caso.scadenza});
        // Reduces the response to an optional status, so that a missing response and a wrong
        // status are both caught by one comparison.
        EXPECT_EQ(risposta ? std::optional(risposta->stato) : std::nullopt, caso.stato)
            << caso.percorso;
    }
    EXPECT_EQ(http.get({.url = server.url("feed.json")})->corpo, R"({"versione":"9.9"})");
}

TEST(HttpsReale, UnoScaricamentoVaSuDiscoEDiceQuantoManca) {
    const ServerHttps& server = ServerHttps::uno();
    // 3 << 20 is 3145728 bytes, large enough for the progress callback to be expected more than
    // once.
    const std::string contenuto(3 << 20, 'z');
    scriviFile(server.cartella() / "grande.bin", contenuto);
    CartellaTemporanea cartella;
    std::vector<std::pair<std::uint64_t, std::optional<std::uint64_t>>> avanzamenti;
    HttpCurl http;
    RichiestaHttp richiesta{.url = server.url("grande.bin")};
    richiesta.avanzamento = [&](std::uint64_t ricevuti, std::optional<std::uint64_t> totale) {
        avanzamenti.emplace_back(ricevuti, totale);
    };
    EXPECT_EQ(http.scarica(richiesta, cartella / "grande.bin"), 200);
    EXPECT_EQ(leggiFile(cartella / "grande.bin"), contenuto);
    // A single call could be just the final one; at least two show that progress is reported along
    // the way. This must be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_GT(avanzamenti.size(), 1u);
    // The last report must have both numbers at 3145728: everything received, and a total that was
    // known.
    EXPECT_EQ(avanzamenti.back(),
              std::pair(std::uint64_t{3 << 20}, std::optional<std::uint64_t>(3 << 20)));
    // A body that stops early has no status to return, even though the server had begun to answer.
    EXPECT_EQ(http.scarica({.url = server.url("tronco")}, cartella / "tronco"), std::nullopt);
}

// The updater of a simulated world whose network and programs are this machine's.
class AggiornamentiHttps : public ::testing::Test {
  protected:
    // Runs after the members are built, so the simulated platform already exists and only its
    // network and process parts are replaced. The "{}" manifest is a marker: as long as it reads
    // "{}", nobody has replaced the installed tree.
    AggiornamentiHttps() {
        Piattaforma& piattaforma = mondo.mondo().piattaforma();
        piattaforma.http = std::make_unique<HttpCurl>();
        piattaforma.processi = std::make_unique<ProcessiLinux>();
        std::filesystem::create_directories(prefisso / "bin");
        scriviFile(prefisso / "rilascio.json", "{}");
    }
    // States the installation type outright instead of detecting it, so the temporary prefix
    // counts as replaceable whatever it contains.
    void configura(const std::string& chiave, const std::string& attuale = "1.9") {
        Aggiornamenti::shared().configura(
            {.api = server.url("api/versione/velarco"),
             .chiavePubblica = chiave,
             .attuale = attuale,
             .installazione = {Installazione::Tipo::sostituibile, prefisso}});
    }
    // Writes the feed as a plain file at the path that configura gives as the API address. The
    // folder api/versione must already exist, because scriviFile does not create folders and does
    // not report a failed write.
    void annuncia(const std::string& versione, const std::string& archivio) {
        scriviFile(server.cartella() / "api/versione/velarco",
                   R"({"versione":")" + versione + R"(","url":")" + server.url(archivio) + R"("})");
    }
    // A check, then the install, to the end.
    Aggiornamenti::Stato aggiorna() {
        // The install acts on what the check found, so the world is pumped once between the two
        // calls and once more before the final state is read.
        Aggiornamenti& aggiornamenti = Aggiornamenti::shared();
        aggiornamenti.controlla(true);
        mondo.pompa();
        aggiornamenti.installa();
        mondo.pompa();
        return aggiornamenti.stato();
    }

    const ServerHttps& server = ServerHttps::uno();
    CartellaTemporanea cartella;
    std::filesystem::path prefisso = cartella / "opt" / "velarco";
    MondoSimulato mondo;
    ChiaveDiProva chiave;
};

TEST_F(AggiornamentiHttps, OgniArchivioGuastoORifiutatoLasciaIlProgramma) {
    std::filesystem::create_directories(server.cartella() / "api/versione");
    configura(chiave.pubblica());
    // Adds one bad entry to an otherwise valid 2.0 release, so a refusal can only be due to that
    // entry.
    const auto con = [](VoceTar voce) {
        auto voci = alberoRilascio("2.0");
        voci.push_back(std::move(voce));
        return archivioTar(voci);
    };
    const std::string buono = archivioTar(alberoRilascio("2.0"));
    // A null `firma` means a correct signature by the test's own key, which lets the case get past
    // the signature and fail on the archive or the transfer. `percorso` is both the address
    // announced in the feed and the base of the signature's name, so "tronco" is announced as the
    // archive and signed as "tronco.minisig".
    const struct Caso {
        const char* nome;
        std::string archivio;
        std::function<std::string(const std::filesystem::path&)> firma;
        std::string messaggio;
        std::string percorso = "velarco-2.0.tar";
    } casi[] = {
        {"firma di un altro file", buono,
         [&](const auto&) {
             // Right key and right comment, but the digest is that of another file: only the match
             // between signature and archive can fail.
             const auto altro = cartella / "altro";
             scriviFile(altro, "altro");
             return chiave.firma(altro, "velarco 2.0");
         },
         firma},
        {"firma di un'altra chiave", buono,
         [](const auto& file) { return ChiaveDiProva().firma(file, "velarco 2.0"); }, firma},
        {"un byte cambiato", buono,
         [&](const auto& file) {
             // The signature is taken while the file is still good, and the file is overwritten
             // afterwards. Byte 700 is offset 188 of the second 512-byte header, inside its empty
             // link field, so the names and contents stay as they were and the signature has to
             // notice.
             const std::string testo = chiave.firma(file, "velarco 2.0");
             std::string guasto = buono;
             guasto[700] ^= 0x20;
             scriviFile(file, guasto);
             return testo;
         },
         firma},
        {"una voce con ../", con({"velarco/../../fuori", '0', "x"}), nullptr, dmg},
        {"un percorso assoluto", con({"/tmp/velarco-https-assoluto", '0', "x"}), nullptr, dmg},
        {"un collegamento che esce", con({"velarco/esce", '2', "", "../../../etc"}), nullptr, dmg},
        {"una voce di 2 GB", con({"velarco/enorme", '0', "", "", 2LL << 30}), nullptr, dmg},
        {"archivio assente", buono, nullptr, download, "stato/404"},
        {"archivio troncato", buono, nullptr, download, "tronco"},
        {"rimandato a http", buono, nullptr, download, "verso-http"},
    };
    for (const Caso& caso : casi) {
        const auto file = server.cartella() / "velarco-2.0.tar";
        // The archive must be on disk before the signature is made, since signing reads the file
        // back.
        scriviFile(file, caso.archivio);
        const std::string testoFirma =
            caso.firma ? caso.firma(file) : chiave.firma(file, "velarco 2.0");
        scriviFile(server.cartella() / (caso.percorso + ".minisig"), testoFirma);
        annuncia("2.0", caso.percorso);
        // The same updater goes through all the cases, so each check after the first also starts
        // from the error left by the previous one.
        EXPECT_EQ(aggiorna(), (Aggiornamenti::Stato{TipoStato::errore, caso.messaggio}))
            << caso.nome;
        EXPECT_EQ(leggiFile(prefisso / "rilascio.json"), "{}") << caso.nome;
        EXPECT_FALSE(std::filesystem::exists("/tmp/velarco-https-assoluto")) << caso.nome;
    }
    // The feed's own failures: a user check says it could not check.
    for (const char* feed : {"stato/404", "stato/500", "verso-http", "tronco"}) {
        // Only the check is run here, so an empty key and a default installation are enough.
        Aggiornamenti::shared().configura(
            {.api = server.url(feed), .chiavePubblica = {}, .attuale = "1.9", .installazione = {}});
        Aggiornamenti::shared().controlla(true);
        mondo.pompa();
        EXPECT_EQ(Aggiornamenti::shared().stato().tipo, TipoStato::errore) << feed;
    }
}

// A program of `versione` that prints it when asked and otherwise notes its start in `aperture`.
void programma(const std::filesystem::path& albero, const std::string& versione,
               const std::filesystem::path& aperture) {
    // The --version branch answers without touching `aperture`, so asking for the version is not
    // mistaken for a start. The tree also carries the swap helper at the place the script expects
    // it. copy_file throws if the target exists, so this can be called only once for each tree.
    std::filesystem::create_directories(albero / "bin");
    // The path of `aperture` ends up inside shell text, so it has to be quoted as a single word.
    scriviFile(albero / "bin/velarco", "#!/bin/sh\nif [ \"$1\" = --version ]; then echo velarco " +
                                           versione + "; else echo " + versione + " >> " +
                                           Sostituzione::citato(aperture.string()) + "; fi\n");
    std::filesystem::permissions(albero / "bin/velarco", std::filesystem::perms(0755));
    std::filesystem::copy_file(VELARCO_SCAMBIA, albero / Sostituzione::scambia);
}

TEST_F(AggiornamentiHttps, UnaReleaseDelloScriptSiInstallaESiRiapre) {
    // The release as scripts/rilascio makes it, with a key made for this test.
    ProcessiLinux processi;
    const auto chiaveSegreta = cartella / "prova.key";
    const auto chiavePubblica = cartella / "prova.pub";
    // -W makes a key without a password, so nothing stops to ask for one when the release script
    // signs.
    ASSERT_EQ(processi
                  .esegui("/usr/bin/minisign",
                          {"-G", "-W", "-p", chiavePubblica.string(), "-s", chiaveSegreta.string()})
                  .stato,
              0);
    const auto aperture = cartella / "aperture";
    programma(cartella / "nuovo", VELARCO_VERSIONE, aperture);
    const EsitoProcesso rilascio = processi.esegui(
        RILASCIO, {"--chiave", chiaveSegreta.string(), "--uscita", server.cartella().string(),
                   "--albero", (cartella / "nuovo").string()});
    ASSERT_EQ(rilascio.stato, 0) << rilascio.uscita;
    // The first line the script prints is taken as the archive's path; later lines are ignored.
    const std::filesystem::path archivio = rilascio.uscita.substr(0, rilascio.uscita.find('\n'));
    const std::string pubblica = leggiFile(chiavePubblica).value_or("");
    // The key is the file's second line: 2 bytes of algorithm, 8 of identifier and 32 of key make
    // 42 bytes, which are 56 base64 characters. If the file could not be read, npos + 1 wraps to 0
    // and the result is an empty string, which the next check then has to judge.
    const std::string riga = pubblica.substr(pubblica.find('\n') + 1, 56);
    EXPECT_TRUE(FirmaMinisign::identificativo(riga));

    // The installed program says 0.0.1, the same version given to configura below, so the
    // announced release counts as newer.
    programma(prefisso, "0.0.1", aperture);
    std::filesystem::create_directories(server.cartella() / "api/versione");
    annuncia(VELARCO_VERSIONE, archivio.filename().string());
    configura(riga, "0.0.1");
    // The app side runs in a process of its own, which ends once the script has taken over;
    // the script waits for that end, swaps the trees and reopens the program.
    const pid_t app = ::fork();
    // The child leaves through _exit on both paths, which runs no destructors or exit handlers, so
    // it cleans up nothing that the parent still uses. Status 0 comes only from the updater's own
    // exit hook; if aggiorna returns, no handover took place and the status is 1.
    if (app == 0) {
        Aggiornamenti::shared().impostaUscita([] { ::_exit(0); });
        aggiorna();
        ::_exit(1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(app, &stato, 0), app);
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "the app did not hand over";
    // The script's last steps: the reopened program notes its start, the working folder goes.
    const auto limite = Istante::now() + std::chrono::seconds(30);
    // Both conditions are needed: the trailing newline shows the note is complete, and the empty
    // folder shows the script has finished tidying up. Running out of time is not an error here;
    // the checks below then report what is missing.
    std::optional<std::string> aperto;
    while (!((aperto = leggiFile(aperture)) && aperto->ends_with('\n') &&
             std::filesystem::is_empty(mondo.computer->temporanea())) &&
           Istante::now() < limite) {
        std::this_thread::yield();
    }
    // Compares the whole file, so a second start, which would add a second line, fails as well.
    EXPECT_EQ(aperto, std::string(VELARCO_VERSIONE) + "\n");
    EXPECT_EQ(processi.esegui((prefisso / "bin/velarco").string(), {"--version"}).uscita,
              std::string("velarco ") + VELARCO_VERSIONE + "\n");
    // The prefix began with a manifest of "{}", so finding the version in it shows that the whole
    // tree was replaced and not just the program.
    const std::optional<std::string> manifesto = leggiFile(prefisso / "rilascio.json");
    EXPECT_NE(manifesto.value_or("").find(VELARCO_VERSIONE), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(prefisso.string() + ".scambio"));
    for (const auto& voce : std::filesystem::directory_iterator(mondo.computer->temporanea())) {
        ADD_FAILURE() << "left behind: " << voce.path();
    }
}

}  // namespace
}  // namespace velarco
