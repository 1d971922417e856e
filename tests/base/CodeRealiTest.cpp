#include "base/CodeReali.h"

#include <gtest/gtest.h>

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

// Whether this build checks memory and threads: only then is a queue used after it was
// destroyed seen, since the queue's memory is not yet reused when the work touches it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool conSanitizer = true;
#elif defined(__has_feature)
constexpr bool conSanitizer = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool conSanitizer = false;
#endif

// Work still running while the queues go away may post to another queue: it must find the
// queue closed, not destroyed.
TEST(CodeReali, SanitizerTeardownWhileWorkPostsToOtherQueues) {
    if (!conSanitizer) GTEST_SKIP() << "only a sanitizer build sees a destroyed queue used";
    OrologioVirtuale orologio;
    std::latch avviati(2);
    {
        CodeReali code(orologio, std::make_unique<CodaManuale>(orologio), 2);
        auto rimbalza = [&code](auto& se, int resto) -> void {
            if (resto == 0) return;
            code.seriale(resto % 2 ? "a" : "b").esegui([&code, se, resto] {
                code.sfondo().esegui([se, resto] { se(se, resto - 1); });
            });
        };
        code.sfondo().esegui([&, rimbalza] {
            avviati.count_down();
            rimbalza(rimbalza, 1'000'000);
        });
        code.seriale("c").esegui([&, rimbalza] {
            avviati.count_down();
            rimbalza(rimbalza, 1'000'000);
        });
        avviati.wait();
    }
}

}  // namespace
}  // namespace velarco
