/*
 * Checks MondoScenario, which turns a parsed scenario into a simulated computer, monitor, home
 * folder and settings, and installs the result as the current Mondo. The tests hand it a virtual
 * clock and hand-pumped queues, so scheduled events and update steps run when a test advances or
 * pumps them. They then look at the simulated state, the real disk or the bus log. A world's
 * lifetime matters: several tests end it with an inner scope, because its destructor uninstalls it
 * and decides what becomes of its folder.
 */
#include "scenari/MondoScenario.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../base/CartellaTemporanea.h"
#include "ScenariDiProva.h"
#include "base/CodeManuali.h"
#include "base/File.h"
#include "base/OrologioVirtuale.h"
#include "platform/Piattaforma.h"
#include "scenari/StatoMondo.h"
#include "update/Aggiornamenti.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

// On failure this records the reason in errore but still returns the null pointer, since EXPECT
// does not stop the test. Callers therefore need their own ASSERT_TRUE before they dereference it.
std::unique_ptr<MondoScenario> mondoDi(const Scenario& scenario, bool conserva = false) {
    auto orologio = std::make_unique<OrologioVirtuale>();
    // The queues refer to the clock, so the clock is built first. Moving the unique_ptr later
    // changes its owner, not the clock's address, so the reference stays good.
    auto code = std::make_unique<CodeManuali>(*orologio);
    std::string errore;
    std::unique_ptr<MondoScenario> mondo =
        MondoScenario::crea(scenario, {std::move(orologio), std::move(code), conserva}, errore);
    EXPECT_TRUE(mondo) << errore;
    return mondo;
}

TEST(MondoScenario, BuildsTheMachineTheScenarioDescribes) {
    const Scenario s = scenarioDi(R"({
        "monitor": {"computerAccesi": ["DisplayPort"], "orientamento": 2,
                    "valori": {"luminosita": 33}, "guasti": {"nak": 1}},
        "display": {"laptop": false, "studioDisplay": true},
        "app": [{"nome": "Safari", "bundle": "com.apple.Safari",
                 "finestre": [{"titolo": "Apple", "x": 5, "y": 6}]}],
        "primoPiano": "Safari",
        "file": {"Library/a.txt": "ciao"},
        "impostazioni": {"interval": 0.5}
    })");
    std::unique_ptr<MondoScenario> mondo = mondoDi(s);
    ASSERT_TRUE(mondo);
    ASSERT_TRUE(Mondo::installato());
    // Comparing addresses shows that the installed world is this very one, not an equal copy.
    EXPECT_EQ(&Mondo::corrente(), &mondo->mondo());

    EXPECT_EQ(leggiFile(mondo->home() / "Library/a.txt"), "ciao");
    EXPECT_EQ(mondo->mondo().impostazioni().decimale("interval"), 0.5);
    EXPECT_EQ(mondo->mondo().piattaforma().cartelle->home(), mondo->home());

    // The lambda returns the ids and the front process by value, so the checks below work on a
    // snapshot rather than on state still held by the simulated computer.
    const auto [display, davanti] = mondo->computer().leggi([](const Stato& st) {
        std::vector<IdDisplay> ids;
        for (const auto& d : st.display) ids.push_back(d.info.id);
        return std::pair(ids, st.pila.front());
    });
    EXPECT_EQ(display, (std::vector<IdDisplay>{2, 3}));  // the ASUS, then the Studio Display
    // An app can be looked up by bundle or by name. Both must lead to the process at the front of
    // the stack, which "primoPiano" put there; an app not in the scenario gives nullopt.
    EXPECT_EQ(mondo->pid("com.apple.Safari"), davanti);
    EXPECT_EQ(mondo->pid("Safari"), davanti);
    EXPECT_EQ(mondo->pid("Mail"), std::nullopt);

    MonitorSimulato& monitor = *mondo->monitor();
    EXPECT_TRUE(monitor.computerAcceso(0x1A));  // the Mac's own input
    EXPECT_TRUE(monitor.computerAcceso(0x0F));
    EXPECT_FALSE(monitor.computerAcceso(0x11));
    EXPECT_EQ(monitor.orientamento(), 2);
    // Control 0x10 is the "luminosita" that the scenario sets to 33.
    EXPECT_EQ(monitor.valore(0x10), 33);
    // The faults are on: the bus refuses a write.
    const std::uint8_t richiesta[] = {0x82, 0x01, 0x10, 0xAC};
    // The request is well formed, so its refusal is not down to a bad frame. 0x82 is 0x80 plus a
    // length of 2, and the last byte is the DDC/CI checksum: 0x6E ^ 0x51 ^ 0x82 ^ 0x01 ^ 0x10 =
    // 0xAC.
    EXPECT_FALSE(monitor.scrivi(0x1A, MonitorSimulato::chipDdc, 0x51, richiesta));
}

