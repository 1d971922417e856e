// Switching with every thread of the app running at once: the polling thread's rounds (with
// their realignment and the learning from each input read), the switching queue's own thread,
// and the main queue where requests start, completions arrive and the menu is built. Meant to
// be run under ThreadSanitizer as much as on its own.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../MondoSimulato.h"
#include "app/AppDelegate.h"
#include "app/FinestreApp.h"
#include "app/MenuBarra.h"
#include "app/RichiesteUrl.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

struct ShellMuta final : FinestreApp {
    void attaccaMenu() override {}
    void updateIcon() override {}
    void apriMenu() override {}
    void showPrefs() override {}
    void showPannello() override {}
    void apriAbbina() override {}
};

TEST(ConcorrenzaCommutazioni, PollingSwitchingAndTheMainQueueTogether) {
    MondoSimulato w(ModelloMonitor::pa27jcv(), std::nullopt, MondoSimulato::TipoCode::reali);
    w.monitor->impostaComputer(0x11, true);
    // Capabilities from the defaults: no background read outlives the test.
    w.impostazioni().imposta("capacita.PA27JCV", w.monitor->modello().capacita);
    ShellMuta shell;
    std::atomic<bool> fine{false};
    std::thread polling;
    AppDelegate::shared().applicationDidFinishLaunching(shell, {}, [&](std::function<void()>) {
        polling = std::thread([&] {
            while (!fine.load()) w.orologio().attendi(AppDelegate::shared().giro());
        });
    });

    CodaManuale& principale = static_cast<CodaManuale&>(w.mondo().code().principale());
    std::atomic<int> completati{0};
    const auto contati = [&](bool) { ++completati; };
    int chiesti = 0;
    const char* modi[] = {"pc", "mac", "pbp", "mac"};
    for (int giro = 0; giro < 12; ++giro) {
        if (giro % 3 == 0) {
            Collegamenti::rileva([&] { ++completati; });
            ++chiesti;
        }
        Collegamenti::passa(modi[giro % 4], std::nullopt, contati);
        ++chiesti;
        RichiesteUrl::apri({"velarco://modo/mac"});
        // While the work runs: the menu, the record, the learning from a stray input read.
        for (int i = 0; i < 50; ++i) {
            MenuBarra::shared().costruisci();
            Collegamenti::osserva(0x11);
            Collegamenti::richiediAllineamento();
            principale.pompa();
        }
    }
    // Requests replaced while waiting are never completed: wait for the last switch, and for a
    // detection queued after it, which runs once everything before it has.
    std::atomic<bool> ultimo{false};
    std::atomic<bool> tutto{false};
    Collegamenti::passa("mac", std::nullopt, [&](bool) { ultimo = true; });
    Collegamenti::rileva([&] { tutto = true; });
    while (!tutto.load()) {
        principale.pompa();
        std::this_thread::yield();
    }
    fine = true;
    polling.join();
    principale.pompa();
    EXPECT_TRUE(ultimo.load());
    EXPECT_GT(completati.load(), 0);
    EXPECT_LE(completati.load(), chiesti);
    EXPECT_EQ(Collegamenti::stato().mac, MondoSimulato::usbC);
    EXPECT_FALSE(Schermo::busy());
}

}  // namespace
}  // namespace velarco
