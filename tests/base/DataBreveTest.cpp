/*
 * Checks the short date and time shown to people, in Italian with a 24-hour clock and in English
 * with AM and PM. Each case is a UTC text read by DataIso, an offset from UTC and the two expected
 * texts.
 */
#include "base/DataBreve.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/DataIso.h"

namespace velarco {
namespace {

using namespace std::chrono;

TEST(DataBreve, AbbreviatedDateAndShortTimeInBothLanguages) {
    const struct {
        const char* utc;
        // Added before the date is split up, so it can change the day: 23:30 on 31 December plus 1
        // h is 00:30 on 1 January 2027.
        seconds scarto;
        const char* italiano;
        const char* inglese;
    } casi[] = {
        {"2026-12-31T13:05:59.900Z", 0s, "31 dic 2026, 13:05", "Dec 31, 2026 at 1:05 PM"},
        {"2026-12-31T23:30:00Z", 1h, "1 gen 2027, 00:30", "Jan 1, 2027 at 12:30 AM"},
        {"2025-06-01T12:00:00Z", 0s, "1 giu 2025, 12:00", "Jun 1, 2025 at 12:00 PM"},
        {"2025-03-01T02:15:00Z", -5h, "28 feb 2025, 21:15", "Feb 28, 2025 at 9:15 PM"},
        {"2024-02-29T09:07:00Z", 5h + 30min, "29 feb 2024, 14:37", "Feb 29, 2024 at 2:37 PM"},
    };
    for (const auto& caso : casi) {
        // Dereferenced without a check, so each `utc` must be a text that DataIso accepts.
        const Istante data = *DataIso::daTesto(caso.utc);
        EXPECT_EQ(DataBreve::testo(data, caso.scarto, "it"), caso.italiano) << caso.utc;
        EXPECT_EQ(DataBreve::testo(data, caso.scarto, "en"), caso.inglese) << caso.utc;
    }
}

}  // namespace
}  // namespace velarco
