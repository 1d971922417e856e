// The Linux backend's figures. One Get VCP through the i2c-dev channel, the simulated monitor
// answering the system-call seam in process in virtual time: the calls per exchange and the
// CPU time of core, backend and monitor (the kernel's share is in bench/strace-ddc). Detection
// on a fake root on disk with 1, 4 and 16 connectors: listing the AV services, and finding the
// displays as MonitorASUS does (the online list, then each display's properties).
#include <benchmark/benchmark.h>

#include "MacchinaLinux.h"
#include "monitor/DDC.h"
#include "platform/linux/DisplayDrm.h"
#include "platform/linux/ServiziAVLinux.h"

namespace velarco {
namespace {

void BM_GetVcp(benchmark::State& state) {
    MacchinaLinux m("3=PA27JCV");
    m.radice.aggiungi({.nome = "card0-DP-1", .edid = edidProArt(1).byte(), .bus = 3});
    DDC::get(0x10);  // the discovery, once
    m.chiamate().svuota();
    for (auto _ : state) benchmark::DoNotOptimize(DDC::get(0x10));
    state.counters["chiamate_per_get"] = benchmark::Counter(
        static_cast<double>(m.chiamate().registro().size()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetVcp)->Iterations(20000);

void radiceCon(RadiceFinta& radice, int connettori) {
    for (int i = 1; i <= connettori; ++i) {
        radice.aggiungi({.nome = "card0-DP-" + std::to_string(i),
                         .edid = edidProArt(static_cast<std::uint32_t>(i)).byte(),
                         .bus = i});
    }
}

void BM_Elenca(benchmark::State& state) {
    RadiceFinta radice;
    radiceCon(radice, static_cast<int>(state.range(0)));
    ServiziAVLinux servizi(radice.percorso());
    for (auto _ : state) benchmark::DoNotOptimize(servizi.elenca());
}
BENCHMARK(BM_Elenca)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_TrovaDisplay(benchmark::State& state) {
    RadiceFinta radice;
    radiceCon(radice, static_cast<int>(state.range(0)));
    DisplayDrm display(radice.percorso());
    for (auto _ : state) {
        for (const IdDisplay id : display.online()) benchmark::DoNotOptimize(display.info(id));
    }
}
BENCHMARK(BM_TrovaDisplay)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
