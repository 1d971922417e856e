// The front application on X11 (Xvfb with openbox, started here; skipped without them): the
// CPU time of the whole process per change of the active window, from the window manager's
// property change to the per-app mode's write queued in the value cache (the watcher's
// thread, the desktop entries' lookups, the rule, and the benchmark's own client message,
// the smallest part), with 300 installed applications; and the watcher's wakeups in a second
// at rest.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "MondoSimulato.h"
#include "linux/DatiDesktop.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "perapp/PresetApp.h"
#include "platform/linux/ProcessiLinux.h"
#include "platform/nulla/PiattaformaNulla.h"
#include "platform/x11/AreaDiLavoroX11.h"
#include "x11/ScrivaniaX11.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The pids of the applications delivered, for the benchmark to wait on.
class Consegne {
  public:
    void aggiungi(Pid pid) {
        const std::lock_guard blocco(mutex_);
        ultimo_ = pid;
        cambiato_.notify_all();
    }
    bool attendi(Pid pid) {
        std::unique_lock blocco(mutex_);
        return cambiato_.wait_for(blocco, 30s, [&] { return ultimo_ == pid; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable cambiato_;
    Pid ultimo_ = 0;
};

// The world on the simulated monitor with the X11 workspace on a desktop of its own, a rule
// for application A, and B without one.
struct Banco {
    explicit Banco(const ScrivaniaReale& scrivania) : desktop(scrivania.display()) {
        for (int i = 0; i < 300; ++i) {
            dati.app("b", "org.esempio.App" + std::to_string(i) + ".desktop",
                     "App " + std::to_string(i),
                     "Exec=app" + std::to_string(i) + " %U\nStartupWMClass=App" +
                         std::to_string(i) + "\nName[it]=Applicazione\n");
        }
        dati.app("a", "org.velarco.ProvaA.desktop", "Prova A", "StartupWMClass=ProvaA\n");
        dati.app("a", "org.velarco.ProvaB.desktop", "Prova B",
                 std::string("Exec=") + FINESTRA_DI_PROVA + "\n");
        // Folders changed long ago: nothing is read again while measuring.
        for (const char* cartella : {"a", "b"}) {
            fs::last_write_time(dati.cartella(cartella) / "applications",
                                fs::file_time_type::clock::now() - 1h);
        }
        mondo.code().principale().impostaInLinea(true);
        mondo.collegaMonitor();
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        Immagine::shared().aggiornaTutti();
        mondo.pompa();
        auto suLinux = std::make_unique<AreaDiLavoroLinux>(
            std::move(creaPiattaformaNulla()->areaDiLavoro), "/",
            dati.ambiente({{"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nessun-bus"}}), processi);
        area = &*(mondo.mondo().piattaforma().areaDiLavoro =
                      AreaDiLavoroX11::avvolgi(std::move(suLinux), scrivania.display()));
        PresetApp::shared().impostaRegole({{"org.velarco.ProvaA", "Prova A", "", 8}});
        PresetApp::shared().avvia();
        ascolto =
            area->suAppAttivata([this](const AppInEsecuzione& app) { consegne.aggiungi(app.pid); });
        a = std::make_unique<ClienteDiProva>(FINESTRA_DI_PROVA, scrivania.display(), desktop,
                                             "ProvaA", "ProvaA");
        b = std::make_unique<ClienteDiProva>(FINESTRA_DI_PROVA, scrivania.display(), desktop,
                                             "provab", "provab");
    }
    ~Banco() {
        ascolto = {};
        mondo.mondo().piattaforma().areaDiLavoro = std::move(creaPiattaformaNulla()->areaDiLavoro);
    }
    bool attiva(const ClienteDiProva& cliente) {
        desktop.attiva(cliente.finestra());
        return consegne.attendi(cliente.pid());
    }

    DatiDesktop dati;
    MondoSimulato mondo;
    ProcessiLinux processi;
    ConnessioneDiProva desktop;
    AreaDiLavoro* area = nullptr;
    Consegne consegne;
    Iscrizione ascolto;
    std::unique_ptr<ClienteDiProva> a, b;
};

void BM_CambioDiApplicazione(benchmark::State& state) {
    if (scrivania() == nullptr || !scrivania()->pronta()) {
        state.SkipWithError("no Xvfb or openbox (scripts/setup)");
        return;
    }
    Banco banco(*scrivania());
    bool versoA = true;
    for (auto _ : state) {
        if (!banco.attiva(versoA ? *banco.a : *banco.b)) {
            state.SkipWithError("a notice did not come");
            break;
        }
        versoA = !versoA;
    }
}
BENCHMARK(BM_CambioDiApplicazione)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Voluntary and involuntary switches of the watcher's thread so far.
std::optional<long> risvegliDelSorvegliante() {
    for (const fs::directory_entry& filo : fs::directory_iterator("/proc/self/task")) {
        std::string nome;
        std::getline(std::ifstream(filo.path() / "comm"), nome);
        if (nome != "velarco-davanti") continue;
        long totale = 0;
        std::ifstream stato(filo.path() / "status");
        for (std::string riga; std::getline(stato, riga);) {
            if (riga.find("ctxt_switches:") == std::string::npos) continue;
            totale += std::stol(riga.substr(riga.find(':') + 1));
        }
        return totale;
    }
    return std::nullopt;
}

void BM_RisvegliARiposo(benchmark::State& state) {
    if (scrivania() == nullptr || !scrivania()->pronta()) {
        state.SkipWithError("no Xvfb or openbox (scripts/setup)");
        return;
    }
    Banco banco(*scrivania());
    banco.attiva(*banco.a);
    long risvegli = 0;
    for (auto _ : state) {
        const std::optional<long> prima = risvegliDelSorvegliante();
        std::this_thread::sleep_for(1s);
        const std::optional<long> dopo = risvegliDelSorvegliante();
        if (!prima || !dopo) {
            state.SkipWithError("the watcher's thread is not there");
            break;
        }
        risvegli += *dopo - *prima;
    }
    state.counters["risvegli_al_secondo"] =
        benchmark::Counter(static_cast<double>(risvegli), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RisvegliARiposo)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velarco
