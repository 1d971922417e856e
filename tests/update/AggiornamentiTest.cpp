/*
 * Takes the updater from the announcement to the start of the replacing script, against a
 * simulated computer. The fixture sets up the shared Aggiornamenti object as version 1.9 in a
 * temporary prefix, and its helpers plant the HTTP answers and programs that the updater then
 * meets. Network work runs on a background queue and reports to the main one, so a call shows only
 * the first state and pompa() brings the outcome. Where order or timing matters, the tests step
 * the queues or the clock by hand.
 */
#include "update/Aggiornamenti.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"
#include "RilascioDiProva.h"
#include "base/File.h"
#include "update/FirmaMinisign.h"

namespace velarco {

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// Aggiornamenti; inside the unnamed namespace below it would not be found and failures would print
// raw bytes.
void PrintTo(const Aggiornamenti::Stato& stato, std::ostream* uscita) {
    *uscita << static_cast<int>(stato.tipo) << " \"" << stato.testo << "\"";
}

namespace {

using Tipo = Aggiornamenti::Stato::Tipo;

const std::string feed = "https://aggiornamenti.example/api/versione/velarco";
const std::string indirizzo = "https://aggiornamenti.example/velarco-2.0-linux-x86_64.tar.xz";
const std::string connessione =
    "Impossibile controllare gli aggiornamenti: verifica la connessione.";

class AggiornamentiTest : public ::testing::Test {
  protected:
    // Prepares an installed copy that can be replaced, with the public half of the test key as the
    // one to verify against. Tests that need another kind of installation reconfigure it later.
    AggiornamentiTest() {
        std::filesystem::create_directories(prefisso / "bin");
        scriviFile(prefisso / "rilascio.json", "{}");
        aggiornamenti().configura({.api = feed,
                                   .chiavePubblica = chiave.pubblica(),
                                   .attuale = "1.9",
                                   .installazione = {Installazione::Tipo::sostituibile, prefisso}});
        // A request to quit is only counted, so the test process survives a finished installation.
        aggiornamenti().impostaUscita([this] { ++uscite; });
        // The shell reports success without running anything: tests can see which script was
        // started, but nothing is replaced.
        mondo.computer->installaProgramma("/bin/sh",
                                          {[](const auto&) { return EsitoProcesso{0}; }});
    }

    static Aggiornamenti& aggiornamenti() { return Aggiornamenti::shared(); }

    // Sets the answer for one address and replaces an earlier one. An empty optional stands for no
    // answer at all, unlike a response with an error status.
    void rispondi(const std::string& url, std::optional<RispostaHttp> risposta) {
        mondo.computer->modifica(
            [&](ComputerSimulato::Stato& s) { s.risposteHttp[url] = {std::move(risposta)}; });
    }
    void annuncia(const std::string& versione, const std::string& url = indirizzo) {
        // The "note" member is not among those the checks below require, and it holds numbers; an
        // announcement that carries it must still be accepted.
        rispondi(feed, RispostaHttp{200, R"({"versione":")" + versione + R"(","url":")" + url +
                                             R"(","note":[1,2]})"});
    }
    // The archive of a release of `versione` at `indirizzo`, signed by the test key.
    void pubblica(const std::string& versione, const std::string& commento) {
        const std::string tar = archivioTar(alberoRilascio(versione));
        const auto file = cartella.percorso() / "archivio.tar";
        // Written to disk first because the key signs a file; the very same bytes are then served,
        // so the signature matches what is downloaded.
        scriviFile(file, tar);
        rispondi(indirizzo, RispostaHttp{200, tar});
        rispondi(indirizzo + ".minisig", RispostaHttp{200, chiave.firma(file, commento)});
    }
    // The new program says the version it was built as.
    void versioneDelNuovo(const std::string& versione) {
        // The updater runs the new program through timeout, so faking timeout is enough to choose
        // the version it reports.
        mondo.computer->installaProgramma("/usr/bin/timeout", {[versione](const auto&) {
                                              return EsitoProcesso{0, "velarco " + versione + "\n"};
                                          }});
    }
    void controlla(bool manuale) {
        aggiornamenti().controlla(manuale);
        mondo.pompa();
    }
    std::vector<std::vector<std::string>> avvii(const std::string& programma) const {
        return mondo.computer->argomentiDi(programma);
    }

