// The colour profile description rewrite: one rewrite of a display profile of about 4 KB.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "colour/ProfiliColore.h"

namespace velarco {
namespace {

// A Display P3 matrix/shaper profile whose three tone curves are tables of their own, 580
// points each, as measured display profiles carry them: 4 KB in all.
std::vector<std::uint8_t> profilo4K() {
    const cmsCIExyY bianco{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primari{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    std::vector<cmsToneCurve*> curve;
    for (double gamma : {2.18, 2.2, 2.22}) {
        std::vector<cmsUInt16Number> punti(580);
        for (std::size_t i = 0; i < punti.size(); ++i) {
            punti[i] = static_cast<cmsUInt16Number>(
                std::lround(65535 * std::pow(double(i) / (punti.size() - 1), gamma)));
        }
        curve.push_back(cmsBuildTabulatedToneCurve16(
            nullptr, static_cast<cmsUInt32Number>(punti.size()), punti.data()));
    }
    cmsToneCurve* const trc[3] = {curve[0], curve[1], curve[2]};
    cmsHPROFILE profilo = cmsCreateRGBProfile(&bianco, &primari, trc);
    for (cmsToneCurve* c : curve) cmsFreeToneCurve(c);
    cmsUInt32Number n = 0;
    cmsSaveProfileToMem(profilo, nullptr, &n);
    std::vector<std::uint8_t> byte(n);
    cmsSaveProfileToMem(profilo, byte.data(), &n);
    cmsCloseProfile(profilo);
    return byte;
}

void BM_Rinomina4K(benchmark::State& state) {
    const std::vector<std::uint8_t> sorgente = profilo4K();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProfiliColore::rinomina(
            sorgente, "PA27JCV \xE2\x80\x93 Copia Studio Display (Velarco)"));
    }
    state.counters["byte"] = static_cast<double>(sorgente.size());
}
BENCHMARK(BM_Rinomina4K)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