TEST(MondoScenario, PlugsAndUnplugsOnlyWhatCanBe) {
    std::unique_ptr<MondoScenario> mondo = mondoDi(scenarioDi("{}"));
    ASSERT_TRUE(mondo);
    using Quale = MondoScenario::QualeDisplay;
    // The order of these calls matters, as each result depends on the state left by the one
    // before. An empty scenario starts with the monitor attached and the Studio Display absent, so
    // plugging the first or unplugging the second changes nothing and returns false.
    EXPECT_FALSE(mondo->collega(Quale::monitor));
    EXPECT_FALSE(mondo->scollega(Quale::studioDisplay));
    EXPECT_TRUE(mondo->scollega(Quale::monitor));
    EXPECT_FALSE(mondo->scollega(Quale::monitor));
    EXPECT_TRUE(mondo->collega(Quale::monitor));
    EXPECT_TRUE(mondo->collega(Quale::studioDisplay));

    // A null "monitor" means there is none to simulate, which differs from one that is merely
    // unplugged: monitor() is null and collega cannot bring it back.
    std::unique_ptr<MondoScenario> senza = mondoDi(scenarioDi(R"({"monitor": null})"));
    ASSERT_TRUE(senza);
    EXPECT_EQ(senza->monitor(), nullptr);
    EXPECT_FALSE(senza->collega(Quale::monitor));
}

TEST(MondoScenario, DisplayWidgetCenterIsInstalledUnlessTheScenarioSaysNot) {
    for (const bool installato : {true, false}) {
        std::unique_ptr<MondoScenario> mondo = mondoDi(scenarioDi(
            std::string(R"({"displayWidgetCenter": )") + (installato ? "true" : "false") + "}"));
        ASSERT_TRUE(mondo);
        const std::filesystem::path risorse =
            mondo->computer().sistema(ComputerSimulato::risorseDisplayWidget);
        EXPECT_EQ(std::filesystem::exists(risorse / "ASUS_Display_DCIP3.icm"), installato);
        EXPECT_EQ(std::filesystem::exists(risorse / "ASUS_Display_DisplayP3.icm"), installato);
    }
}

TEST(MondoScenario, TheFolderGoesAtTheEndUnlessKept) {
    std::filesystem::path cartella;
    {
        std::unique_ptr<MondoScenario> mondo = mondoDi(scenarioDi("{}"));
        ASSERT_TRUE(mondo);
        // The path is copied out because the world is gone by the time the disk is checked.
        cartella = mondo->cartella();
        EXPECT_TRUE(std::filesystem::is_directory(mondo->home()));
    }
    EXPECT_FALSE(std::filesystem::exists(cartella));
    EXPECT_FALSE(Mondo::installato());
    {
        std::unique_ptr<MondoScenario> mondo = mondoDi(scenarioDi("{}"), /*conserva=*/true);
        ASSERT_TRUE(mondo);
        cartella = mondo->cartella();
    }
    EXPECT_TRUE(std::filesystem::exists(cartella / "home"));
    // A kept folder outlives its world, so the test has to delete it.
    std::filesystem::remove_all(cartella);
}