    // Declared before prefisso, whose initializer uses its path; members are initialized in this
    // order.
    CartellaTemporanea cartella;
    std::filesystem::path prefisso = cartella.percorso() / "prefisso";
    MondoSimulato mondo;
    ChiaveDiProva chiave;
    int uscite = 0;
};

TEST_F(AggiornamentiTest, IlConfrontoDelleVersioniLeggeNumeriDecimaliPuntati) {
    // Parts are compared as whole numbers, so 1.10 is newer than 1.9 because 10 > 9. Missing parts
    // count as zero, which makes 1.2 and 1.2.0 equal in both directions. A part that is not a
    // number counts as zero too, an empty one is skipped (1..3 reads as 1.3), and a number too
    // long to hold does not make a version newer.
    const struct {
        const char* a;
        const char* b;
        bool piuNuova;
    } casi[] = {
        {"1.10", "1.9", true},
        {"1.9", "1.10", false},
        {"1.2.0", "1.2", false},
        {"1.2", "1.2.0", false},
        {"2.0", "2", false},
        {"1.2.1", "1.2", true},
        {"1.x", "1.0", false},
        {"1.1", "1.x", true},
        {"1..3", "1.2", true},
        {"", "0", false},
        {"3", "2.99.99", true},
        {"1.-1", "1.0", false},
        {"99999999999999999999999", "1", false},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(Aggiornamenti::piuNuova(caso.a, caso.b), caso.piuNuova)
            << caso.a << " vs " << caso.b;
    }
}

TEST_F(AggiornamentiTest, IlControlloAccettaSoloUnAnnuncioHttpsCompleto) {
    // Each case pairs an answer from the server with the state a check by the user must end in.
    // Whatever is wrong, from a missing host to a numeric version or a complete announcement under
    // status 500, ends in the same connection message.
    const struct Caso {
        const char* nome;
        std::optional<RispostaHttp> risposta;
        Aggiornamenti::Stato manuale;
    } casi[] = {
        {"più nuova",
         RispostaHttp{200, R"({"versione":"1.10","url":")" + indirizzo + R"("})"},
         {Tipo::disponibile, "1.10"}},
        {"la stessa",
         RispostaHttp{200, R"({"versione":"1.9.0","url":")" + indirizzo + R"("})"},
         {Tipo::aggiornata}},
        {"url http",
         RispostaHttp{200, R"({"versione":"2.0","url":"http://x.example/a.tar.xz"})"},
         {Tipo::errore, connessione}},
        {"url relativo",
         RispostaHttp{200, R"({"versione":"2.0","url":"/a.tar.xz"})"},
         {Tipo::errore, connessione}},
        {"url senza host",
         RispostaHttp{200, R"({"versione":"2.0","url":"https:///a"})"},
         {Tipo::errore, connessione}},
        {"versione numerica",
         RispostaHttp{200, R"({"versione":2,"url":")" + indirizzo + R"("})"},
         {Tipo::errore, connessione}},
        {"senza url", RispostaHttp{200, R"({"versione":"2.0"})"}, {Tipo::errore, connessione}},
        {"un array", RispostaHttp{200, R"([{"versione":"2.0"}])"}, {Tipo::errore, connessione}},
        {"non JSON", RispostaHttp{200, "<html>"}, {Tipo::errore, connessione}},
        {"stato 500",
         RispostaHttp{500, R"({"versione":"2.0","url":")" + indirizzo + R"("})"},
         {Tipo::errore, connessione}},
        {"nessuna risposta", std::nullopt, {Tipo::errore, connessione}},
    };
    for (const Caso& caso : casi) {
        // Replaces the answer of the case before; the state also carries over, and the user's
        // check has to overwrite it.
        rispondi(feed, caso.risposta);
        controlla(true);
        EXPECT_EQ(aggiornamenti().stato(), caso.manuale) << caso.nome;
        // A periodic check says nothing of its failures.
        const Aggiornamenti::Stato prima = aggiornamenti().stato();
        // The same answer is served again: a success leads to the same state, and a failure has to
        // leave the user's result standing.
        controlla(false);
        EXPECT_EQ(aggiornamenti().stato(), prima) << caso.nome;
    }
    // The last request is that of a periodic check. It bypasses caches, gives up after 20 seconds
    // and names the installed version in its User-Agent.
    const auto richiesta = mondo.computer->leggi(
        [](const ComputerSimulato::Stato& s) { return s.richiesteHttp.back(); });
    EXPECT_EQ(richiesta.url, feed);
    EXPECT_TRUE(richiesta.senzaCache);
    EXPECT_EQ(richiesta.scadenza, std::chrono::seconds(20));
    EXPECT_EQ(richiesta.intestazioni,
              (std::vector<std::pair<std::string, std::string>>{{"User-Agent", "Velarco/1.9"}}));
}

TEST_F(AggiornamentiTest, UnControlloPeriodicoFallitoDuranteQuelloDellUtenteLoAzzera) {
    rispondi(feed, std::nullopt);
    // The periodic check is started first, so it is the first in the background queue; the user's
    // check then sets the state to controllo.
    aggiornamenti().controlla(false);
    aggiornamenti().controlla(true);
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::controllo);
    // One background step and then the main queue, instead of pompa(), so that the outcome of the
    // periodic check is seen by itself: its failure clears the state that the user's check had
    // set.
    mondo.code().sfondo().passo();
    mondo.code().principale().pompa();
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::nessuno);
}

TEST_F(AggiornamentiTest, IlControlloPeriodicoUsaUnSoloTimerTraUnGiroELAltro) {
    annuncia("1.9");
    // Other parts of the world may have timers of their own, so only the difference from this
    // count is checked.
    const std::size_t altri = mondo.orologio().programmate();
    aggiornamenti().avvia();
    // Starting twice must not leave two timers, or each round would send two requests.
    aggiornamenti().avvia();
    const auto richieste = [this] {
        mondo.pompa();
        return mondo.computer->leggi(
            [](const ComputerSimulato::Stato& s) { return s.richiesteHttp.size(); });
    };
    EXPECT_EQ(mondo.orologio().programmate(), altri + 1);
    // The first check comes 20 seconds after the start: none at 19, one at 20.
    mondo.orologio().avanza(std::chrono::seconds(19));
    EXPECT_EQ(richieste(), 0u);
    mondo.orologio().avanza(std::chrono::seconds(1));
    EXPECT_EQ(richieste(), 1u);
    EXPECT_EQ(mondo.orologio().programmate(), altri + 1);
    // The next round is counted from the check just made, not from the start.
    EXPECT_EQ(mondo.orologio().prossimo(), mondo.adesso() + std::chrono::hours(12));
    mondo.orologio().avanza(std::chrono::hours(12) - std::chrono::seconds(1));
    EXPECT_EQ(richieste(), 1u);
    mondo.orologio().avanza(std::chrono::seconds(1));
    EXPECT_EQ(richieste(), 2u);
    // A periodic check stays silent about failures only; a good answer does change the state, here
    // to up to date, since 1.9 is announced and installed.
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::aggiornata);
}

