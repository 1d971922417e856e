// Building the tray menu's description, as each opening of the menu does, for a ProArt monitor
// with every block present: the main-display submenu, the screen modes with the Deskflow
// items, the whole picture block, the window zones and the rotation items.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "ScrivaniaProArt.h"
#include "app/MenuBarra.h"

namespace velarco {
namespace {

void installaDeskflow(const std::filesystem::path& home) {
    namespace fs = std::filesystem;
    fs::create_directories(home / "bin");
    fs::create_directories(home / "Library/Deskflow");
    std::ofstream(home / "bin/deskflow-mode.sh") << "#!/bin/sh\n";
    fs::permissions(home / "bin/deskflow-mode.sh", fs::perms::owner_all);
    std::ofstream(home / "Library/Deskflow/deskflow-mode-acq.conf");
}

void BM_CostruisciMenuProArt(benchmark::State& state) {
    MondoSimulato mondo;
    installaDeskflow(mondo.home());
    assestaScrivaniaProArt(mondo);
    const MenuBarra& menu = MenuBarra::shared();
    std::size_t voci = 0;
    for (auto _ : state) {
        const std::vector<VoceMenu> descrizione = menu.costruisci();
        voci = descrizione.size();
        benchmark::DoNotOptimize(descrizione.data());
    }
    state.counters["voci"] = static_cast<double>(voci);
}
BENCHMARK(BM_CostruisciMenuProArt)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
