/*
 * Plays one scenario on a virtual clock and turns what happened into a single JSON report. `crea`
 * builds the clock, the queues and the world, and points the world's checkpoint and error
 * callbacks at lists kept in the Simulazione. `esegui` starts the app's core with a shell that
 * only records, then drives the queues to the end time, while `giro` keeps polling alive by
 * queueing itself again. The report joins what was gathered along the way (checkpoints, errors,
 * shell calls) with the state found once the queues have stopped.
 */
#include "scenari/Simulazione.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/FinestreApp.h"
#include "base/Base64.h"
#include "base/File.h"
#include "base/ImpostazioniFile.h"
#include "base/Testo.h"
#include "scenari/StatoMondo.h"

namespace velarco {

namespace {

using ordered_json = nlohmann::ordered_json;

// The queue that stands for the app's polling thread: its rounds run one at a time, between
// the other queues' work, as that thread's rounds interleave with theirs.
constexpr const char* filoPolling = "polling";

// The user-interface shell the headless run has instead of windows: it only writes down what
// the core asked of it.
class ShellRegistrata final : public FinestreApp {
  public:
    explicit ShellRegistrata(std::vector<std::string>& chiamate) : chiamate_(chiamate) {}
    void attaccaMenu() override { chiamate_.push_back("attaccaMenu"); }
    void updateIcon() override { chiamate_.push_back("updateIcon"); }
    void apriMenu() override { chiamate_.push_back("apriMenu"); }
    void showPrefs() override { chiamate_.push_back("showPrefs"); }
    void showPannello() override { chiamate_.push_back("showPannello"); }
    void apriAbbina() override { chiamate_.push_back("apriAbbina"); }

  private:
    // Owned by the caller, which must keep it alive as long as the shell.
    std::vector<std::string>& chiamate_;
};

// A file's content as the report shows it: the text itself, or base64 when it is not UTF-8.
ordered_json contenuto(const std::string& byte) {
    // dump() is called only for its check: it throws type_error on text that is not valid UTF-8,
    // such as a lone 0xFF byte. Finding out here keeps one binary file from making the dump of the
    // whole report fail.
    try {
        (void)ordered_json(byte).dump();
        return byte;
    } catch (const ordered_json::type_error&) {
        const auto* inizio = reinterpret_cast<const std::uint8_t*>(byte.data());
        return {{"base64", Base64::codifica({inizio, byte.size()})}};
    }
}

// Every regular file under the home folder, by its path there, in path order.
ordered_json fileInHome(const std::filesystem::path& home) {
    std::vector<std::filesystem::path> percorsi;
    std::error_code errore;
    // The error_code forms do not throw: a home that cannot be opened gives no files, and an error
    // while advancing ends the walk with those found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(home, errore);
         !errore && it != std::filesystem::recursive_directory_iterator(); it.increment(errore)) {
        if (it->is_regular_file(errore)) percorsi.push_back(it->path());
    }
    // Directory order is unspecified, and ordered_json keeps the order of insertion, so the sort
    // is what makes two runs list the files alike.
    std::sort(percorsi.begin(), percorsi.end());
    ordered_json file = ordered_json::object();
    for (const std::filesystem::path& percorso : percorsi) {
        // A file that cannot be read keeps its entry, with null as content. Keys are relative with
        // forward slashes: <home>/a/b.txt becomes "a/b.txt".
        const std::optional<std::string> testo = leggiFile(percorso);
        file[percorso.lexically_relative(home).generic_string()] =
            testo ? contenuto(*testo) : ordered_json();
    }
    return file;
}

// Writes `a` for every `da` in the report's texts: the simulation's folder is a new
// temporary one each run, so no report may show it.
void sostituisci(ordered_json& valore, const std::string& da, const std::string& a) {
    // Strings are changed in place and arrays and objects are walked into; numbers, booleans and
    // null end the recursion. Object keys are not touched, only values.
    if (valore.is_string()) {
        sostituisciTutti(valore.get_ref<std::string&>(), da, a);
    } else if (valore.is_structured()) {
        for (ordered_json& figlio : valore) sostituisci(figlio, da, a);
    }
}

// Adds up the counts the registry keeps per object: 3 writes and 2 reads count as 5 transfers.
// Failures are summed apart, and an empty registry gives zeros.
ordered_json bus(const RegistroBus& registro) {
    int trasferimenti = 0;
    int fallimenti = 0;
    for (const auto& [oggetto, conteggio] : registro.riassunto()) {
        trasferimenti += conteggio.scritture + conteggio.letture;
        fallimenti += conteggio.fallimenti;
    }
    return {
        {"trasferimenti", trasferimenti},
        {"fallimenti", fallimenti},
        {"codici", registro.riassuntoJson()},
    };
}

}  // namespace

