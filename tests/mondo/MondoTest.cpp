#include "mondo/Mondo.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/CodaSeriale.h"
#include "base/CodeReali.h"
#include "base/OrologioReale.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

std::vector<std::string>* registro = nullptr;

struct Primo {
    explicit Primo(Mondo&) { registro->push_back("crea primo"); }
    ~Primo() { registro->push_back("distruggi primo"); }
};

// Builds another subsystem while being built: the creation lock must allow it.
struct Secondo {
    explicit Secondo(Mondo& mondo) : primo(mondo.sottosistema<Primo>()) {
        registro->push_back("crea secondo");
    }
    ~Secondo() { registro->push_back("distruggi secondo"); }
    Primo& primo;
};

struct Contatore {
    explicit Contatore(Mondo&) { ++creati; }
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
    EXPECT_EQ(righe, (std::vector<std::string>{"crea primo", "crea secondo", "distruggi secondo",
                                               "distruggi primo"}));
    registro = nullptr;
}

TEST(Mondo, EachWorldHasItsOwnInstances) {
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
        fili.emplace_back([&, i] { visti[i] = &mondo.sottosistema<Contatore>(); });
    }
    for (auto& filo : fili) filo.join();
    EXPECT_EQ(Contatore::creati.load(), 1);
    for (auto* visto : visti) EXPECT_EQ(visto, visti[0]);
}

// A subsystem that background work keeps writing to while the world goes away.
struct Bersaglio {
    explicit Bersaglio(Mondo&) {}
    std::array<std::atomic<int>, 64> scritti{};
};

TEST(Mondo, QueuedWorkNeverRunsAgainstDestroyedSubsystems) {
    for (int volta = 0; volta < 20; ++volta) {
        auto orologio = std::make_unique<OrologioReale>();
        auto code =
            std::make_unique<CodeReali>(*orologio, std::make_unique<CodaSeriale>(*orologio));
        Mondo mondo(nullptr, std::move(orologio), std::move(code), nullptr);
        Bersaglio& bersaglio = mondo.sottosistema<Bersaglio>();
        for (int i = 0; i < 500; ++i) {
            mondo.code().sfondo().esegui([&bersaglio, i] { bersaglio.scritti[i % 64].store(i); });
            mondo.code().seriale("scritture").esegui([&bersaglio, i] {
                bersaglio.scritti[0].store(i);
            });
            mondo.code().sfondo().dopo(1ms, [&bersaglio, i] { bersaglio.scritti[1].store(i); });
        }
    }  // the sanitizer builds report any item that ran after Bersaglio was destroyed
}

TEST(Mondo, InstalledWorldIsCurrentUntilDestroyed) {
    {
        Mondo mondo(nullptr, nullptr, nullptr, nullptr);
        Mondo::installa(&mondo);
        EXPECT_TRUE(Mondo::installato());
        EXPECT_EQ(&Mondo::corrente(), &mondo);
    }
    EXPECT_FALSE(Mondo::installato());
}

}  // namespace
}  // namespace velarco
