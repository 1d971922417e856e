#include "base/Testo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velarco {
namespace {

TEST(Testo, EveryOccurrenceIsReplacedOnceLeftToRight) {
    struct Caso {
        std::string testo, da, a, atteso;
    };
    const std::vector<Caso> casi = {
        {"ASUS_Display_DCIP3.icm", "ASUS_Display_", "", "DCIP3.icm"},
        {"a.icm.icm", ".icm", "", "a"},
        {"aaaa", "aa", "a", "aa"},
        // A replacement holding what it replaces is not replaced again.
        {"ab", "a", "aa", "aab"},
        {"niente", "x", "y", "niente"},
        {"vuoto", "", "y", "vuoto"},
    };
    for (Caso caso : casi) {
        sostituisciTutti(caso.testo, caso.da, caso.a);
        EXPECT_EQ(caso.testo, caso.atteso) << caso.da;
    }
}

TEST(Testo, AQuotedWordIsCutAfterItsCharactersAndNeverEmpty) {
    struct Caso {
        std::string parola;
        std::size_t caratteri;
        std::string atteso;
    };
    const std::string lunga(100000, 'x');
    const std::vector<Caso> casi = {
        {"leggi", 5, "leggi"},
        {"leggix", 5, "leggi…"},
        {lunga, 60, std::string(60, 'x') + "…"},
        // "è" is two bytes, one character: the cut comes after it, not inside it.
        {"perché sì", 6, "perché…"},
        {"ééé", 2, "éé…"},
        {"", 60, "\"\""},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(citato(caso.parola, caso.caratteri), caso.atteso) << caso.parola.substr(0, 20);
    }
}

}  // namespace
}  // namespace velarco
