// What one polling round costs at rest, a ProArt monitor beside the laptop, settled, every
// control read once: its time, and the allocations the round and its wait make (in virtual
// time), counted by this program's own operator new; at rest a round keeps everything it
// needs, so it should make none. Whatever falls due on the main queue runs after each round,
// as the event loop would run it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "ScrivaniaProArt.h"

namespace {

std::atomic<bool> contando{false};
std::atomic<long> allocazioni{0};

void* allocaContando(std::size_t dimensione) {
    if (contando.load(std::memory_order_relaxed)) {
        allocazioni.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(dimensione == 0 ? 1 : dimensione)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t dimensione) {
    return allocaContando(dimensione);
}
void* operator new[](std::size_t dimensione) {
    return allocaContando(dimensione);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace velarco {
namespace {

void BM_GiroARiposo(benchmark::State& state) {
    MondoSimulato mondo;
    assestaScrivaniaProArt(mondo);
    AppDelegate& app = AppDelegate::shared();
    // A few rounds first: the round-robin and the first profile check have come round once.
    for (int i = 0; i < 50; ++i) {
        mondo.orologio().attendi(app.giro());
        mondo.pompa();
    }
    long giri = 0;
    allocazioni = 0;
    for (auto _ : state) {
        // Pumping the test's queues is this program's own work, not the round's.
        contando = true;
        mondo.orologio().attendi(app.giro());
        contando = false;
        mondo.pompa();
        ++giri;
    }
    state.counters["allocazioni_per_giro"] =
        static_cast<double>(allocazioni.load()) / static_cast<double>(giri);
}
BENCHMARK(BM_GiroARiposo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
