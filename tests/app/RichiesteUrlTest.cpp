/*
 * Feeds URLs to RichiesteUrl::analizza and checks which request comes out, if there is one. A
 * request asks either for detection or for a mode with an optional input number, and an empty
 * result means the URL is refused. A table fixes the exact rules, then random text checks that the
 * parser holds up on input nobody would write.
 */
#include "app/RichiesteUrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace velarco {
namespace {

using Richiesta = RichiesteUrl::Richiesta;

// Builds the expected mode request; rileva is left at its default, so it only suits cases that are
// not detection.
Richiesta modo(std::string parola, std::optional<int> ingresso = std::nullopt) {
    return Richiesta{.modo = std::move(parola), .ingresso = ingresso};
}

TEST(RichiesteUrlTest, ReadsDetectionAndModeRequests) {
    struct Caso {
        std::string url;
        std::optional<Richiesta> attesa;
    };
    // Scheme and host ignore case, but the mode word does not: "PC" is refused. The last non-empty
    // path part is the mode, so /x/y/pc gives pc. Percent escapes are decoded before the checks:
    // %2B17 becomes +17 and gives 17, while 1%207 becomes "1 7", which is no number. A malformed
    // number drops only the input and keeps the mode, but 2147483648, one more than a 32-bit int
    // can hold, refuses the whole request.
    const Caso casi[] = {
        {"velarco://rileva", Richiesta{.rileva = true}},
        {"VELARCO://RILEVA", Richiesta{.rileva = true}},
        {"velarco://rileva/qualsiasi?x=1", Richiesta{.rileva = true}},
        {"velarco://modo/pc", modo("pc")},
        {"velarco://modo/mac", modo("mac")},
        {"velarco://modo/pbp?ingresso=+17", modo("pbp", 17)},
        {"velarco://modo/pbp?ingresso=x", modo("pbp")},
        {"velarco://modo/pc?ingresso=17", modo("pc", 17)},
        {"velarco://modo/pc?ingresso=-17", modo("pc", -17)},
        {"velarco://modo/pc?ingresso=0017", modo("pc", 17)},
        {"velarco://modo/pc?ingresso=17&ingresso=15", modo("pc", 17)},  // the first counts
        {"velarco://modo/pc?altro=3&ingresso=15", modo("pc", 15)},
        {"velarco://modo/pc?ingresso=", modo("pc")},
        {"velarco://modo/pc?ingresso", modo("pc")},
        {"velarco://modo/pc?ingresso=%2B17", modo("pc", 17)},
        {"velarco://modo/pc?ingresso=1%207", modo("pc")},
        {"velarco://modo/pc?ingresso=+-17", modo("pc")},
        {"velarco://modo/pc?ingresso=17x", modo("pc")},
        {"velarco://modo/pc?ingresso= 17", modo("pc")},
        {"velarco://modo/pc?ingresso=0x11", modo("pc")},
        {"velarco://modo/pc#ingresso=17", modo("pc")},
        {"velarco://modo/x/y/pc", modo("pc")},
        {"velarco://modo/pc/", modo("pc")},
        {"velarco://modo/p%63", modo("pc")},
        {"velarco://user@modo:80/mac", modo("mac")},
        // No request anybody meant: an input beyond what a VCP code can be.
        {"velarco://modo/pc?ingresso=2147483648", std::nullopt},
        {"velarco://modo/pc?ingresso=-99999999999999999999999", std::nullopt},
        {"velarco://modo/tv", std::nullopt},
        {"velarco://modo/PC", std::nullopt},
        {"velarco://modo", std::nullopt},
        {"velarco://modo/", std::nullopt},
        {"velarco://modo/pc%00", std::nullopt},
        {"velarco:rileva", std::nullopt},
        {"velarco:", std::nullopt},
        {"velarco://altro/pc", std::nullopt},
        {"https://rileva", std::nullopt},
        {"rileva://x", std::nullopt},
        {"velarcox://rileva", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(RichiesteUrl::analizza(caso.url), caso.attesa) << caso.url;
    }
}

// Any text at all: no crash, and only the three mode words ever come out.
TEST(RichiesteUrlTest, SurvivesRandomUrls) {
    // The fixed seed repeats the same sequence on each run, so a failing URL can be reproduced.
    std::mt19937_64 caso(20260101);
    // Pieces of valid URLs let random joins get past the scheme check. Among them are a cut
    // escape, a number too large for int, a byte that is not valid UTF-8 and a NUL, which needs
    // the counted constructor.
    const std::string pezzi[] = {"velarco:", "//", "modo", "rileva", "/", "pc", "mac", "pbp", "?",
                                 "&", "=", "ingresso", "+", "-", "%", "%2", "17", "#", "@", ":",
                                 "99999999999", "\xff", std::string(1, '\0')};
    for (int i = 0; i < 100000; ++i) {
        std::string url;
        // Between 0 and 11 pieces, so the empty string is tried too.
        const int quanti = static_cast<int>(caso() % 12);
        for (int k = 0; k < quanti; ++k) {
            if (caso() % 4 == 0) {
                url.push_back(static_cast<char>(caso() % 256));
            } else {
                url += pezzi[caso() % std::size(pezzi)];
            }
        }
        const std::optional<Richiesta> r = RichiesteUrl::analizza(url);
        // Detection requests are left out because they need no mode word.
        if (r && !r->rileva) {
            EXPECT_TRUE(r->modo == "mac" || r->modo == "pc" || r->modo == "pbp") << url;
        }
    }
}

}  // namespace
}  // namespace velarco
