// Making one ASUS mode's profile from its standard with LittleCMS, as the colour management
// does on a desktop without DisplayWidget Center: one benchmark per standard, CPU time.
#include <benchmark/benchmark.h>

#include <string>

#include "colour/ProfiliStandard.h"

namespace velarco {
namespace {

void BM_ProfiloDelModo(benchmark::State& state) {
    const ProfiliStandard::Standard& standard =
        ProfiliStandard::tutti()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(standard.spazio));
    std::size_t byte = 0;
    for (auto _ : state) {
        const auto profilo =
            ProfiliStandard::crea(standard, ProfiliStandard::descrizione("PA27JCV", standard));
        byte = profilo ? profilo->size() : 0;
        benchmark::DoNotOptimize(profilo);
    }
    state.counters["byte"] = static_cast<double>(byte);
}
BENCHMARK(BM_ProfiloDelModo)
    ->DenseRange(0, 5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
