/*
 * Drives a clock whose time moves when a test asks for it. programma queues an action; attendi,
 * avanza and avanzaFino move time towards a target and run what falls due on the way, with adesso
 * showing the due time of the action being run. Actions may themselves schedule, cancel or wait,
 * and several threads may move the same clock. Most tests record names with times, so both order
 * and moment are checked.
 */
#include "base/OrologioVirtuale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace velarco {
namespace {

using Registro = std::vector<std::pair<std::string, Durata>>;

TEST(OrologioVirtuale, RunsDueActionsInTimeOrderAtTheirOwnTime) {
    OrologioVirtuale orologio;
    Registro visti;
    auto annota = [&](std::string nome) {
        // The name is copied because the action runs after annota has returned; the list and the
        // clock are captured by reference and outlive it.
        return [&, nome] { visti.emplace_back(nome, orologio.adesso()); };
    };
    orologio.programma(30ms, annota("c"));
    orologio.programma(10ms, annota("a"));
    orologio.programma(30ms, annota("d"));  // same time as "c": scheduled later, runs later
    orologio.programma(20ms, annota("b"));
    orologio.programma(60ms, annota("oltre"));

    orologio.attendi(50ms);

    EXPECT_EQ(visti, (Registro{{"a", 10ms}, {"b", 20ms}, {"c", 30ms}, {"d", 30ms}}));
    EXPECT_EQ(orologio.adesso(), 50ms);
    EXPECT_EQ(orologio.prossimo(), 60ms);
    EXPECT_EQ(orologio.programmate(), 1u);
}

TEST(OrologioVirtuale, ActionsScheduledOnTheWayRunWhenDueWithinTheSameMove) {
    OrologioVirtuale orologio(100ms);
    Registro visti;
    orologio.programma(110ms, [&] {
        visti.emplace_back("primo", orologio.adesso());
        // The move goes from 100 to 120 ms. This action is due at 115, so it joins the same move,
        // after "secondo" at 112; the next one is due at 160 and stays queued.
        orologio.programma(orologio.adesso() + 5ms,
                           [&] { visti.emplace_back("dentro", orologio.adesso()); });
        orologio.programma(orologio.adesso() + 50ms,
                           [&] { visti.emplace_back("fuori", orologio.adesso()); });
    });
    orologio.programma(112ms, [&] { visti.emplace_back("secondo", orologio.adesso()); });

    orologio.avanza(20ms);
    EXPECT_EQ(visti, (Registro{{"primo", 110ms}, {"secondo", 112ms}, {"dentro", 115ms}}));

    // The target is included: an action due exactly at 160 ms runs.
    orologio.avanzaFino(160ms);
    EXPECT_EQ(visti.back(), (std::pair<std::string, Durata>{"fuori", 160ms}));
    EXPECT_EQ(orologio.prossimo(), std::nullopt);
}

TEST(OrologioVirtuale, WaitingInsideAnActionMovesTimeFromThatAction) {
    OrologioVirtuale orologio;
    Registro visti;
    orologio.programma(10ms, [&] {
        // The inner wait goes from 10 to 25 ms, so "venti" is recorded before this action ends.
        // The outer wait keeps its own target of 30 and does not add its length to 25.
        orologio.attendi(15ms);  // runs the action at 20 ms on the way
        visti.emplace_back("dopo attesa", orologio.adesso());
    });
    orologio.programma(20ms, [&] { visti.emplace_back("venti", orologio.adesso()); });
    orologio.programma(40ms, [&] { visti.emplace_back("quaranta", orologio.adesso()); });

    orologio.attendi(30ms);

    EXPECT_EQ(visti, (Registro{{"venti", 20ms}, {"dopo attesa", 25ms}}));
    EXPECT_EQ(orologio.adesso(), 30ms);
}

TEST(OrologioVirtuale, CancelledActionsNeverRun) {
    OrologioVirtuale orologio;
    int eseguite = 0;
    const auto tenuta = orologio.programma(10ms, [&] { ++eseguite; });
    const auto annullata = orologio.programma(10ms, [&] { ++eseguite; });
    // An action may cancel a later one.
    const auto daAnnullare = orologio.programma(30ms, [&] { eseguite += 100; });
    // Runs at 20 ms, in the same move that would reach the other action at 30 ms.
    orologio.programma(20ms, [&] { orologio.annulla(daAnnullare); });

    orologio.annulla(annullata);
    orologio.annulla(annullata);  // twice, and an unknown id: harmless
    orologio.annulla(9999);
    orologio.avanza(1s);
    orologio.annulla(tenuta);  // already run: harmless

    // Just the action held by "tenuta" has counted; the one cancelled on the way would have added
    // 100.
    EXPECT_EQ(eseguite, 1);
}

TEST(OrologioVirtuale, PastDueActionRunsOnTheNextMoveNotWhenScheduled) {
    OrologioVirtuale orologio(50ms);
    // A value the clock cannot show here, so it means "not run yet".
    Durata vista{-1};
    orologio.programma(10ms, [&] { vista = orologio.adesso(); });
    EXPECT_EQ(vista, Durata{-1});
    // prossimo gives the due time as scheduled, even when it is already behind the clock.
    EXPECT_EQ(orologio.prossimo(), 10ms);

    // A move of no length is enough to run what is overdue.
    orologio.avanza(0ms);

    EXPECT_EQ(vista, 50ms);  // time never goes back to the due time
    EXPECT_EQ(orologio.adesso(), 50ms);
}

TEST(OrologioVirtuale, TimeNeverGoesBack) {
    OrologioVirtuale orologio(1s);
    // A target behind the clock leaves the time where it is.
    orologio.avanzaFino(500ms);
    EXPECT_EQ(orologio.adesso(), 1s);
    orologio.avanza(-300ms);
    EXPECT_EQ(orologio.adesso(), 1s);
}

TEST(OrologioVirtuale, DateFollowsTimeFromWhenItWasSet) {
    OrologioVirtuale orologio;
    EXPECT_EQ(orologio.data(), OrologioVirtuale::dataPredefinita);
    orologio.avanza(90s);
    EXPECT_EQ(orologio.data(), OrologioVirtuale::dataPredefinita + 90s);

    const Istante nuova = std::chrono::sys_days{std::chrono::year{2030} / 6 / 15};
    orologio.impostaData(nuova);
    // The new date counts from the moment it is set: the 90 seconds that passed before it are not
    // added.
    orologio.avanza(2h);
    EXPECT_EQ(orologio.data(), nuova + 2h);
}

// The captures of an action are released after it runs; a capture whose destructor uses the
// clock must not find the clock's lock held.
TEST(OrologioVirtuale, ReleasingAnActionsCapturesMayUseTheClock) {
    OrologioVirtuale orologio;
    struct Guardia {
        OrologioVirtuale& orologio;
        Orologio::IdProgrammato altro;
        ~Guardia() { orologio.annulla(altro); }
    };
    bool altroEseguito = false;
    const auto altro = orologio.programma(20ms, [&] { altroEseguito = true; });
    auto guardia = std::make_shared<Guardia>(Guardia{orologio, altro});
    // Moving the pointer in leaves the test body without an owner, so the guard ends with the
    // action's captures and not at the end of the test.
    orologio.programma(10ms, [guardia = std::move(guardia)] {});

    orologio.avanza(30ms);

    EXPECT_FALSE(altroEseguito);
}

TEST(OrologioVirtuale, ThreadsWaitingAtOnceEachMoveTimeForward) {
    OrologioVirtuale orologio;
    std::atomic<int> eseguite{0};
    std::atomic<bool> tornatoIndietro{false};
    constexpr int fili = 4;
    constexpr int giri = 200;
    std::vector<std::thread> lavoratori;
    for (int f = 0; f < fili; ++f) {
        lavoratori.emplace_back([&] {
            Durata ultimo{0};
            for (int g = 0; g < giri; ++g) {
                // Due 3 ms ahead while the thread waits 1 ms, so an action may run in a later
                // round or inside another thread's wait; the counter is atomic for that reason.
                orologio.programma(orologio.adesso() + 3ms, [&] { ++eseguite; });
                orologio.attendi(1ms);
                const Durata ora = orologio.adesso();
                if (ora < ultimo) tornatoIndietro = true;
                ultimo = ora;
            }
        });
    }
    for (auto& filo : lavoratori) filo.join();
    // Runs what the last rounds left queued, at most 3 ms ahead; without it the count could fall
    // short of 4 × 200 = 800.
    orologio.avanza(1s);

    EXPECT_FALSE(tornatoIndietro);
    EXPECT_EQ(eseguite.load(), fili * giri);
    // The bound takes the waits of one thread, 200 ms, plus the final second, and so holds even
    // when the waits of different threads overlap.
    EXPECT_GE(orologio.adesso(), Durata{giri * 1ms} + 1s);
}

}  // namespace
}  // namespace velarco
