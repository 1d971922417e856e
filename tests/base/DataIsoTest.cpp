/*
 * Checks the conversion between an instant and its ISO 8601 text in UTC. Writing gives exactly
 * three fraction digits, while reading takes none or up to nine and returns no value for a text in
 * another form.
 */
#include "base/DataIso.h"

#include <gtest/gtest.h>

namespace velarco {
namespace {

using namespace std::chrono;

TEST(DataIso, WritesUtcWithMillisecondsAndReadsItBack) {
    // The 999 microseconds are cut, not rounded: .250999 is written as .250.
    const Istante data = sys_days{year{2025} / 1 / 31} + 8h + 5min + 9s + 250ms + 999us;
    EXPECT_EQ(DataIso::testo(data), "2025-01-31T08:05:09.250Z");
    EXPECT_EQ(DataIso::daTesto("2025-01-31T08:05:09.250Z"), floor<milliseconds>(data));

    // Half a second before the epoch the count is negative, so the split must round down; rounding
    // toward zero would land in 1970.
    const Istante primaDel1970 = sys_days{year{1969} / 12 / 31} + 23h + 59min + 59s + 500ms;
    EXPECT_EQ(DataIso::testo(primaDel1970), "1969-12-31T23:59:59.500Z");
    EXPECT_EQ(DataIso::daTesto("1969-12-31T23:59:59.500Z"), primaDel1970);
}

TEST(DataIso, ReadsOtherFractionLengths) {
    const Istante base = sys_days{year{2024} / 2 / 29} + 12h;
    EXPECT_EQ(DataIso::daTesto("2024-02-29T12:00:00Z"), base);
    EXPECT_EQ(DataIso::daTesto("2024-02-29T12:00:00.5Z"), base + 500ms);
    EXPECT_EQ(DataIso::daTesto("2024-02-29T12:00:00.123456789Z"), base + 123456789ns);
}

TEST(DataIso, RejectsAnythingElse) {
    // Among these are a missing Z, a point with no digits, a month without its zero, days and
    // hours that do not exist, an offset in place of Z, a trailing character and ten fraction
    // digits.
    for (const char* cattivo :
         {"", "2025-01-31", "2025-01-31T08:05:09", "2025-01-31T08:05:09.Z", "2025-1-31T08:05:09Z",
          "2025-02-30T00:00:00Z", "2025-13-01T00:00:00Z", "2025-01-31T24:00:00Z",
          "2025-01-31T08:60:00Z", "2025-01-31T08:05:09.250+01:00", "2025-01-31T08:05:09.250Zx",
          "2025-01-31T08:05:09.1234567890Z", "x025-01-31T08:05:09Z"}) {
        EXPECT_EQ(DataIso::daTesto(cattivo), std::nullopt) << cattivo;
    }
}

}  // namespace
}  // namespace velarco