TEST_F(AggiornamentiTest, LeDodiciOreContanoAncheIlSonno) {
    annuncia("1.9");
    const auto richieste = [this] {
        mondo.pompa();
        return mondo.computer->leggi(
            [](const ComputerSimulato::Stato& s) { return s.richiesteHttp.size(); });
    };
    aggiornamenti().avvia();
    mondo.orologio().avanza(std::chrono::seconds(20));
    ASSERT_EQ(richieste(), 1u);
    // Each row gives the time awake, the time asleep and the total of requests after waking. In
    // the first, 2 h + 11 h = 13 h goes past the twelve; in the second, 1 h + 3 h = 4 h does not,
    // so the total stays at 2.
    const struct {
        Durata sveglio;
        Durata dorme;
        std::size_t dopoIlRisveglio;
    } sonni[] = {
        // Asleep past the due time: the check runs on waking.
        {std::chrono::hours(2), std::chrono::hours(11), 2},
        // Not yet due on waking: it comes when the hours awake and asleep make twelve.
        {std::chrono::hours(1), std::chrono::hours(3), 2},
    };
    for (const auto& sonno : sonni) {
        mondo.orologio().avanza(sonno.sveglio);
        mondo.computer->dormiSistema();
        // The clock moves between the two system events, so that on waking the time asleep has
        // already passed.
        mondo.orologio().dormi(sonno.dorme);
        mondo.computer->svegliaSistema();
        EXPECT_EQ(richieste(), sonno.dopoIlRisveglio);
    }
    // 1 h + 3 h after the check on waking: 8 h to go.
    mondo.orologio().avanza(std::chrono::hours(8) - std::chrono::seconds(1));
    EXPECT_EQ(richieste(), 2u);
    mondo.orologio().avanza(std::chrono::seconds(1));
    EXPECT_EQ(richieste(), 3u);
    EXPECT_EQ(mondo.orologio().prossimo(), mondo.adesso() + std::chrono::hours(12));
}

