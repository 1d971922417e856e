/*
 * Guards the program's translation rows against mistakes that a lookup would not show:
 * placeholders that differ between the two languages, repeated or empty texts, broken UTF-8, and
 * rows that translate nothing. segnaposti turns a text into the ordered list of its placeholders,
 * and two texts agree when their lists are equal. That helper is tested first on known texts,
 * since the check over the real rows is worth only as much as it is.
 */
#include "base/Traduzioni.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velarco {
namespace {

// The format placeholders of a text, in order: "%@", "%d", "%ld", "%.1f", "%1$@", "%%"...
// A "%" that starts no placeholder (as in "Grigio 75%") is kept as a bare "%", so that it
// must stand on both sides as well.
std::vector<std::string> segnaposti(std::string_view testo) {
    constexpr std::string_view kConversioni = "@diufs";
    auto cifra = [](char c) { return c >= '0' && c <= '9'; };
    std::vector<std::string> trovati;
    size_t i = 0;
    while ((i = testo.find('%', i)) != std::string_view::npos) {
        size_t j = i + 1;
        // Checks the bound before reading, so a "%" at the very end of a text is handled like
        // other mismatches.
        auto ancora = [&](char c) { return j < testo.size() && testo[j] == c; };
        auto saltaCifre = [&] {
            while (j < testo.size() && cifra(testo[j])) ++j;
        };
        if (ancora('%')) {
            trovati.emplace_back("%%");
            i = j + 1;
            continue;
        }
        const size_t dopoPercento = j;
        saltaCifre();
        // At least one digit must stand before the "$", so "%$@" is not taken as positional.
        if (j > dopoPercento && ancora('$')) {
            ++j;  // positional, as in "%1$@"
        } else {
            // Digits without "$" are given back, not read as a width: in "%5d" the next character
            // is then "5", which is no conversion, and the result is a bare "%".
            j = dopoPercento;
        }
        if (ancora('.')) {
            ++j;
            saltaCifre();
        }
        // Accepts "l" and "ll" but no more; a third "l" is no conversion letter and leaves a bare
        // "%".
        for (int lunghezza = 0; lunghezza < 2 && ancora('l'); ++lunghezza) ++j;
        if (j < testo.size() && kConversioni.find(testo[j]) != std::string_view::npos) {
            // Takes the whole placeholder from its "%" to the conversion letter: for "%1$@" at 0,
            // j is 3 and 4 characters are kept.
            trovati.emplace_back(testo.substr(i, j + 1 - i));
            i = j + 1;
        } else {
            trovati.emplace_back("%");
            // Steps past the "%" alone, not past what was scanned after it, so that "%.%d" still
            // gives "%" and then "%d".
            i = i + 1;
        }
    }
    return trovati;
}

// Checks that each lead byte is followed by as many continuation bytes as it announces: "è" is C3
// A8, where C3 asks for one and A8 has the form 10xxxxxx.
bool utf8Valido(std::string_view testo) {
    int seguito = 0;  // continuation bytes still due
    for (const unsigned char c : testo) {
        if (seguito > 0) {
            if ((c & 0xC0) != 0x80) return false;
            --seguito;
        } else if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                seguito = 1;
            } else if ((c & 0xF0) == 0xE0) {
                seguito = 2;
            } else if ((c & 0xF8) == 0xF0) {
                seguito = 3;
            } else {
                // A continuation byte with no lead before it, or a byte from F8 up, cannot start a
                // character.
                return false;
            }
        }
    }
    // A text cut in the middle of a character ends with bytes still due.
    return seguito == 0;
}

using Lista = std::vector<std::string>;

