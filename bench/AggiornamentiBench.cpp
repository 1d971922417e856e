// The updater's costs: the CPU time of verifying a 50 MB release archive (the signature over
// the whole file, then every entry), the download of a 200 MB archive from a real HTTPS server
// (the process's peak memory: run it alone, --benchmark_filter=Scarica, as the others' archives
// raise the peak first), and what the periodic check keeps scheduled between its runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ctime>
#include <random>

#include "../tests/MondoSimulato.h"
#include "../tests/update/RilascioDiProva.h"
#include "../tests/update/ServerHttps.h"
#include "platform/linux/HttpCurl.h"
#include "update/Aggiornamenti.h"
#include "update/ArchivioRilascio.h"
#include "update/FirmaMinisign.h"

namespace velarco {
namespace {

double secondiCpu() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

long piccoRssKiB() {
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// 50 MB of incompressible content in 50 files, as a signed uncompressed tar.
struct Archivio50 {
    CartellaTemporanea cartella;
    ChiaveDiProva chiave;
    std::filesystem::path file = cartella / "velarco-2.0-linux-x86_64.tar";
    std::string firma;

    Archivio50() {
        std::mt19937_64 caso(26);
        auto voci = alberoRilascio("2.0");
        voci.push_back({"velarco/share/", '5', "", "", -1, 0755});
        for (int i = 0; i < 50; ++i) {
            std::string dati(1 << 20, '\0');
            for (char& c : dati) c = static_cast<char>(caso());
            voci.push_back({"velarco/share/" + std::to_string(i), '0', std::move(dati)});
        }
        scriviFile(file, archivioTar(voci));
        firma = chiave.firma(file, FirmaMinisign::commentoDi("2.0"));
    }
};

void BM_Verifica50MB(benchmark::State& state) {
    static Archivio50 archivio;
    double cpu = 0;
    for (auto _ : state) {
        const double inizio = secondiCpu();
        const bool valido = FirmaMinisign::verifica(archivio.file, archivio.firma,
                                                    archivio.chiave.pubblica(), "velarco 2.0") &&
                            ArchivioRilascio::controlla(archivio.file);
        cpu += secondiCpu() - inizio;
        if (!valido) state.SkipWithError("the archive did not verify");
        benchmark::DoNotOptimize(valido);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / state.iterations());
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(archivio.file)));
}
BENCHMARK(BM_Verifica50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Scarica200MB(benchmark::State& state) {
    const ServerHttps& server = ServerHttps::uno();
    const auto sorgente = server.cartella() / "grande.tar";
    {
        std::ofstream uscita(sorgente, std::ios::binary);
        const std::string blocco(1 << 20, 'v');
        for (int i = 0; i < 200; ++i) uscita << blocco;
    }
    CartellaTemporanea cartella;
    HttpCurl http;
    const long prima = piccoRssKiB();
    double secondi = 0;
    for (auto _ : state) {
        const RichiestaHttp richiesta{.url = server.url("grande.tar"),
                                      .scadenza = std::chrono::seconds(120)};
        const auto inizio = std::chrono::steady_clock::now();
        if (http.scarica(richiesta, cartella / "grande.tar") != 200)
            state.SkipWithError("download failed");
        secondi += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    }
    state.counters["picco_rss_MiB"] = benchmark::Counter(piccoRssKiB() / 1024.0);
    state.counters["crescita_rss_MiB"] = benchmark::Counter((piccoRssKiB() - prima) / 1024.0);
    state.counters["secondi"] = benchmark::Counter(secondi);
    std::filesystem::remove(sorgente);
}
BENCHMARK(BM_Scarica200MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// Between two runs the updater keeps one timer, 12 hours ahead, and nothing else of its own.
void BM_ControlloPeriodicoFermo(benchmark::State& state) {
    for (auto _ : state) {
        MondoSimulato mondo;
        const std::size_t altri = mondo.orologio().programmate();
        Aggiornamenti::shared().avvia();
        mondo.orologio().avanza(std::chrono::seconds(20));
        mondo.pompa();
        state.counters["timer"] =
            benchmark::Counter(static_cast<double>(mondo.orologio().programmate() - altri));
        state.counters["prossimo_s"] =
            benchmark::Counter(std::chrono::duration<double>(
                                   mondo.orologio().prossimo().value_or(Durata{}) - mondo.adesso())
                                   .count());
    }
}
BENCHMARK(BM_ControlloPeriodicoFermo)->Iterations(1);

}  // namespace
}  // namespace velarco