TEST_F(AggiornamentiTest, UnaReleaseFirmataSiInstallaConLoScriptDopoLUscita) {
    // The three parts of a good release: the announcement, the signed archive and a new program
    // that reports the announced version. The failure test further down spoils one of them at a
    // time.
    annuncia("2.0");
    pubblica("2.0", FirmaMinisign::commentoDi("2.0"));
    versioneDelNuovo("2.0");
    controlla(true);
    aggiornamenti().installa();
    // installa() only starts the work, so before the queues run the state is still the download.
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::scaricamento);
    EXPECT_TRUE(aggiornamenti().occupato());
    // A check while busy is refused.
    aggiornamenti().controlla(true);
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::scaricamento);
    mondo.pompa();
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::installazione);
    // Exactly one request to quit, made once the script has been handed to the shell.
    EXPECT_EQ(uscite, 1);
    const auto avanzamento = aggiornamenti().avanzamento();
    EXPECT_EQ(avanzamento.totale, avanzamento.ricevuti);
    EXPECT_GT(avanzamento.ricevuti, 0u);
    ASSERT_EQ(avvii("/bin/sh").size(), 1u);
    // The script's path is the first argument given to the shell, and its folder is the update's
    // working folder.
    const std::filesystem::path script = avvii("/bin/sh")[0].at(0);
    EXPECT_EQ(script.filename(), "installa.sh");
    EXPECT_TRUE(script.parent_path().filename().string().starts_with("Velarco-aggiornamento-"));
    const std::optional<std::string> testo = leggiFile(script);
    ASSERT_TRUE(testo);
    // The prefix stands in single quotes in the script, so that the shell takes a path with spaces
    // as one word.
    EXPECT_NE(testo->find("'" + prefisso.string() + "'"), std::string::npos);
    EXPECT_EQ(avvii("/usr/bin/timeout")[0].at(3), "--version");
    // After a success the working folder stays, because the script is started from it. The
    // simulated shell never runs the script, so the test removes the folder itself.
    std::filesystem::remove_all(script.parent_path());
}

// A network whose download reports every 10 ms of the world's clock for a second, then fails.
class HttpAPassi final : public Http {
  public:
    explicit HttpAPassi(Orologio& orologio) : orologio_(orologio) {}
    // Nothing can be fetched from this network, so the announcement has to be read before it is
    // put in place.
    std::optional<RispostaHttp> get(const RichiestaHttp&) override { return std::nullopt; }
    std::optional<int> scarica(const RichiestaHttp& richiesta,
                               const std::filesystem::path&) override {
        for (std::uint64_t i = 1; i <= 100; ++i) {
            // Waits on the world's clock, not in real time: 100 steps of 10 ms make one simulated
            // second, and step i reports i * 1000 bytes of 100,000.
            orologio_.attendi(std::chrono::milliseconds(10));
            richiesta.avanzamento(i * 1000, 100'000);
        }
        return std::nullopt;
    }

  private:
    Orologio& orologio_;
};

TEST_F(AggiornamentiTest, LAvanzamentoSiVedeAlPiuQuattroVolteAlSecondo) {
    annuncia("2.0");
    controlla(true);
    // Swapped in after the check, since this network would leave the announcement unanswered and
    // there would be no update to install.
    mondo.mondo().piattaforma().http = std::make_unique<HttpAPassi>(mondo.orologio());
    aggiornamenti().installa();
    // Only the background job runs here, so its posts pile up in the main queue and can be
    // counted.
    ASSERT_TRUE(mondo.code().sfondo().passo());
    // Every 250 ms, and the last: the failure's own post comes after them.
    EXPECT_EQ(mondo.code().principale().inAttesa(), 4u + 1u);
    // Delivers the first post alone. It was made at 250 ms, after 25 steps, so it holds 25 * 1000
    // = 25,000 bytes.
    mondo.code().principale().passo();
    EXPECT_EQ(aggiornamenti().avanzamento().ricevuti, 25'000u);
    EXPECT_EQ(aggiornamenti().avanzamento().totale, 100'000u);
}

TEST_F(AggiornamentiTest, UnInstallazioneFallitaLasciaIlProgrammaEDiceIlPerche) {
    const std::string download = "Download non riuscito: riprova più tardi.";
    const std::string dmg = "Il file scaricato non è un aggiornamento valido di Velarco.";
    const std::string firma = "La firma dell'aggiornamento non è valida: installazione annullata.";
    // Each case starts from a complete, valid release and prepara() then spoils one part of it, so
    // the message can be traced to that part.
    const struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string messaggio;
    } casi[] = {
        {"archivio di un'altra versione",
         [&] { pubblica("2.1", FirmaMinisign::commentoDi("2.0")); }, dmg},
        {"firmato per un'altra versione",
         [&] { pubblica("2.0", FirmaMinisign::commentoDi("2.1")); }, firma},
        {"archivio assente",
         [&] {
             rispondi(indirizzo, RispostaHttp{404, "no"});
         },
         download},
        {"firma assente", [&] { rispondi(indirizzo + ".minisig", std::nullopt); }, download},
        {"il nuovo non parte",
         [&] {
             // 124 is the status with which timeout reports that the time ran out, so this stands
             // for a new program that hangs.
             mondo.computer->installaProgramma("/usr/bin/timeout",
                                               {[](const auto&) { return EsitoProcesso{124}; }});
         },
         firma},
    };
    for (const Caso& caso : casi) {
        // All three parts are set again in each round, because the case before left one of them
        // spoiled.
        annuncia("2.0");
        pubblica("2.0", FirmaMinisign::commentoDi("2.0"));
        versioneDelNuovo("2.0");
        caso.prepara();
        controlla(true);
        aggiornamenti().installa();
        mondo.pompa();
        EXPECT_EQ(aggiornamenti().stato(), (Aggiornamenti::Stato{Tipo::errore, caso.messaggio}))
            << caso.nome;
        // A failed installation must never ask the program to quit; the count covers all the cases
        // so far.
        EXPECT_EQ(uscite, 0) << caso.nome;
    }
    // None of the cases got as far as starting the script, so the installed copy was not touched.
    EXPECT_TRUE(avvii("/bin/sh").empty());
    // Every working folder went with its failure.
    EXPECT_TRUE(std::filesystem::is_empty(mondo.computer->temporanea()));
}

TEST_F(AggiornamentiTest, AggiornaSubitoControllaEInstallaSenzaChiedere) {
    annuncia("2.0");
    pubblica("2.0", FirmaMinisign::commentoDi("2.0"));
    versioneDelNuovo("2.0");
    aggiornamenti().aggiornaSubito();
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::controllo);
    // One round of pumping carries the request through check, download and installation, with no
    // further call in between.
    mondo.pompa();
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::installazione);
    EXPECT_EQ(uscite, 1);
    // No alert was raised: this path skips the question that proponi() asks.
    EXPECT_TRUE(
        mondo.computer->leggi([](const ComputerSimulato::Stato& s) { return s.avvisi.empty(); }));
    std::filesystem::remove_all(std::filesystem::path(avvii("/bin/sh").at(0).at(0)).parent_path());
}

