// Rendering the control panel's description into its Qt widgets, on the offscreen platform,
// for a ProArt monitor beside the laptop with the panel on its busiest tab (every card
// unfolded): into a fresh window (the first opening: the sidebar, the cards and every element
// made and laid out) and into the window already showing it (each refresh: described again,
// the widgets updated in place and laid out). A refresh either finds the snapshot unchanged
// (the second-by-second case, which redoes no widget) or moves every slider of the tab (a mode
// change read back).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PannelloProArt.h"
#include "ui/FinestraPannello.h"

namespace velarco {
namespace {

void BM_RenderPannelloNuovo(benchmark::State& state) {
    MondoSimulato mondo;
    const Scheda scheda = preparaPannelloProArt(mondo);
    for (auto _ : state) {
        FinestraPannello finestra;
        finestra.preparaIstantanea();
        benchmark::DoNotOptimize(finestra.size());
    }
    state.SetLabel(std::string(scheda.rawValue()));
    state.counters["elementi"] =
        static_cast<double>(elementiDi(PannelloView::descrivi(PannelloModel::shared())));
}
BENCHMARK(BM_RenderPannelloNuovo)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The controls of the tab's sliders, from their actions.
std::vector<Ctrl> cursori(const std::vector<Blocco>& blocchi) {
    std::vector<Ctrl> trovati;
    for (const Blocco& b : blocchi) {
        if (b.tipo == Blocco::Tipo::cursore && b.azione && !b.azione->numeri.empty()) {
            if (const std::optional<Ctrl> c =
                    Ctrl::daRawValue(static_cast<std::uint8_t>(b.azione->numeri.front()))) {
                trovati.push_back(*c);
            }
        }
        for (const Ctrl c : cursori(b.figli)) trovati.push_back(c);
    }
    return trovati;
}

void BM_RenderPannelloAggiornato(benchmark::State& state) {
    MondoSimulato mondo;
    const Scheda scheda = preparaPannelloProArt(mondo);
    PannelloModel& m = PannelloModel::shared();
    const bool muovi = state.range(0) != 0;
    std::vector<Ctrl> controlli;
    for (const Sezione& s : PannelloView::descrivi(m).sezioni) {
        for (const Ctrl c : cursori(s.contenuto)) controlli.push_back(c);
    }
    FinestraPannello finestra;
    finestra.preparaIstantanea();
    int passo = 0;
    for (auto _ : state) {
        if (muovi) {
            // Up by one, then back: the write queue is never run, so nothing else moves.
            ++passo;
            for (const Ctrl c : controlli) {
                const PannelloModel::Val v = m.valori().at(c);
                m.imposta(c, passo % 2 == 1 ? v.cur + 1 : v.cur - 1);
            }
        }
        finestra.aggiorna();
        finestra.preparaIstantanea();
        benchmark::DoNotOptimize(finestra.size());
    }
    state.SetLabel(std::string(scheda.rawValue()) + (muovi ? ", sliders moved" : ", unchanged"));
    state.counters["cursori"] = static_cast<double>(controlli.size());
}
BENCHMARK(BM_RenderPannelloAggiornato)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The manual's index rendered into a fresh window, and again into the window showing it (a
// refresh that finds the same description).
void BM_RenderIndiceManuale(benchmark::State& state) {
    MondoSimulato mondo;
    preparaIndiceManuale(mondo);
    const bool nuovo = state.range(0) != 0;
    FinestraPannello aperta;
    aperta.preparaIstantanea();
    for (auto _ : state) {
        if (nuovo) {
            FinestraPannello finestra;
            finestra.preparaIstantanea();
            benchmark::DoNotOptimize(finestra.size());
        } else {
            aperta.aggiorna();
            aperta.preparaIstantanea();
            benchmark::DoNotOptimize(aperta.size());
        }
    }
    state.SetLabel(nuovo ? "fresh" : "in place");
    state.counters["elementi"] =
        static_cast<double>(elementiDi(PannelloView::descrivi(PannelloModel::shared())));
}
BENCHMARK(BM_RenderIndiceManuale)
    ->Arg(1)
    ->Arg(0)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velarco
