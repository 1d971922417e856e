// Rendering the tray menu's description into a Qt menu, as each opening of the menu does, for
// a ProArt monitor beside the laptop (main-display submenu, screen modes, the whole picture
// block with its sliders, window zones, rotation), on the offscreen platform: into a fresh
// menu (the first opening) and into the menu already rendered (every later one).
#include <benchmark/benchmark.h>

#include <QMenu>

#include "ScrivaniaProArt.h"
#include "app/MenuBarra.h"
#include "ui/RenderMenu.h"

namespace velarco {
namespace {

// The description of the menu of a settled ProArt desk.
std::vector<VoceMenu> descrizioneProArt(MondoSimulato& mondo) {
    assestaScrivaniaProArt(mondo);
    return MenuBarra::shared().costruisci();
}

const RenderMenu::Risposte nessuna{.azione = nullptr, .cursore = nullptr};

void BM_RenderMenuNuovo(benchmark::State& state) {
    MondoSimulato mondo;
    const std::vector<VoceMenu> voci = descrizioneProArt(mondo);
    for (auto _ : state) {
        QMenu menu;
        RenderMenu render(menu, nessuna);
        render.aggiorna(voci);
        menu.adjustSize();
        benchmark::DoNotOptimize(menu.size());
    }
    state.counters["voci"] = static_cast<double>(voci.size());
}
BENCHMARK(BM_RenderMenuNuovo)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_RenderMenuAggiornato(benchmark::State& state) {
    MondoSimulato mondo;
    const std::vector<VoceMenu> voci = descrizioneProArt(mondo);
    QMenu menu;
    RenderMenu render(menu, nessuna);
    render.aggiorna(voci);
    for (auto _ : state) {
        render.aggiorna(voci);
        menu.adjustSize();
        benchmark::DoNotOptimize(menu.size());
    }
}
BENCHMARK(BM_RenderMenuAggiornato)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velarco