std::unique_ptr<Simulazione> Simulazione::crea(const Scenario& scenario, Opzioni opzioni,
                                               std::string& errore) {
    const Durata fine = opzioni.fino.value_or(scenario.fino.value_or(scenario.durataPredefinita()));
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Simulazione> simulazione(new Simulazione(opzioni, fine));
    auto orologio = std::make_unique<OrologioVirtuale>();
    auto code = std::make_unique<CodeManuali>(*orologio);
    // The plain pointers are taken before ownership moves to the world a few lines below;
    // afterwards the local unique_ptrs are empty. They are valid only while the world keeps the
    // clock and the queues alive.
    simulazione->orologio_ = orologio.get();
    simulazione->code_ = code.get();
    simulazione->mondo_ = MondoScenario::crea(
        scenario, {std::move(orologio), std::move(code), opzioni.conservaCartella}, errore);
    if (!simulazione->mondo_) return nullptr;

    // The callbacks hold this address. It stays good when the unique_ptr is handed to the caller,
    // because the object itself is on the heap and cannot be copied.
    Simulazione* s = simulazione.get();
    s->mondo_->suCheckpoint = [s](const std::string& nome) {
        // The state is described at once, since the world goes on changing after the checkpoint.
        // The name is put in first so that it leads the entry.
        ordered_json stato = {{"nome", nome}};
        stato.update(StatoMondo::descrivi(*s->mondo_));
        s->checkpoint_.push_back(std::move(stato));
    };
    s->mondo_->suErrore = [s](const std::string& evento, const std::string& messaggio) {
        s->errori_.push_back({{"t_ms", StatoMondo::millisecondi(s->orologio_->adesso())},
                              {"evento", evento},
                              {"errore", messaggio}});
    };
    return simulazione;
}

// chiamateShell_ is declared before shell_, so the list already exists when the shell takes its
// reference and is destroyed after it. Keep that order in the class.
Simulazione::Simulazione(Opzioni opzioni, Durata fine)
    : opzioni_(opzioni), fine_(fine), shell_(std::make_unique<ShellRegistrata>(chiamateShell_)) {}

// Defined here because the header only forward-declares FinestreApp, and deleting it through
// unique_ptr needs the complete type.
Simulazione::~Simulazione() = default;

nlohmann::ordered_json Simulazione::esegui() {
    // Without the kept report, a second call would start the app again in a world already at its
    // end.
    if (rapporto_) return *rapporto_;
    // The polling thread's body, run on the virtual clock: one round at a time, each
    // followed by the pause it asks for.
    AppDelegate::shared().applicationDidFinishLaunching(
        *shell_, {}, [this](auto) { code_->seriale(filoPolling).esegui([this] { giro(); }); });
    code_->eseguiFino(*orologio_, fine_);
    rapporto_ = rapporto();
    return *rapporto_;
}

void Simulazione::giro() {
    // The clock is read after the round, so virtual time spent in it counts. The next round is
    // queued only if it would start by the end: with an end of 10 000 ms and a round over at 9
    // 500, a pause of 500 is still queued and one of 501 is not, and polling stops there.
    const Durata attesa = AppDelegate::shared().giro();
    if (orologio_->adesso() + attesa > fine_) return;
    code_->seriale(filoPolling).dopo(attesa, [this] { giro(); });
}

nlohmann::ordered_json Simulazione::rapporto() {
    MondoScenario& mondo = *mondo_;
    ComputerSimulato& computer = mondo.computer();
    ordered_json processi = ordered_json::array();
    ordered_json url = ordered_json::array();
    ordered_json tasti = ordered_json::array();
    ordered_json movimenti = ordered_json::array();
    ordered_json deskflow;
    // One call to leggi fills all the lists, so they describe the same state of the computer.
    computer.leggi([&](const ComputerSimulato::Stato& s) {
        for (const auto& t : s.tastiPostati) {
            tasti.push_back({{"t_ms", StatoMondo::millisecondi(t.quando)},
                             {"codice", t.codice},
                             {"giu", t.giu},
                             {"modificatori", t.modificatori}});
        }
        for (const auto& m : s.movimentiPostati) {
            movimenti.push_back({{"t_ms", StatoMondo::millisecondi(m.quando)},
                                 {"x", m.verso.x},
                                 {"y", m.verso.y},
                                 {"deltaX", m.deltaX},
                                 {"deltaY", m.deltaY}});
        }
        deskflow = {
            {"suPC", s.deskflow.suPC},
            {"puntatorePC", {{"x", s.deskflow.puntatorePC.x}, {"y", s.deskflow.puntatorePC.y}}}};
        for (const auto& p : s.processi) {
            processi.push_back({{"t_ms", StatoMondo::millisecondi(p.quando)},
                                {"eseguibile", p.eseguibile},
                                {"argomenti", p.argomenti},
                                {"stato", p.stato}});
        }
        for (const std::string& u : s.urlAperti) url.push_back(u);
    });
    // A scenario may have no monitor; the empty registry then yields a "bus" section with zero
    // counts, not a missing one.
    const RegistroBus registro = mondo.monitor() ? mondo.monitor()->registro() : RegistroBus{};

    // Keys come out in the order written here. The settings are turned to text and parsed back so
    // that they appear as nested JSON and not as one long string.
    ordered_json r = {
        {"scenario", mondo.scenario().nome},
        {"fino_ms", StatoMondo::millisecondi(fine_)},
        {"checkpoint", checkpoint_},
        {"finale", StatoMondo::descrivi(mondo)},
        {"errori", errori_},
        {"shell", chiamateShell_},
        {"processi", processi},
        {"urlAperti", url},
        {"eventiPostati", {{"tasti", tasti}, {"movimenti", movimenti}}},
        {"deskflow", deskflow},
        {"bus", bus(registro)},
        {"impostazioni",
         ordered_json::parse(ImpostazioniFile::testoJson(mondo.mondo().impostazioni().tutte()))},
        {"file", fileInHome(mondo.home())},
    };
    if (opzioni_.bus) r["trasferimenti"] = registro.trasferimentiJson();
    // Both replacements come last so that they reach every section, the optional transfers
    // included. The home goes first: if it lies under the simulation's folder, as /tmp/x/home
    // under /tmp/x, replacing the folder first would change the start of the home's path and "~"
    // would never be written.
    sostituisci(r, mondo.home().string(), "~");
    sostituisci(r, mondo.cartella().string(), "<simulazione>");
    return r;
}

}  // namespace velarco
