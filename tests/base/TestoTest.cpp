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

}  // namespace
}  // namespace velarco
