#include "base/CodeReali.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <memory>
#include <thread>

#include "base/CodaManuale.h"
#include "base/OrologioVirtuale.h"

namespace velarco {
namespace {

TEST(CodeReali, MainQueueIsTheOneHandedInAndSerialQueuesAreMadeOncePerName) {
    OrologioVirtuale orologio;
    auto principale = std::make_unique<CodaManuale>(orologio);
    CodaManuale* data = principale.get();
    CodeReali code(orologio, std::move(principale), 2);

    EXPECT_EQ(&code.principale(), data);
    EXPECT_EQ(&code.seriale("immagine.scritture"), &code.seriale("immagine.scritture"));
    EXPECT_NE(&code.seriale("immagine.scritture"), &code.seriale("collegamenti.cambi"));
}

TEST(CodeReali, BackgroundWorkHandsItsResultToTheMainQueue) {
    OrologioVirtuale orologio;
    auto principale = std::make_unique<CodaManuale>(orologio);
    CodaManuale& coda = *principale;
    CodeReali code(orologio, std::move(principale), 2);
    std::promise<void> postato;
    std::thread::id filoSfondo;
    int risultato = 0;

    code.sfondo().esegui([&] {
        filoSfondo = std::this_thread::get_id();
        code.seriale("collegamenti.cambi").esegui([&] {
            code.principale().esegui([&] { risultato = 7; });
            postato.set_value();
        });
    });
    postato.get_future().wait();
    coda.pompa();

    EXPECT_EQ(risultato, 7);
    EXPECT_NE(filoSfondo, std::this_thread::get_id());
}

// Work still running while the queues go away may post to another queue: it must find the
// queue closed, not destroyed, and be dropped whole: every hop's captures are released by
// the time the queues are gone, and the chains were cut, not run to their end.
TEST(CodeReali, TeardownWhileWorkPostsToOtherQueues) {
    OrologioVirtuale orologio;
    std::latch avviati(2);
    const auto traccia = std::make_shared<std::atomic<int>>(0);
    constexpr int salti = 1'000'000;
    {
        CodeReali code(orologio, std::make_unique<CodaManuale>(orologio), 2);
        auto rimbalza = [&code, traccia](auto& se, int resto) -> void {
            if (resto == 0) return;
            ++*traccia;
            code.seriale(resto % 2 ? "a" : "b").esegui([&code, se, resto] {
                code.sfondo().esegui([se, resto] { se(se, resto - 1); });
            });
        };
        code.sfondo().esegui([&, rimbalza] {
            avviati.count_down();
            rimbalza(rimbalza, salti);
        });
        code.seriale("c").esegui([&, rimbalza] {
            avviati.count_down();
            rimbalza(rimbalza, salti);
        });
        avviati.wait();
    }
    EXPECT_EQ(traccia.use_count(), 1) << "work kept after the queues went away";
    EXPECT_LT(traccia->load(), 2 * salti) << "the queues closed only once the work was done";
}

}  // namespace
}  // namespace velarco