TEST(Traduzioni, PlaceholderExtractorRecognisesEveryFormUsed) {
    const std::vector<std::pair<std::string_view, Lista>> casi = {
        {"nessuno", {}},
        {"Monitor principale: %@", {"%@"}},
        {"ruotato %d°", {"%d"}},
        {"%i %ld %lld %lu %u %f %s", {"%i", "%ld", "%lld", "%lu", "%u", "%f", "%s"}},
        {"circa %.1f nit, %.25f", {"%.1f", "%.25f"}},
        {"luminosità %d%% (al %d%%)", {"%d", "%%", "%d", "%%"}},
        {"%2$@ prima di %1$@, %1$d", {"%2$@", "%1$@", "%1$d"}},
        {"Grigio 75%", {"%"}},
        {"50% · circa", {"%"}},
    };
    for (const auto& [testo, attesi] : casi) EXPECT_EQ(segnaposti(testo), attesi) << testo;
}

TEST(Traduzioni, PlaceholderComparisonCatchesCountAndOrder) {
    EXPECT_NE(segnaposti("Mac su %@ · altro su %d"), segnaposti("Mac on %d · other on %@"));
    EXPECT_NE(segnaposti("Applicato %@"), segnaposti("Applied"));
    // The left side ends with "%%" and the right with a bare "%", a difference that is easy to
    // miss by eye.
    EXPECT_NE(segnaposti("luminosità %d%%"), segnaposti("brightness %d%"));
    // Even numbered placeholders must keep their order, though numbering would let a translation
    // swap them.
    EXPECT_NE(segnaposti("%1$@ e %2$@"), segnaposti("%2$@ and %1$@"));
}

TEST(Traduzioni, EveryRowHasTheSamePlaceholdersOnBothSides) {
    for (const auto& riga : righeTraduzioni())
        EXPECT_EQ(segnaposti(riga.italiano), segnaposti(riga.inglese)) << riga.italiano;
}

TEST(Traduzioni, NoItalianTextOccursTwice) {
    std::set<std::string_view> visti;
    for (const auto& riga : righeTraduzioni())
        EXPECT_TRUE(visti.insert(riga.italiano).second) << riga.italiano;
}

TEST(Traduzioni, EveryRowIsATranslationOfWellFormedText) {
    for (const auto& riga : righeTraduzioni()) {
        EXPECT_FALSE(riga.italiano.empty());
        EXPECT_FALSE(riga.inglese.empty()) << riga.italiano;
        // A text without a row already stands for itself in both languages, so a row with equal
        // sides adds nothing.
        EXPECT_NE(riga.italiano, riga.inglese) << "needs no row: " << riga.italiano;
        EXPECT_TRUE(utf8Valido(riga.italiano)) << riga.italiano;
        EXPECT_TRUE(utf8Valido(riga.inglese)) << riga.inglese;
    }
}

TEST(Traduzioni, KnownRowsAndTextsThatStandForThemselves) {
    std::map<std::string_view, std::string_view> tabella;
    for (const auto& riga : righeTraduzioni()) tabella.emplace(riga.italiano, riga.inglese);

    const std::vector<std::pair<std::string_view, std::string_view>> righe = {
        {"Esci", "Quit"},
        {"Monitor principale: %@", "Main display: %@"},
        {"Automatica (lingua del Mac)", "Automatic (Mac language)"},
        {"Spazio", "Space"},
        {"luminosità %d%% (Studio Display al %d%%, circa %d nit)",
         "brightness %d%% (Studio Display at %d%%, about %d nits)"},
        {"27\" IPS, retroilluminazione LED, superficie AGLR",
         "27\" IPS, LED backlight, AGLR surface"},
        {"Già usata in Velarco per «%@».", "Already used in Velarco for “%@”."},
    };
    for (const auto& [italiano, inglese] : righe) {
        const auto trovata = tabella.find(italiano);
        // Stops the test here, because the next line reads through the iterator and end() must not
        // be read.
        ASSERT_NE(trovata, tabella.end()) << italiano;
        EXPECT_EQ(trovata->second, inglese);
    }

    // These read the same in both languages and must have no row; the trailing space in one of
    // them is part of the text.
    for (std::string_view uguale : {"Gamma", "Volume", "MultiFrame", "Campiture", "Native",
                                    "%@: %@", "Passa alla scrivania ", "Italiano", "English"})
        EXPECT_EQ(tabella.count(uguale), 0u) << uguale;
}

}  // namespace
}  // namespace velarco
