/*
 * Checks a queue that holds posted work until the test runs it with passo or pompa, or switches it
 * to in-line mode, where posts run at once. Delayed work goes through an OrologioVirtuale: moving
 * the clock only posts it, and it still has to be pumped. eseguiEAttendi behaves differently by
 * thread, pumping on the queue's own one and running the work directly on another.
 */
#include "base/CodaManuale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/OrologioVirtuale.h"

namespace velarco {
namespace {

TEST(CodaManuale, RunsWorkOnlyWhenPumpedInOrder) {
    OrologioVirtuale orologio;
    CodaManuale coda(orologio);
    std::vector<int> ordine;
    coda.esegui([&] { ordine.push_back(1); });
    coda.esegui([&] {
        ordine.push_back(2);
        coda.esegui([&] { ordine.push_back(4); });  // posted while pumping: runs too
    });
    coda.esegui([&] { ordine.push_back(3); });
    EXPECT_TRUE(ordine.empty());
    // Three, not four: the nested post happens only when the second item runs.
    EXPECT_EQ(coda.inAttesa(), 3u);

    EXPECT_TRUE(coda.passo());
    EXPECT_EQ(ordine, std::vector<int>{1});
    // The count covers 2, 3 and the 4 that was posted by 2 during this call. 4 comes after 3
    // because it joined the back of the queue.
    EXPECT_EQ(coda.pompa(), 3u);
    EXPECT_EQ(ordine, (std::vector<int>{1, 2, 3, 4}));
    // False tells the caller that nothing was waiting.
    EXPECT_FALSE(coda.passo());
    EXPECT_EQ(coda.inAttesa(), 0u);
}

TEST(CodaManuale, InLineRunsWaitingWorkThenPostsRunAtOnce) {
    OrologioVirtuale orologio;
    CodaManuale coda(orologio);
    std::vector<int> ordine;
    coda.esegui([&] { ordine.push_back(1); });
    // Switching over drains what is already waiting, so older work cannot end up behind a later
    // post that runs at once.
    coda.impostaInLinea(true);
    EXPECT_EQ(ordine, std::vector<int>{1});
    coda.esegui([&] { ordine.push_back(2); });
    EXPECT_EQ(ordine, (std::vector<int>{1, 2}));

    coda.impostaInLinea(false);
    coda.esegui([&] { ordine.push_back(3); });
    EXPECT_EQ(coda.inAttesa(), 1u);
}

TEST(CodaManuale, DelayedWorkIsPostedWhenTheClockGetsThere) {
    OrologioVirtuale orologio;
    CodaManuale coda(orologio);
    bool eseguito = false;
    coda.dopo(2s, [&] { eseguito = true; });
    // One millisecond short of the 2 s delay, so the work is not even counted as waiting.
    orologio.avanza(1999ms);
    EXPECT_EQ(coda.inAttesa(), 0u);
    // Exactly 2 s is enough for the work to be posted, but not for it to run.
    orologio.avanza(1ms);
    EXPECT_EQ(coda.inAttesa(), 1u);
    EXPECT_FALSE(eseguito);
    coda.pompa();
    EXPECT_TRUE(eseguito);
}

// Its own pumping thread waiting for work (a test's worker waiting for the main queue) pumps
// it: the work runs after what was already waiting, and what is posted later stays.
TEST(CodaManuale, WaitingOnThePumpingThreadPumpsUpToTheWork) {
    OrologioVirtuale orologio;
    CodaManuale coda(orologio);
    std::vector<int> ordine;
    coda.esegui([&] { ordine.push_back(1); });
    // Pumping stops once this item has run: 1 was ahead of it and runs first, 3 is posted behind
    // it and stays.
    coda.eseguiEAttendi([&] {
        ordine.push_back(2);
        coda.esegui([&] { ordine.push_back(3); });
    });
    EXPECT_EQ(ordine, (std::vector<int>{1, 2}));
    EXPECT_EQ(coda.inAttesa(), 1u);
}

// Another thread (a test's polling thread, which nobody pumps the queue for) runs the work at
// once itself, leaving what was waiting.
TEST(CodaManuale, WaitingOnAnotherThreadRunsTheWorkThere) {
    OrologioVirtuale orologio;
    CodaManuale coda(orologio);
    bool primoEseguito = false;
    coda.esegui([&] { primoEseguito = true; });
    std::thread::id filo;
    std::thread altro([&] { coda.eseguiEAttendi([&] { filo = std::this_thread::get_id(); }); });
    // Read before the join, since a joined thread object gives the empty id.
    const std::thread::id idAltro = altro.get_id();
    altro.join();
    EXPECT_EQ(filo, idAltro);
    EXPECT_FALSE(primoEseguito);
    EXPECT_EQ(coda.inAttesa(), 1u);
}

TEST(CodaManuale, AcceptsWorkFromOtherThreads) {
    OrologioVirtuale orologio;
    CodaManuale coda(orologio);
    std::atomic<int> eseguiti{0};
    std::vector<std::thread> fili;
    for (int f = 0; f < 4; ++f) {
        fili.emplace_back([&] {
            for (int i = 0; i < 100; ++i) coda.esegui([&] { ++eseguiti; });
        });
    }
    for (auto& filo : fili) filo.join();
    // 4 threads post 100 items each; a post lost to a race would make the count fall below 400.
    EXPECT_EQ(coda.pompa(), 400u);
    EXPECT_EQ(eseguiti.load(), 400);
}

}  // namespace
}  // namespace velarco
