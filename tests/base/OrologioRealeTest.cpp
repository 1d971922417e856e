/*
 * Runs the real clock with its timer thread. Latches hold that thread while a test fills the
 * queue, and promises tell the test when the last expected action has run, so results do not
 * depend on how fast the machine is. The tests cover order by due time, waking for an earlier
 * action, cancelling, and destruction with work still pending.
 */
#include "base/OrologioReale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace velarco {
namespace {

// No test sleeps: actions are scheduled in the past, so the timer thread runs them at once.

TEST(OrologioReale, RunsDueActionsOnItsTimerThreadInTimeOrder) {
    OrologioReale orologio;
    std::latch trattenuto(1);
    std::mutex mutex;
    std::vector<int> ordine;
    // Written on the timer thread without the mutex; the promise fulfilled later on that thread
    // makes the value visible to the test after its wait.
    std::thread::id filoAzioni;
    std::promise<void> finito;
    const Durata passato = orologio.adesso() - 1h;

    // The first action holds the timer thread until every other one is scheduled.
    orologio.programma(passato, [&] {
        filoAzioni = std::this_thread::get_id();
        trattenuto.wait();
    });
    orologio.programma(passato + 3s, [&] {
        std::lock_guard blocco(mutex);
        ordine.push_back(3);
        // This action is scheduled before the other two but is due last, so when it signals, 1 and
        // 2 are already in the list.
        finito.set_value();
    });
    orologio.programma(passato + 1s, [&] {
        std::lock_guard blocco(mutex);
        ordine.push_back(1);
    });
    orologio.programma(passato + 2s, [&] {
        std::lock_guard blocco(mutex);
        ordine.push_back(2);
    });
    trattenuto.count_down();
    finito.get_future().wait();

    std::lock_guard blocco(mutex);
    EXPECT_EQ(ordine, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(filoAzioni, std::this_thread::get_id());
}

TEST(OrologioReale, AnActionDueBeforeTheAwaitedOneWakesTheThread) {
    OrologioReale orologio;
    std::promise<void> finito;
    // The thread is now waiting for a time an hour away. If the third action did not wake it, the
    // test would hang on the future.
    orologio.programma(orologio.adesso() + 1h, [] {});
    orologio.programma(orologio.adesso() + 2h, [] {});
    orologio.programma(orologio.adesso() - 1s, [&] { finito.set_value(); });
    finito.get_future().wait();
}

TEST(OrologioReale, CancelledAndPendingActionsNeverRun) {
    // Declared outside the block so that it outlives the clock and can be read after the
    // destructor. The amounts tell failures apart: 100 for the cancelled action, 1000 for the
    // pending one.
    std::atomic<int> eseguite{0};
    {
        OrologioReale orologio;
        std::latch trattenuto(1);
        std::promise<void> finito;
        // Keeps the timer thread busy, so the overdue action below is still queued when it is
        // cancelled.
        orologio.programma(orologio.adesso() - 1s, [&] { trattenuto.wait(); });
        const auto annullata = orologio.programma(orologio.adesso() - 1s, [&] { eseguite += 100; });
        orologio.programma(orologio.adesso() - 1s, [&] { finito.set_value(); });
        orologio.programma(orologio.adesso() + 1h, [&] { eseguite += 1000; });
        orologio.annulla(annullata);
        orologio.annulla(424242);
        trattenuto.count_down();
        finito.get_future().wait();
    }  // the one-hour action is dropped and the destructor returns at once
    EXPECT_EQ(eseguite.load(), 0);
}

TEST(OrologioReale, TimeIsMonotonicAndTheDateIsTheSystems) {
    OrologioReale orologio;
    const Durata prima = orologio.adesso();
    EXPECT_LE(prima, orologio.adesso());
    const auto scarto = orologio.data() - std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(scarto), std::chrono::seconds(5));
    // Zero and negative waits are accepted and must return.
    orologio.attendi(Durata{0});
    orologio.attendi(Durata{-5});
}

}  // namespace
}  // namespace velarco
