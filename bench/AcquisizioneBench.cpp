// The HDMI capture mode at rest: Deskflow in its capture configuration, clicks watched, nothing
// happening. What one tick costs on the main queue when Deskflow's log has not grown (the log's
// size read, nothing else), and the once-a-second check (the preference, Deskflow's mode, the
// permission); then how many times a minute the mode's timer runs on the main queue, off and
// on, in virtual time: off, only the check's second wakes it; on, the 0.25 s tick.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "MondoSimulato.h"
#include "macpc/Acquisizione.h"

namespace velarco {
namespace {

// A world whose Deskflow is in its capture configuration (or not), with a log of a few lines.
void prepara(MondoSimulato& mondo, bool acquisizione) {
    mondo.scriviInHome("Library/Deskflow/deskflow-server-custom.conf",
                       std::string("# modalita' ") + (acquisizione ? "acq" : "mac") + "\n");
    std::string log;
    for (int i = 0; i < 50; ++i) log += "[2025-01-01T00:00:00] NOTE: accepted client connection\n";
    mondo.scriviInHome("Library/Logs/deskflow.log", log);
}

void BM_TickSenzaNovita(benchmark::State& state) {
    MondoSimulato mondo;
    prepara(mondo, true);
    Acquisizione& a = Acquisizione::shared();
    a.tick();
    if (!a.attiva()) state.SkipWithError("the capture mode did not turn on");
    for (auto _ : state) a.tick();
}
BENCHMARK(BM_TickSenzaNovita)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ControlloDelSecondo(benchmark::State& state) {
    MondoSimulato mondo;
    prepara(mondo, true);
    Acquisizione& a = Acquisizione::shared();
    for (auto _ : state) {
        state.PauseTiming();
        mondo.orologio().avanza(1s);
        state.ResumeTiming();
        a.tick();
    }
}
BENCHMARK(BM_ControlloDelSecondo)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RisvegliAlMinuto(benchmark::State& state) {
    const bool acquisizione = state.range(0) != 0;
    std::size_t risvegli = 0;
    for (auto _ : state) {
        MondoSimulato mondo;
        prepara(mondo, acquisizione);
        Acquisizione::shared().avvia();
        // Settled first: the mode turns on at its first check.
        mondo.orologio().avanza(2s);
        mondo.code().principale().pompa();
        risvegli = 0;
        for (int i = 0; i < 6000; ++i) {
            mondo.orologio().avanza(10ms);
            risvegli += mondo.code().principale().pompa();
        }
    }
    state.counters["risvegli/minuto"] = static_cast<double>(risvegli);
}
BENCHMARK(BM_RisvegliAlMinuto)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velarco
