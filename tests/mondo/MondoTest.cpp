/*
 * Checks that Mondo builds a subsystem the first time its type is asked for, hands out that same
 * instance afterwards and destroys it with the world. The small subsystems here receive nothing
 * but the Mondo, so they report what happens to them through globals that a test sets before
 * asking for them.
 */
#include "mondo/Mondo.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/CodaSeriale.h"
#include "base/CodeReali.h"
#include "base/OrologioReale.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

// Must point to a living vector whenever a Primo or Secondo is built or destroyed.
std::vector<std::string>* registro = nullptr;

struct Primo {
    explicit Primo(Mondo&) { registro->push_back("crea primo"); }
    ~Primo() { registro->push_back("distruggi primo"); }
};

// Builds another subsystem while being built: the creation lock must allow it.
struct Secondo {
    // The member is initialized before the body runs, so Primo is complete first. Destruction in
    // reverse order then keeps the reference valid throughout ~Secondo.
    explicit Secondo(Mondo& mondo) : primo(mondo.sottosistema<Primo>()) {
        registro->push_back("crea secondo");
    }
    ~Secondo() { registro->push_back("distruggi secondo"); }
    Primo& primo;
};

struct Contatore {
    explicit Contatore(Mondo&) { ++creati; }
    // Shared by all worlds, so the test sets it to zero first.
    static inline std::atomic<int> creati{0};
};

TEST(Mondo, CreatesOnFirstUseAndDestroysInReverseOrder) {
    std::vector<std::string> righe;
    registro = &righe;
    {
        Mondo mondo(nullptr, nullptr, nullptr, nullptr);
        Secondo& secondo = mondo.sottosistema<Secondo>();
        EXPECT_EQ(&secondo, &mondo.sottosistema<Secondo>());
        EXPECT_EQ(&secondo.primo, &mondo.sottosistema<Primo>());
    }
    // Compared after the inner scope has closed, when the destructors have added their lines.
    EXPECT_EQ(righe, (std::vector<std::string>{"crea primo", "crea secondo", "distruggi secondo",
                                               "distruggi primo"}));
    registro = nullptr;
}

TEST(Mondo, EachWorldHasItsOwnInstances) {
    // Declared before the worlds so that it outlives them: their destructors still write to it.
    std::vector<std::string> righe;
    registro = &righe;
    Mondo a(nullptr, nullptr, nullptr, nullptr);
    Mondo b(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(&a.sottosistema<Primo>(), &b.sottosistema<Primo>());
}

TEST(Mondo, ConcurrentFirstUseCreatesOneInstance) {
    Contatore::creati = 0;
    Mondo mondo(nullptr, nullptr, nullptr, nullptr);
    std::vector<std::thread> fili;
    std::vector<Contatore*> visti(8);
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value and each thread fills its own slot, so the vector needs
        // no lock.
        fili.emplace_back([&, i] { visti[i] = &mondo.sottosistema<Contatore>(); });
    }
    for (auto& filo : fili) filo.join();
    EXPECT_EQ(Contatore::creati.load(), 1);
    for (auto* visto : visti) EXPECT_EQ(visto, visti[0]);
}

// A subsystem that background work keeps writing to while the world goes away. Whether it
// still lives is kept outside it, so a late item is counted instead of touching freed memory.
struct Vita {
    std::atomic<bool> vivo{false};
    std::atomic<int> tardivi{0};
};
// Lets Bersaglio reach the current round's state; the shared pointer in the test owns it.
Vita* vita = nullptr;

struct Bersaglio {
    explicit Bersaglio(Mondo&) { vita->vivo = true; }
    ~Bersaglio() { vita->vivo = false; }
    std::array<std::atomic<int>, 64> scritti{};
};

TEST(Mondo, QueuedWorkNeverRunsAgainstDestroyedSubsystems) {
    for (int volta = 0; volta < 20; ++volta) {
        auto stato = std::make_shared<Vita>();
        vita = stato.get();
        {
            auto orologio = std::make_unique<OrologioReale>();
            // The queues refer to the clock, and moving the unique pointers into the world leaves
            // the clock at the same address.
            auto code =
                std::make_unique<CodeReali>(*orologio, std::make_unique<CodaSeriale>(*orologio));
            Mondo mondo(nullptr, std::move(orologio), std::move(code), nullptr);
            // Built before any work is queued, otherwise early items would find it not alive and
            // count as late.
            Bersaglio& bersaglio = mondo.sottosistema<Bersaglio>();
            const auto scrivi = [stato, &bersaglio](std::size_t dove, int valore) {
                if (!stato->vivo) {
                    ++stato->tardivi;
                    return;
                }
                bersaglio.scritti[dove].store(valore);
            };
            for (int i = 0; i < 500; ++i) {
                mondo.code().sfondo().esegui([scrivi, i] { scrivi(i % 64, i); });
                mondo.code().seriale("scritture").esegui([scrivi, i] { scrivi(0, i); });
                // The delay makes it likely that items are still pending when the world is
                // destroyed right after the loop.
                mondo.code().sfondo().dopo(1ms, [scrivi, i] { scrivi(1, i); });
            }
        }
        EXPECT_EQ(stato->tardivi.load(), 0) << "round " << volta;
    }
    vita = nullptr;
}

TEST(Mondo, InstalledWorldIsCurrentUntilDestroyed) {
    {
        Mondo mondo(nullptr, nullptr, nullptr, nullptr);
        Mondo::installa(&mondo);
        EXPECT_TRUE(Mondo::installato());
        EXPECT_EQ(&Mondo::corrente(), &mondo);
    }
    // Nothing here uninstalls the world, so its destructor has to.
    EXPECT_FALSE(Mondo::installato());
}

}  // namespace
}  // namespace velarco
