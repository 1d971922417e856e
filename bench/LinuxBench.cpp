// The Linux backend's figures. One Get VCP through the i2c-dev channel, the simulated monitor
// answering the system-call seam in process in virtual time: the calls per exchange and the
// CPU time of core, backend and monitor (the kernel's share is in bench/strace-ddc). Detection
// on a fake root on disk with 1, 4, 16 and 64 connectors: listing the AV services, finding the
// displays as MonitorASUS does (the online list, then each display's properties), and the
// sleep watcher's check. The shortcut editor's conflict check on a key press, with KDE's and
// Xfce's settings files of a well-used desktop and GNOME's gsettings when it is on the PATH:
// the usual check, which reads nothing again, and one after a settings file changed, which
// reads everything again.
#include <benchmark/benchmark.h>

#include <fstream>

#include "MacchinaLinux.h"
#include "monitor/DDC.h"
#include "platform/linux/AbbreviazioniDesktopLinux.h"
#include "platform/linux/ConnettoreDrm.h"
#include "platform/linux/DisplayDrm.h"
#include "platform/linux/ProcessiLinux.h"
#include "platform/linux/ServiziAVLinux.h"
#include "shortcuts/Scorciatoie.h"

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
BENCHMARK(BM_Elenca)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The second argument 1: the displays as the machine keeps them, each walk the first after a
// change (a display made for it), so it reads the connectors once; 0: every question reads
// them afresh, as under a test's root.
void BM_TrovaDisplay(benchmark::State& state) {
    RadiceFinta radice;
    radiceCon(radice, static_cast<int>(state.range(0)));
    const bool tenuti = state.range(1) != 0;
    const ConnettoriDrm::Validita validita =
        tenuti ? ConnettoriDrm::validitaMacchina : ConnettoriDrm::Validita::zero();
    for (auto _ : state) {
        DisplayDrm display(std::make_shared<ConnettoriDrm>(radice.percorso(), validita));
        for (const IdDisplay id : display.online()) benchmark::DoNotOptimize(display.info(id));
    }
    state.SetLabel(tenuti ? "kept" : "read afresh");
}
BENCHMARK(BM_TrovaDisplay)->ArgsProduct({{1, 4, 16, 64}, {0, 1}})->Unit(benchmark::kMicrosecond);

// What the sleep watcher reads each second: whether the connected displays sleep.
void BM_SonnoDegliSchermi(benchmark::State& state) {
    RadiceFinta radice;
    radiceCon(radice, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ConnettoreDrm::sonnoDeiCollegati(radice.percorso()));
}
BENCHMARK(BM_SonnoDegliSchermi)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// A desktop's settings under the machine's configuration folder: KDE's with `azioni` actions
// of two shortcuts each, Xfce's with as many custom commands.
void impostazioniDesktop(const std::filesystem::path& config, int azioni) {
    std::filesystem::create_directories(config / "xfce4/xfconf/xfce-perchannel-xml");
    std::ofstream kde(config / "kglobalshortcutsrc");
    std::ofstream xfce(config / "xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml");
    kde << "[kwin]\n_k_friendly_name=KWin\n";
    xfce << "<channel name=\"xfce4-keyboard-shortcuts\"><property name=\"commands\">"
            "<property name=\"custom\">\n";
    for (int i = 0; i < azioni; ++i) {
        const std::string n = std::to_string(i % 12 + 1);
        kde << "Action " << i << "=Meta+Ctrl+F" << n << "\tMeta+Alt+F" << n << ",none,Action " << i
            << "\n";
        xfce << "<property name=\"&lt;Super&gt;&lt;Shift&gt;F" << n
             << "\" type=\"string\" value=\"command-" << i << "\"/>\n";
    }
    xfce << "</property></property></channel>\n";
}

// The check of a free combination: every step runs, the desktop's list read to its end.
void BM_ConflittoSuLinux(benchmark::State& state) {
    MacchinaLinux m;
    const std::filesystem::path config = m.piattaforma().cartelle->configurazione();
    impostazioniDesktop(config, static_cast<int>(state.range(0)));
    m.piattaforma().processi = std::make_unique<ProcessiLinux>();
    m.piattaforma().abbreviazioni = std::make_unique<AbbreviazioniDesktopLinux>(
        config, ambienteDiSistema, *m.piattaforma().processi);
    Scorciatoie& s = Scorciatoie::shared();
    const Combinazione libera{40, Combinazione::control | Combinazione::option};  // Ctrl+Alt+K
    benchmark::DoNotOptimize(s.conflitto(libera, AzioneScorciatoia::ruota0));     // the first read
    const bool riletto = state.range(1) != 0;
    int giro = 0;
    for (auto _ : state) {
        if (riletto) {
            state.PauseTiming();
            std::ofstream(config / "kglobalshortcutsrc", std::ios::app) << "# " << ++giro << "\n";
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(s.conflitto(libera, AzioneScorciatoia::ruota0));
    }
    state.counters["gsettings"] =
        ProcessiLinux::cerca("gsettings", ambienteDiSistema("PATH")).has_value() ? 1 : 0;
}
BENCHMARK(BM_ConflittoSuLinux)
    ->ArgNames({"azioni", "riletto"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velarco
