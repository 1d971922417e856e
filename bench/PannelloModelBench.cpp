// One refresh cycle of the panel model, as the panel's one-second timer runs it on the main
// queue, for a ProArt monitor with every control cached and one observer listening: it copies
// the cache, the displays, the screen mode, the connection record and the rotation, and finds
// the snapshot unchanged. The observer's notices are counted apart: the compared properties
// (values, displays, connections, their warning, capture) must give none for an unchanged
// snapshot; the five assigned on every cycle (screen mode, switch in progress, rotation,
// connected, automatic rotation) give one each.
//
// Then the description of the panel on its busiest tab for that monitor (the one with the
// most elements, every card unfolded), as each refresh builds it before the shell updates
// the widgets.
#include <benchmark/benchmark.h>

#include <string>

#include "PannelloProArt.h"
#include "ScrivaniaProArt.h"
#include "panel/PannelloModel.h"
#include "panel/PannelloView.h"

namespace velarco {
namespace {

bool confrontata(PannelloModel::Proprieta p) {
    using enum PannelloModel::Proprieta;
    return p == valori || p == schermi || p == collegamenti || p == avvisoCollegamenti ||
           p == acquisizione;
}

void BM_AggiornaPannelloProArt(benchmark::State& state) {
    MondoSimulato mondo;
    assestaScrivaniaProArt(mondo);
    PannelloModel& m = PannelloModel::shared();
    m.aggiorna();
    std::size_t confrontate = 0;
    std::size_t ogniGiro = 0;
    m.osserva([&](PannelloModel::Proprieta p) { ++(confrontata(p) ? confrontate : ogniGiro); });
    for (auto _ : state) {
        m.aggiorna();
        benchmark::DoNotOptimize(m.valori().size());
    }
    state.counters["valori"] = static_cast<double>(m.valori().size());
    state.counters["notifiche confrontate/giro"] =
        benchmark::Counter(static_cast<double>(confrontate), benchmark::Counter::kAvgIterations);
    state.counters["notifiche ogni giro/giro"] =
        benchmark::Counter(static_cast<double>(ogniGiro), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AggiornaPannelloProArt)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_DescriviSchedaPiuPiena(benchmark::State& state) {
    MondoSimulato mondo;
    const Scheda scheda = preparaPannelloProArt(mondo);
    const PannelloModel& m = PannelloModel::shared();
    for (auto _ : state) {
        PannelloView vista = PannelloView::descrivi(m);
        benchmark::DoNotOptimize(vista);
    }
    state.SetLabel(std::string(scheda.rawValue()));
    state.counters["elementi"] = static_cast<double>(elementiDi(PannelloView::descrivi(m)));
}
BENCHMARK(BM_DescriviSchedaPiuPiena)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The manual's index: its chapters built anew from the monitor's identity, each entry's rule
// asked, the bar and the link rows described.
void BM_DescriviIndiceManuale(benchmark::State& state) {
    MondoSimulato mondo;
    preparaIndiceManuale(mondo);
    const PannelloModel& m = PannelloModel::shared();
    for (auto _ : state) {
        PannelloView vista = PannelloView::descrivi(m);
        benchmark::DoNotOptimize(vista);
    }
    state.counters["elementi"] = static_cast<double>(elementiDi(PannelloView::descrivi(m)));
}
BENCHMARK(BM_DescriviIndiceManuale)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
