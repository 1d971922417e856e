// One refresh cycle of the panel model, as the panel's one-second timer runs it on the main
// queue, for a ProArt monitor with every control cached and one observer listening: it copies
// the cache, the displays, the screen mode, the connection record and the rotation, and finds
// the snapshot unchanged.
#include <benchmark/benchmark.h>

#include "ScrivaniaProArt.h"
#include "panel/PannelloModel.h"

namespace velarco {
namespace {

void BM_AggiornaPannelloProArt(benchmark::State& state) {
    MondoSimulato mondo;
    assestaScrivaniaProArt(mondo);
    PannelloModel& m = PannelloModel::shared();
    m.aggiorna();
    std::size_t notifiche = 0;
    m.osserva([&notifiche](PannelloModel::Proprieta) { ++notifiche; });
    for (auto _ : state) {
        m.aggiorna();
        benchmark::DoNotOptimize(m.valori().size());
    }
    state.counters["valori"] = static_cast<double>(m.valori().size());
    state.counters["notifiche/giro"] =
        benchmark::Counter(static_cast<double>(notifiche), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AggiornaPannelloProArt)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
