/*
 * Turns an instant into a short local date and time by shifting it by the UTC offset and then
 * reading the calendar fields as if the result were UTC. The one-argument overload only finds the
 * offset and language; the other does all the formatting from its arguments.
 */
#include "base/DataBreve.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "base/Lingua.h"

namespace velarco::DataBreve {

namespace {

using namespace std::chrono;

constexpr std::array<const char*, 12> mesiItaliani{"gen", "feb", "mar", "apr", "mag", "giu",
                                                   "lug", "ago", "set", "ott", "nov", "dic"};
constexpr std::array<const char*, 12> mesiInglesi{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string testo(Istante data) {
    const std::time_t istante = system_clock::to_time_t(data);
    std::tm locale{};
    // The offset is the one in force at `data` itself, daylight saving included. If the conversion
    // fails, the text is in UTC.
    const seconds scarto{::localtime_r(&istante, &locale) ? locale.tm_gmtoff : 0};
    return testo(data, scarto, Lingua::codice());
}

std::string testo(Istante data, seconds scarto, std::string_view lingua) {
    // floor, not a truncating cast, keeps instants before 1970 right: 30 seconds before the epoch
    // is minute -1, shown as 23:59 on 31 December 1969.
    const auto minuti = floor<std::chrono::minutes>(data + scarto);
    const auto giorno = floor<days>(minuti);
    const year_month_day ymd{giorno};
    const hh_mm_ss ora{minuti - giorno};
    const int anno = static_cast<int>(ymd.year());
    const unsigned mese = static_cast<unsigned>(ymd.month()) - 1;
    const unsigned numeroGiorno = static_cast<unsigned>(ymd.day());
    const int ore = static_cast<int>(ora.hours().count());
    const int min = static_cast<int>(ora.minutes().count());
    char spazio[48];
    if (lingua == "it") {
        std::snprintf(spazio, sizeof spazio, "%u %s %d, %02d:%02d", numeroGiorno,
                      mesiItaliani[mese], anno, ore, min);
    } else {
        // Twelve-hour clock: 0:30 is 12:30 AM, 12:30 is 12:30 PM.
        const int ore12 = ore % 12 == 0 ? 12 : ore % 12;
        std::snprintf(spazio, sizeof spazio, "%s %u, %d at %d:%02d %s", mesiInglesi[mese],
                      numeroGiorno, anno, ore12, min, ore < 12 ? "AM" : "PM");
    }
    return spazio;
}

}  // namespace velarco::DataBreve
