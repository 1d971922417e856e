/*
 * Tests a queue that hands work from any thread to Qt's event loop. Work is recorded as it runs,
 * and the test's own thread plays the loop by calling processEvents, so posted work waits until a
 * test lets it run. The virtual clock moves by explicit steps, which makes the delays exact; one
 * test uses the real clock instead.
 */
#include "ui/CodaQt.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "base/OrologioReale.h"
#include "base/OrologioVirtuale.h"

namespace velarco {
namespace {

// Work that records its number and the thread it ran on.
struct Lavori {
    // The returned function keeps a pointer to this object, which must therefore outlive the
    // queued work. The vectors need no lock as long as the work runs on the loop's thread.
    std::function<void()> lavoro(int n) {
        return [this, n] {
            eseguiti.push_back(n);
            fili.push_back(std::this_thread::get_id());
        };
    }
    std::vector<int> eseguiti;
    std::vector<std::thread::id> fili;
};

TEST(CodaQtTest, WorkFromAnyThreadRunsOnTheEventLoopInOrder) {
    OrologioVirtuale orologio;
    CodaQt coda(orologio);
    Lavori fatti;

    coda.esegui(fatti.lavoro(1));
    std::thread altro([&] {
        coda.esegui(fatti.lavoro(2));
        coda.esegui(fatti.lavoro(3));
    });
    // Joining before the loop runs fixes the order: 1 was posted before the thread began, 2 and 3
    // from within it.
    altro.join();
    EXPECT_TRUE(fatti.eseguiti.empty());  // posted, never run inline

    QCoreApplication::processEvents();
    EXPECT_EQ(fatti.eseguiti, (std::vector<int>{1, 2, 3}));
    for (const auto& filo : fatti.fili) EXPECT_EQ(filo, std::this_thread::get_id());
}

TEST(CodaQtTest, DelayedWorkIsPostedWhenTheClockReachesIt) {
    OrologioVirtuale orologio;
    CodaQt coda(orologio);
    bool eseguito = false;
    coda.dopo(2s, [&] { eseguito = true; });
    orologio.attendi(1s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(eseguito);
    orologio.attendi(1s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(eseguito);
}

TEST(CodaQtTest, OnTheRealClockDelayedWorkFromAnyThreadRunsOnTheEventLoop) {
    OrologioReale orologio;
    CodaQt coda(orologio);
    Lavori fatti;
    coda.dopo(0s, fatti.lavoro(1));
    std::thread altro([&] { coda.dopo(0s, fatti.lavoro(2)); });
    altro.join();
    EXPECT_TRUE(fatti.eseguiti.empty());  // never inline, not even when already due

    while (fatti.eseguiti.size() < 2) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(fatti.eseguiti, (std::vector<int>{1, 2}));
    for (const auto& filo : fatti.fili) EXPECT_EQ(filo, std::this_thread::get_id());
}

TEST(CodaQtTest, WaitingForWorkRunsItOnTheEventLoop) {
    OrologioVirtuale orologio;
    CodaQt coda(orologio);
    std::thread::id filo;
    std::atomic<bool> finito = false;
    std::thread altro([&] {
        coda.eseguiEAttendi([&] { filo = std::this_thread::get_id(); });
        finito = true;
    });
    while (!finito) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // This must follow the loop above: the other thread stays blocked in eseguiEAttendi until this
    // one processes events.
    altro.join();
    EXPECT_EQ(filo, std::this_thread::get_id());

    // On the loop's own thread it cannot wait for the loop: the work runs at once.
    bool eseguito = false;
    coda.eseguiEAttendi([&] { eseguito = true; });
    EXPECT_TRUE(eseguito);
}

TEST(CodaQtTest, WorkPendingWhenTheQueueGoesIsDropped) {
    OrologioVirtuale orologio;
    bool eseguito = false;
    {
        // The inner scope destroys the queue before the events are processed, while the flag its
        // work would set is still alive.
        CodaQt coda(orologio);
        coda.esegui([&] { eseguito = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(eseguito);
}

}  // namespace
}  // namespace velarco
