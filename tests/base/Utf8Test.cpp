#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velarco {
namespace {

TEST(Utf8, GivesTheUtf16CodeUnitsOfEveryPlane) {
    const std::vector<std::pair<std::string, std::u16string>> casi = {
        {"", u""},
        {"PA27JCV", u"PA27JCV"},
        {"\xC3\xA8", u"\u00E8"},                    // è: two bytes
        {"\xE2\x80\x93", u"\u2013"},                // en dash: three bytes
        {"\xEF\xBF\xBF", u"\uFFFF"},                // the last BMP code point
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},      // U+1F600: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},      // U+10FFFF
        {"a\xF0\x90\x80\x80z", u"a\xD800\xDC00z"},  // U+10000 between ASCII
    };
    for (const auto& [testo, unita] : casi) EXPECT_EQ(Utf8::utf16(testo), unita) << testo;
}

TEST(Utf8, RejectsWhatIsNotUtf8) {
    for (const char* cattivo : {
             "\x80",              // a continuation byte first
             "\xC3",              // cut short
             "\xE2\x80",          // cut short
             "\xC3\x28",          // a continuation byte missing
             "\xC0\xAF",          // overlong
             "\xE0\x80\xAF",      // overlong
             "\xED\xA0\x80",      // a surrogate
             "\xF4\x90\x80\x80",  // beyond U+10FFFF
             "\xF8\x88\x80\x80\x80",
             "\xFF",
         }) {
        EXPECT_EQ(Utf8::utf16(cattivo), std::nullopt) << cattivo;
    }
}

TEST(Utf8, UpperCasesLettersOfEveryScriptOneByOne) {
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"a", "A"},
        {"é", "É"},
        {"ü", "Ü"},
        {"й", "Й"},
        {"ж", "Ж"},
        {"ω", "Ω"},
        {"ÿ", "Ÿ"},  // its capital is outside Latin-1
        {"ß", "ß"},  // no single capital
        {"ǅ", "Ǆ"},  // a title-case letter
        {"1", "1"},
        {";", ";"},
        {"€", "€"},
        {"", ""},
        {"Abç ж", "ABÇ Ж"},
        {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},  // Deseret, beyond the BMP
        {"a\xC3", "a\xC3"},                            // not UTF-8: as it came
    };
    for (const auto& [testo, grande] : casi) EXPECT_EQ(Utf8::maiuscolo(testo), grande) << testo;
}

}  // namespace
}  // namespace velarco