TEST_F(AggiornamentiTest, LaPropostaChiedeEInstallaSoloSeLUtenteAccetta) {
    annuncia("2.0");
    controlla(true);
    // The answers are indexes of the alert's buttons, used in turn: 1 is "Annulla" for the first
    // proposal, 0 is "Aggiorna" for the second.
    mondo.computer->modifica([](ComputerSimulato::Stato& s) { s.risposteAvvisi = {1, 0}; });
    aggiornamenti().proponi();
    mondo.pompa();
    EXPECT_EQ(aggiornamenti().stato(), (Aggiornamenti::Stato{Tipo::disponibile, "2.0"}));
    aggiornamenti().proponi();
    mondo.pompa();
    // No archive was published in this test, so the accepted update fails to download; the error
    // shows that the installation was really started, while the refusal left the state as it was.
    EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::errore);
    const auto avvisi =
        mondo.computer->leggi([](const ComputerSimulato::Stato& s) { return s.avvisi; });
    ASSERT_EQ(avvisi.size(), 2u);
    EXPECT_EQ(avvisi[0].messaggio, "Aggiornare Velarco alla versione 2.0?");
    EXPECT_EQ(avvisi[0].dettaglio,
              "Versione installata: 1.9. L'app si chiude, si aggiorna e si riapre da sola.");
    EXPECT_EQ(avvisi[0].pulsanti, (std::vector<std::string>{"Aggiorna", "Annulla"}));
}

TEST_F(AggiornamentiTest, UnaCopiaCheNonSiSostituisceSoloInforma) {
    for (const auto tipo : {Installazione::Tipo::gestorePacchetti, Installazione::Tipo::sviluppo}) {
        // This is a copy, so changing the type has no effect until configura() hands it back.
        auto configurazione = aggiornamenti().configurazione();
        configurazione.installazione.tipo = tipo;
        aggiornamenti().configura(configurazione);
        annuncia("2.0");
        controlla(true);
        // The check still finds and names the new version for a copy that cannot be replaced.
        EXPECT_EQ(aggiornamenti().nuova(), "2.0");
        aggiornamenti().proponi();
        aggiornamenti().installa();
        mondo.pompa();
        // Neither the proposal nor the direct call moves the state on: no question is asked and no
        // download begins.
        EXPECT_EQ(aggiornamenti().stato().tipo, Tipo::disponibile);
    }
    EXPECT_TRUE(
        mondo.computer->leggi([](const ComputerSimulato::Stato& s) { return s.avvisi.empty(); }));
}

}  // namespace
}  // namespace velarco
