// Colour profiles through Debian's colord on a private system bus: the D-Bus round trips and
// our side's CPU time of an assignment colord already has (what a forced alignment after an
// unchanged choice costs: none sent), and of one that changes the display's profile.
#include <benchmark/benchmark.h>

#include "ChiamateContate.h"
#include "ColordReale.h"
#include "EdidDiProva.h"
#include "ProfiloDiProva.h"
#include "RadiceFinta.h"
#include "platform/linux/ChiamateColordSdBus.h"
#include "platform/linux/DisplayDrm.h"
#include "platform/linux/GestioneColoreColord.h"

namespace velarco {
namespace {

// One daemon for the whole program.
ColordReale& colordReale() {
    static ColordReale daemon;
    return daemon;
}

struct Banco {
    ColordReale& colord = colordReale();
    CartellaTemporanea cartella;
    RadiceFinta radice;
    const EdidDiProva edid{"AUS", 0x27A1, 7, "ASUS PA27JCV"};
    const std::string uuid = DisplayDrm::uuidDi("DP-1", edid.byte());
    const std::filesystem::path profili[2] = {cartella / "PA27JCV-sRGB.icc",
                                              cartella / "PA27JCV-DCI-P3.icc"};
    int chiamate = 0;
    std::unique_ptr<GestioneColoreColord> gestione;

    bool prepara(benchmark::State& state) {
        if (!colord.avvia()) {
            state.SkipWithError(("colord cannot run here: " + colord.motivo()).c_str());
            return false;
        }
        radice.aggiungi({.nome = "card0-DP-1", .edid = edid.byte()});
        scriviProfiloDiProva(profili[0], L"sRGB");
        scriviProfiloDiProva(profili[1], L"DCI-P3");
        gestione = std::make_unique<GestioneColoreColord>(
            std::make_unique<ChiamateContate>(
                std::make_unique<ChiamateColordSdBus>(colord.indirizzo()), chiamate),
            [this](const std::string& u) { return UscitaDisplay::perUuid(radice.percorso(), u); },
            cartella.percorso());
        if (!gestione->assegnaProfilo(uuid, profili[0])) {
            state.SkipWithError("colord did not take the first profile");
            return false;
        }
        chiamate = 0;
        return true;
    }
};

void BM_AllineamentoInvariato(benchmark::State& state) {
    Banco b;
    if (!b.prepara(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(b.gestione->assegnaProfilo(b.uuid, b.profili[0]));
    state.counters["round_trip_dbus"] =
        benchmark::Counter(b.chiamate, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllineamentoInvariato)->Unit(benchmark::kMicrosecond);

void BM_AssegnazioneCambiata(benchmark::State& state) {
    Banco b;
    if (!b.prepara(state)) return;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.gestione->assegnaProfilo(b.uuid, b.profili[++i % 2]));
    }
    state.counters["round_trip_dbus"] =
        benchmark::Counter(b.chiamate, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AssegnazioneCambiata)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace velarco
