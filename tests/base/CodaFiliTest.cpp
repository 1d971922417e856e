#include "base/CodaFili.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "base/CodaSeriale.h"
#include "base/OrologioVirtuale.h"
#include "base/PoolSfondo.h"

namespace velarco {
namespace {

TEST(CodaSeriale, RunsOneItemAtATimeInTheOrderPostedOffTheCallersThread) {
    OrologioVirtuale orologio;
    CodaSeriale coda(orologio);
    std::vector<int> ordine;  // touched only by the queue's thread, one item at a time
    std::atomic<int> inCorso{0};
    std::atomic<bool> sovrapposti{false};
    std::atomic<bool> sulChiamante{false};
    std::promise<void> finito;
    const auto chiamante = std::this_thread::get_id();
    constexpr int quanti = 500;
    for (int i = 0; i < quanti; ++i) {
        coda.esegui([&, i] {
            if (++inCorso > 1) sovrapposti = true;
            if (std::this_thread::get_id() == chiamante) sulChiamante = true;
            ordine.push_back(i);
            --inCorso;
            if (i == quanti - 1) finito.set_value();
        });
    }
    finito.get_future().wait();

    EXPECT_FALSE(sovrapposti);
    EXPECT_FALSE(sulChiamante);
    ASSERT_EQ(ordine.size(), static_cast<std::size_t>(quanti));
    for (int i = 0; i < quanti; ++i) EXPECT_EQ(ordine[i], i);
}

// Closing lets the running item finish, drops what has not started and what is posted later.
TEST(CodaSeriale, ClosingDropsWorkNotStarted) {
    OrologioVirtuale orologio;
    CodaSeriale coda(orologio);
    std::latch iniziato(1);
    std::latch libera(1);
    std::atomic<bool> primoFinito{false};
    std::atomic<int> scartatiEseguiti{0};
    coda.esegui([&] {
        iniziato.count_down();
        libera.wait();
        primoFinito = true;
    });
    iniziato.wait();
    coda.esegui([&] { ++scartatiEseguiti; });

    std::thread chiusura([&] { coda.chiudi(); });
    // Closed once a posted item is released as soon as it is posted: the worker is still
    // held by the first item, so only closing can have released it.
    for (;;) {
        auto sonda = std::make_shared<int>(0);
        std::weak_ptr<int> osservata = sonda;
        coda.esegui([sonda = std::move(sonda)] {});
        if (osservata.expired()) break;
        std::this_thread::yield();
    }
    libera.count_down();
    chiusura.join();

    EXPECT_TRUE(primoFinito);
    EXPECT_EQ(scartatiEseguiti.load(), 0);
    coda.esegui([&] { ++scartatiEseguiti; });
    EXPECT_EQ(scartatiEseguiti.load(), 0);
}

TEST(CodaSeriale, WaitingForWorkReturnsOnceItRanOrWasDropped) {
    OrologioVirtuale orologio;
    CodaSeriale coda(orologio);
    std::thread::id filo;
    coda.eseguiEAttendi([&] { filo = std::this_thread::get_id(); });
    EXPECT_NE(filo, std::thread::id{});
    EXPECT_NE(filo, std::this_thread::get_id());

    coda.chiudi();
    bool eseguito = false;
    coda.eseguiEAttendi([&] { eseguito = true; });  // dropped by the closed queue: no hang
    EXPECT_FALSE(eseguito);
}

TEST(PoolSfondo, RunsItemsSideBySide) {
    OrologioVirtuale orologio;
    EXPECT_GE(PoolSfondo::filiPredefiniti(), 2u);
    EXPECT_LE(PoolSfondo::filiPredefiniti(), 4u);
    constexpr int fili = 4;
    PoolSfondo pool(orologio, fili);
    // Each item waits for all the others: this only completes if they run at the same time.
    std::latch tuttiInsieme(fili);
    std::latch finiti(fili);
    for (int i = 0; i < fili; ++i) {
        pool.esegui([&] {
            tuttiInsieme.arrive_and_wait();
            finiti.count_down();
        });
    }
    finiti.wait();
}

TEST(PoolSfondo, WorkPostedFromWorkRuns) {
    OrologioVirtuale orologio;
    PoolSfondo pool(orologio, 2);
    std::promise<int> risultato;
    pool.esegui([&] { pool.esegui([&] { risultato.set_value(42); }); });
    EXPECT_EQ(risultato.get_future().get(), 42);
}

}  // namespace
}  // namespace velarco
