/*
 * Exercises the Impostazioni key-value store through an in-memory implementation and through a
 * recording subclass that overrides the salva hook. Values go in with imposta and come back
 * through typed getters, which yield an empty optional when they have no answer. Registered
 * defaults form a second layer, consulted when a key has no stored value and left out of tutte and
 * of what is saved. Every test builds its own store, so no state passes between them.
 */
#include "base/Impostazioni.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/ImpostazioniMemoria.h"

namespace velarco {
namespace {

using namespace std::chrono;

// Records every save, to check what the store hands to its backing.
class ImpostazioniRegistrate final : public Impostazioni {
  public:
    // One full copy per salva call, in call order, so a comparison checks the number of saves as
    // well as their contents.
    std::vector<std::map<std::string, Valore>> salvataggi;

  protected:
    void salva(const std::map<std::string, Valore>& tutte) override { salvataggi.push_back(tutte); }
};

TEST(Impostazioni, TypedGettersAnswerOnlyForTheirOwnType) {
    ImpostazioniMemoria impostazioni;
    const Istante data = sys_days{year{2025} / 3 / 1};
    impostazioni.imposta("b", true);
    impostazioni.imposta("i", std::int64_t{-7});
    impostazioni.imposta("d", 0.25);
    impostazioni.imposta("t", std::string("ciao"));
    impostazioni.imposta("y", Bytes{1, 2, 3});
    impostazioni.imposta("a", data);
    impostazioni.imposta("n", std::vector<std::int64_t>{4, 5});

    EXPECT_EQ(impostazioni.booleano("b"), true);
    EXPECT_EQ(impostazioni.intero("i"), -7);
    EXPECT_EQ(impostazioni.decimale("d"), 0.25);
    EXPECT_EQ(impostazioni.testo("t"), "ciao");
    EXPECT_EQ(impostazioni.byte("y"), (Bytes{1, 2, 3}));
    EXPECT_EQ(impostazioni.data("a"), data);
    EXPECT_EQ(impostazioni.interi("n"), (std::vector<std::int64_t>{4, 5}));

    // Another type, or no key at all: none. The one conversion: a whole number read as a
    // decimal is that number (a hand-edited "interval": 1); a decimal is never truncated.
    EXPECT_EQ(impostazioni.decimale("i"), -7.0);
    // 0.25 must give no value here, not 0.
    EXPECT_EQ(impostazioni.intero("d"), std::nullopt);
    EXPECT_EQ(impostazioni.booleano("i"), std::nullopt);
    EXPECT_EQ(impostazioni.testo("y"), std::nullopt);
    EXPECT_EQ(impostazioni.intero("assente"), std::nullopt);
    EXPECT_EQ(impostazioni.valore("assente"), std::nullopt);
}

TEST(Impostazioni, RegisteredDefaultsAnswerOnlyForKeysNotStored) {
    ImpostazioniMemoria impostazioni;
    impostazioni.registraPredefiniti({{"interval", 0.25}, {"enabled", true}});
    // "enabled" is not in this second call, yet must still answer true below: registrations merge.
    impostazioni.registraPredefiniti({{"interval", 0.5}});  // replaces the same key only
    EXPECT_EQ(impostazioni.decimale("interval"), 0.5);
    EXPECT_EQ(impostazioni.booleano("enabled"), true);

    impostazioni.imposta("enabled", false);
    // A stored false is a real value and must win over the default true, not count as missing.
    EXPECT_EQ(impostazioni.booleano("enabled"), false);
    EXPECT_EQ(impostazioni.tutte(), (std::map<std::string, Valore>{{"enabled", false}}));

    impostazioni.rimuovi("enabled");
    EXPECT_EQ(impostazioni.booleano("enabled"), true);
    EXPECT_TRUE(impostazioni.tutte().empty());
}

TEST(Impostazioni, EveryChangeSavesTheWholeStoredSet) {
    ImpostazioniRegistrate impostazioni;
    impostazioni.registraPredefiniti({{"p", true}});
    impostazioni.imposta("a", std::int64_t{1});
    impostazioni.imposta("b", std::int64_t{2});
    impostazioni.imposta("b", std::int64_t{2});  // unchanged: nothing to save
    impostazioni.rimuovi("assente");             // nothing removed: nothing to save
    impostazioni.rimuovi("a");

    using Insieme = std::map<std::string, Valore>;
    // Five calls follow the registration but only three save: {a}, then {a, b}, then {b}. The
    // default "p" appears in none of them, and registering it caused no save.
    EXPECT_EQ(impostazioni.salvataggi,
              (std::vector<Insieme>{{{"a", std::int64_t{1}}},
                                    {{"a", std::int64_t{1}}, {"b", std::int64_t{2}}},
                                    {{"b", std::int64_t{2}}}}));
}

TEST(Impostazioni, SafeFromSeveralThreads) {
    ImpostazioniMemoria impostazioni;
    std::vector<std::thread> fili;
    std::atomic<bool> visteStrane{false};
    for (int f = 0; f < 4; ++f) {
        // f is captured by value because the loop changes it while the threads run; the rest is
        // shared by reference and outlives them through the joins below.
        fili.emplace_back([&, f] {
            const std::string chiave = "filo" + std::to_string(f);
            for (std::int64_t i = 0; i < 200; ++i) {
                impostazioni.imposta(chiave, i);
                impostazioni.imposta("comune", i);
                // Only this thread writes chiave, so it must read back its own i. "comune" is
                // written by all four, so its value can't be predicted and isn't checked.
                if (impostazioni.intero(chiave) != i) visteStrane = true;
                impostazioni.tutte();
            }
        });
    }
    // Joining comes before the final checks so that all writes are finished; destroying a thread
    // that is still joinable would also terminate the program.
    for (auto& filo : fili) filo.join();
    EXPECT_FALSE(visteStrane);
    // Four keys, "filo0" to "filo3", plus "comune".
    EXPECT_EQ(impostazioni.tutte().size(), 5u);
}

}  // namespace
}  // namespace velarco
