// The monitor link's speed figures: a slider drag on the simulated bus, the cache's read path
// with and without a write holding the bus, and the capability-string parser.
#include <benchmark/benchmark.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "MondoSimulato.h"
#include "Trascinamento.h"
#include "monitor/DDC.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

// 100 brightness values over 1 s of virtual time: what the bus sees (a count, not a time).
void BM_TrascinamentoCursore(benchmark::State& state) {
    Trascinamento t;
    for (auto _ : state) {
        MondoSimulato w{ModelloMonitor::pa27jcv()};
        t = Trascinamento::esegui(w);
    }
    state.counters["frame"] = static_cast<double>(t.frame.size());
    state.counters["primo_ms"] =
        static_cast<double>((t.frame.front().quando - t.inizio).count()) / 1000.0;
    state.counters["intervallo_min_ms"] =
        static_cast<double>(t.intervalloMinimo().count()) / 1000.0;
    state.counters["ultimo_valore"] = t.frame.back().valore;
    state.counters["ultimo_chiesto"] = t.ultimoChiesto;
    state.counters["confermato"] = t.lettoDopoUltimo;
    state.counters["non_mostrati"] = t.valoriNonMostrati;
}
BENCHMARK(BM_TrascinamentoCursore)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ValoreSenzaContesa(benchmark::State& state) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    Immagine& immagine = Immagine::shared();
    immagine.aggiornaTutti();
    for (auto _ : state) benchmark::DoNotOptimize(immagine.valore(Ctrl::luminosita));
}
BENCHMARK(BM_ValoreSenzaContesa)->Repetitions(9)->ReportAggregatesOnly(true);

// Another thread holds the bus lock, as a write worker does while it talks to the monitor.
void BM_ValoreConBusOccupato(benchmark::State& state) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    Immagine& immagine = Immagine::shared();
    immagine.aggiornaTutti();
    std::promise<void> tenuto;
    std::promise<void> fine;
    std::thread scrittore([&] {
        std::lock_guard bus(DDC::lock());
        tenuto.set_value();
        fine.get_future().wait();  // asleep with the lock held, as during a settle wait
    });
    tenuto.get_future().wait();
    for (auto _ : state) benchmark::DoNotOptimize(immagine.valore(Ctrl::luminosita));
    fine.set_value();
    scrittore.join();
}
BENCHMARK(BM_ValoreConBusOccupato)->Repetitions(9)->ReportAggregatesOnly(true);

// A write worker running without pause (virtual time does not wait): it takes the bus lock
// for every frame and the cache's lock at every settle slice, far more often than in the app.
void BM_ValoreConScrittureContinue(benchmark::State& state) {
    MondoSimulato w{ModelloMonitor::pa27jcv()};
    Immagine& immagine = Immagine::shared();
    immagine.aggiornaTutti();
    std::atomic<bool> fine{false};
    std::thread scrittore([&] {
        for (int v = 0; !fine; v = (v + 1) % 100) {
            immagine.imposta(Ctrl::contrasto, v);
            w.scritture().pompa();
        }
    });
    for (auto _ : state) benchmark::DoNotOptimize(immagine.valore(Ctrl::luminosita));
    fine = true;
    scrittore.join();
}
BENCHMARK(BM_ValoreConScrittureContinue)->Repetitions(9)->ReportAggregatesOnly(true);

// A capability string of 1 KB, shaped as monitors send them.
std::string capacita1KB() {
    std::string vcp;
    for (int code = 0x02; vcp.size() < 900; code += 3) {
        char voce[64];
        if (code % 4 == 0) {
            std::snprintf(voce, sizeof voce, "%02X(01 02 03 04 05 06) ", code & 0xFF);
        } else {
            std::snprintf(voce, sizeof voce, "%02X ", code & 0xFF);
        }
        vcp += voce;
    }
    std::string testo = "(prot(monitor)type(LCD)model(PA27JCV)cmds(01 02 03 07 0C E3 F3)vcp(" +
                        vcp + ")mccs_ver(2.2))";
    testo.resize(1024, ' ');
    return testo;
}

void BM_Analizza1KB(benchmark::State& state) {
    const std::string testo = capacita1KB();
    std::size_t codici = 0;
    for (auto _ : state) {
        auto mappa = MonitorASUS::analizza(testo);
        codici = mappa->size();
        benchmark::DoNotOptimize(mappa);
    }
    state.counters["codici"] = static_cast<double>(codici);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * testo.size()));
}
BENCHMARK(BM_Analizza1KB)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