TEST(MondoScenario, AFolderOnDemandIsMadeByTheFirstFileWrittenAndStillRemoved) {
    std::filesystem::path cartella;
    {
        // DisplayWidget Center is left out because its colour profiles are real files, and this
        // test needs a world that starts with nothing on disk.
        Scenario scenario = scenarioDi(R"({"displayWidgetCenter": false})");
        auto orologio = std::make_unique<OrologioVirtuale>();
        auto code = std::make_unique<CodeManuali>(*orologio);
        std::string errore;
        std::unique_ptr<MondoScenario> mondo = MondoScenario::crea(
            scenario,
            {.orologio = std::move(orologio), .code = std::move(code), .cartellaAlBisogno = true},
            errore);
        ASSERT_TRUE(mondo) << errore;
        cartella = mondo->cartella();
        EXPECT_FALSE(std::filesystem::exists(cartella));
        // Neither the world's folder nor .config exists yet, so this single write depends on the
        // missing parents being created.
        ASSERT_TRUE(scriviAtomico(mondo->home() / ".config/prova.txt", "scritto"));
        EXPECT_EQ(leggiFile(mondo->home() / ".config/prova.txt"), "scritto");
    }
    EXPECT_FALSE(std::filesystem::exists(cartella));
}

// Someone who planted a link where the next folder on demand would go gets nothing written
// through it, and keeps it.
TEST(MondoScenario, AFolderOnDemandNeverUsesANameSomeoneElseTook) {
    const auto crea = [] {
        auto orologio = std::make_unique<OrologioVirtuale>();
        auto code = std::make_unique<CodeManuali>(*orologio);
        std::string errore;
        return MondoScenario::crea(
            scenarioDi(R"({"displayWidgetCenter": false})"),
            {.orologio = std::move(orologio), .code = std::move(code), .cartellaAlBisogno = true},
            errore);
    };
    // This world dies at the end of the statement without having written a file, so only its name
    // is left.
    std::string nome = crea()->cartella().string();
    const std::size_t trattino = nome.rfind('-');
    // Works out the next name by adding one to the number after the last hyphen: a name ending in
    // "-7" becomes one ending in "-8". It relies on folder names ending that way.
    nome = nome.substr(0, trattino + 1) + std::to_string(std::stoi(nome.substr(trattino + 1)) + 1);
    CartellaTemporanea altrui;
    std::filesystem::create_directory_symlink(altrui.percorso(), nome);
    {
        const std::unique_ptr<MondoScenario> mondo = crea();
        ASSERT_TRUE(mondo);
        EXPECT_NE(mondo->cartella(), std::filesystem::path(nome));
        ASSERT_TRUE(scriviAtomico(mondo->home() / "prova.txt", "scritto"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(altrui.percorso()));
    // is_symlink looks at the link itself, so this also shows that the world's cleanup did not
    // delete it.
    EXPECT_TRUE(std::filesystem::is_symlink(nome));
    // Removes the link, not the folder it points to.
    std::filesystem::remove(nome);
}

TEST(MondoScenario, TheTimelineIsScheduledOnTheWorldsClockFromItsPresent) {
    const Scenario s = scenarioDi(R"({"cronologia": [
        {"t": 1, "evento": "checkpoint", "nome": "uno"},
        {"t": 2, "evento": "menu", "voce": "Esci"}
    ]})");
    // Starting at 10 s tells scenario time from clock time: the event at t = 1 must fire at 11 s,
    // not at 1 s.
    auto orologio = std::make_unique<OrologioVirtuale>(Durata{10s});
    OrologioVirtuale& tempo = *orologio;
    auto code = std::make_unique<CodeManuali>(tempo);
    std::string errore;
    std::unique_ptr<MondoScenario> mondo =
        MondoScenario::crea(s, {std::move(orologio), std::move(code), false}, errore);
    ASSERT_TRUE(mondo) << errore;
    std::vector<std::pair<Durata, std::string>> visti;
    // The callbacks are set before the clock moves, because the events fire during avanzaFino.
    mondo->suCheckpoint = [&](const std::string& nome) {
        visti.emplace_back(tempo.adesso(), nome);
    };
    // The menu event is expected to fail here, and arrives through suErrore with its event name.
    // Both callbacks fill the same list, so the order is checked too.
    mondo->suErrore = [&](const std::string& evento, const std::string&) {
        visti.emplace_back(tempo.adesso(), evento);
    };
    tempo.avanzaFino(20s);
    const std::vector<std::pair<Durata, std::string>> attesi = {{11s, "uno"}, {12s, "menu"}};
    EXPECT_EQ(visti, attesi);
}

