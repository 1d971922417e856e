/*
 * Two layers are tested here: formatta, which fills printf-style placeholders from a list of typed
 * arguments, and L, which looks a text up in the chosen language and then formats the result. The
 * formatta tests run from tables of cases and need no world. The L tests use a fixture that
 * installs a Mondo with in-memory settings, because the choice written by Lingua::impostaScelta
 * must be there for the L calls that follow.
 */
#include "base/L.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/ImpostazioniMemoria.h"
#include "base/Lingua.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

TEST(Formatta, FillsPlaceholdersPrintfStyle) {
    struct Caso {
        std::string_view formato;
        std::vector<ArgomentoTesto> argomenti;
        std::string atteso;
    };
    // 2.25 and 2.5 are exact in binary, so they are true ties and go to the even digit: "2.2" and
    // "2". In "75% di %@" the space after "%" is not taken as a flag, otherwise "% d" would use up
    // the argument meant for "%@".
    const std::vector<Caso> casi = {
        {"Main display: %@", {std::string("PA279CRV")}, "Main display: PA279CRV"},
        {"%d%% di %d", {std::int64_t{40}, std::int64_t{100}}, "40% di 100"},
        {"%ld · %lld · %li · %u",
         {std::int64_t{1}, std::int64_t{-2}, std::int64_t{3}, std::int64_t{4}},
         "1 · -2 · 3 · 4"},
        {"%.1f / %.0f / %f", {2.25, 2.5, 0.5}, "2.2 / 2 / 0.500000"},
        {"%05.1f|%-4d|%+d", {3.14159, std::int64_t{7}, std::int64_t{7}}, "003.1|7   |+7"},
        {"0x%02X", {std::int64_t{0x6}}, "0x06"},
        {"%2$@ prima di %1$@", {std::string("a"), std::string("b")}, "b prima di a"},
        {"%s!", {std::string("ciao")}, "ciao!"},
        {"Grigio 75%", {}, "Grigio 75%"},
        {"75% di %@", {std::string("x")}, "75% di x"},
        {"fine %", {std::int64_t{1}}, "fine %"},
        {"%q %", {}, "%q %"},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(formatta(caso.formato, caso.argomenti), caso.atteso) << caso.formato;
    }
}

TEST(Formatta, MismatchedArgumentsNeverFail) {
    struct Caso {
        std::string_view formato;
        std::vector<ArgomentoTesto> argomenti;
        std::string atteso;
    };
    // The capped result is 99 characters wide: 98 spaces, then the digit at the right edge.
    std::string larghezzaMassima(99, ' ');
    larghezzaMassima.back() = '1';
    // 2.9 is truncated to 2 for "%d", not rounded. Position 3 with one argument gives nothing,
    // while "%0$@" is no position at all and is copied as it stands.
    const std::vector<Caso> casi = {
        {"a %@ b %d c", {}, "a  b  c"},                    // missing: empty
        {"%@", {std::string("x"), std::int64_t{2}}, "x"},  // extra: ignored
        {"%d", {std::string("dieci")}, "dieci"},           // a text as it is
        {"%@ e %@", {std::int64_t{3}, 0.25}, "3 e 0.25"},  // numbers naturally
        {"%d/%.1f", {2.9, std::int64_t{2}}, "2/2.0"},      // converted
        {"%3$@ %0$@", {std::string("a")}, " %0$@"},        // out of range
        {"%d", {std::nan("")}, "0"},
        {"%999999999999d", {std::int64_t{1}}, larghezzaMassima},  // width capped
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(formatta(caso.formato, caso.argomenti), caso.atteso) << caso.formato;
    }
}

class LTest : public ::testing::Test {
  protected:
    LTest()
        : mondo_(nullptr, std::make_unique<OrologioVirtuale>(), nullptr,
                 std::make_unique<ImpostazioniMemoria>()) {
        // The world is installed by address, so it has to be a member that lives through the test
        // body.
        Mondo::installa(&mondo_);
    }

    Mondo mondo_;
};

TEST_F(LTest, FollowsTheStoredChoiceOnEveryCall) {
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(L("Esci"), "Quit");
    Lingua::impostaScelta(Lingua::italiano);
    EXPECT_EQ(L("Esci"), "Esci");
    // Going back to English shows that the Italian answer was not kept from the call before.
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(L("Esci"), "Quit");
}

TEST_F(LTest, TextsWithoutARowPassThroughInBothLanguages) {
    for (const Lingua lingua : {Lingua::italiano, Lingua::english}) {
        Lingua::impostaScelta(lingua);
        EXPECT_EQ(L("Gamma"), "Gamma");
        EXPECT_EQ(L("PA279CRV"), "PA279CRV");
    }
}

TEST_F(LTest, FormatsTheTranslatedTextWithUntranslatedArguments) {
    Lingua::impostaScelta(Lingua::english);
    // "Esci" has a row of its own, yet it comes out as "Esci" and not "Quit": the format is
    // translated, the arguments are not.
    EXPECT_EQ(L("Monitor principale: %@", "Esci"), "Main display: Esci");
    EXPECT_EQ(L("Monitor principale: %@", std::string("DELL U2720Q")), "Main display: DELL U2720Q");
    Lingua::impostaScelta(Lingua::italiano);
    EXPECT_EQ(L("Monitor principale: %@", std::string_view("DELL")), "Monitor principale: DELL");
    EXPECT_EQ(L("%d / %@ / %.1f", 5, "x", 0.25f), "5 / x / 0.2");
    EXPECT_EQ(L("%d%%", std::size_t{40}), "40%");
}

}  // namespace
}  // namespace velarco
