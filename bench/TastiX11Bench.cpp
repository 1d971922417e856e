// A global hot key on a real X server (Xvfb): the CPU time, in this process, from a key press
// typed through XTest to the action's identifier on the main queue, through TastiRapidiX11's
// grab, its reading thread and the queue. Skipped when there is no Xvfb.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

#include "ServerXReale.h"
#include "base/CodaManuale.h"
#include "base/Contesto.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "platform/x11/TastiRapidiX11.h"

namespace velarco {
namespace {

constexpr std::uint32_t kTastoK = 40;                        // Apple's K
constexpr std::uint32_t kControlloOpzione = 0x1000 | 0x800;  // hot-key layout

void BM_PressioneX11(benchmark::State& state) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) {
        state.SkipWithError("no Xvfb (scripts/setup)");
        return;
    }
    ServerXReale server({"/usr/bin/Xvfb", "-nolisten", "tcp"});
    ::Display* tastiera = XOpenDisplay(server.display().c_str());
    if (server.display().empty() || tastiera == nullptr) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    OrologioVirtuale orologio;
    CodaManuale coda(orologio);
    coda.impostaInLinea(true);  // the action runs where the queue receives it
    ImpostazioniMemoria impostazioni;
    Contesto::installa(&impostazioni, &coda);
    {
        auto tasti = TastiRapidiX11::apri(server.display());
        std::mutex mutex;
        std::condition_variable arrivata;
        int arrivate = 0;
        Iscrizione iscrizione = tasti->suPressione([&](std::uint32_t) {
            const std::lock_guard blocco(mutex);
            ++arrivate;
            arrivata.notify_all();
        });
        if (!tasti->registra(7, kTastoK, kControlloOpzione).riferimento) {
            state.SkipWithError("the grab was refused");
        }
        const auto batti = [tastiera](KeySym simbolo, Bool giu) {
            XTestFakeKeyEvent(tastiera, XKeysymToKeycode(tastiera, simbolo), giu, CurrentTime);
        };
        int attese = 0;
        for (auto _ : state) {
            batti(XK_Control_L, True);
            batti(XK_Alt_L, True);
            batti(XK_k, True);
            batti(XK_k, False);
            batti(XK_Alt_L, False);
            batti(XK_Control_L, False);
            XFlush(tastiera);
            ++attese;
            std::unique_lock blocco(mutex);
            if (!arrivata.wait_for(blocco, std::chrono::seconds(10),
                                   [&] { return arrivate == attese; })) {
                state.SkipWithError("a press never arrived");
                break;
            }
        }
        iscrizione = {};
    }
    Contesto::installa(nullptr, nullptr);
    XCloseDisplay(tastiera);
}
BENCHMARK(BM_PressioneX11)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