// The app keeps only the latest bus transfers; a report's world keeps them all. Either way the
// counts per code cover every transfer.
TEST(MondoScenario, TheMonitorsBusLogKeepsAsManyTransfersAsAsked) {
    // An empty optional sets no limit, while 4 keeps the last four transfers.
    for (const std::optional<std::size_t> capienza :
         {std::optional<std::size_t>{}, {std::size_t{4}}}) {
        auto orologio = std::make_unique<OrologioVirtuale>();
        auto code = std::make_unique<CodeManuali>(*orologio);
        std::string errore;
        std::unique_ptr<MondoScenario> mondo =
            MondoScenario::crea(Scenario{},
                                {.orologio = std::move(orologio),
                                 .code = std::move(code),
                                 .capienzaRegistroBus = capienza},
                                errore);
        ASSERT_TRUE(mondo) << errore;
        MonitorSimulato& monitor = *mondo->monitor();
        // Drops whatever was logged before, so that the ten requests below are all that is
        // counted.
        monitor.svuotaRegistro();
        const std::uint8_t chiedi[] = {0x82, 0x01, 0x10, 0xAC};  // Get VCP 0x10
        for (int i = 0; i < 10; ++i) monitor.scrivi(0x1A, MonitorSimulato::chipDdc, 0x51, chiedi);
        const RegistroBus registro = monitor.registro();
        // With no limit all 10 remain; with 4, six have been dropped, yet the summary below must
        // still count 10 writes.
        EXPECT_EQ(registro.trasferimenti().size(), capienza.value_or(10));
        EXPECT_EQ(registro.riassunto().at("0x10").scritture, 10);
    }
}

TEST(MondoScenario, ItsUpdateServerOffersAVersionAndFailsOnDemand) {
    const struct Caso {
        const char* guasto;
        const char* dopoIlControllo;
        const char* dopoLInstallazione;
        const char* messaggio;
        std::size_t script;
    } casi[] = {
        {"nessuno", "disponibile", "installazione", "", 1},
        {"feed", "errore", "errore",
         "Impossibile controllare gli aggiornamenti: verifica la connessione.", 0},
        {"download", "disponibile", "errore", "Download non riuscito: riprova più tardi.", 0},
        {"firma", "disponibile", "errore",
         "La firma dell'aggiornamento non è valida: installazione annullata.", 0},
        {"dmg", "disponibile", "errore",
         "Il file scaricato non è un aggiornamento valido di Velarco.", 0},
    };
    for (const Caso& caso : casi) {
        std::unique_ptr<MondoScenario> mondo = mondoDi(scenarioDi(
            std::string(R"({"aggiornamenti": {"versione": "3.1", "guasto": ")") + caso.guasto +
            R"("}})"));
        ASSERT_TRUE(mondo);
        // The cast holds because mondoDi builds every world with CodeManuali.
        auto& code = static_cast<CodeManuali&>(mondo->mondo().code());
        Aggiornamenti& aggiornamenti = Aggiornamenti::shared();
        aggiornamenti.controlla(true);
        // The check's work waits in the queues, so its outcome can be read only after they are
        // pumped.
        code.pompaTutto();
        EXPECT_EQ(StatoMondo::descrivi(*mondo)["aggiornamenti"]["stato"], caso.dopoIlControllo)
            << caso.guasto;
        // Called even after a failed check: in the "feed" case the state must stay "errore" and
        // keep the check's own message.
        aggiornamenti.installa();
        code.pompaTutto();
        const auto stato = StatoMondo::descrivi(*mondo)["aggiornamenti"];
        EXPECT_EQ(stato["stato"], caso.dopoLInstallazione) << caso.guasto;
        EXPECT_EQ(stato["testo"], caso.messaggio) << caso.guasto;
        // A script is expected only when the install goes through; each fault must stop it earlier
        // and leave none.
        EXPECT_EQ(stato["script"].size(), caso.script) << caso.guasto;
    }
}

}  // namespace
}  // namespace velarco
