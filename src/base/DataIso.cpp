/*
 * Writes instants as fixed-layout UTC text and parses that text back without locale or time zone.
 * Parsing moves one cursor, `pos`, left to right through `numero` and `segno`, which advance it
 * only on success, so the fields must be read in the order they are written. Shape is checked
 * first and ranges only once the whole text has been consumed.
 */
#include "base/DataIso.h"

#include <cstdio>

namespace velarco::DataIso {

namespace {

using namespace std::chrono;

// Reads `cifre` decimal digits at `pos`, moving past them.
std::optional<int> numero(std::string_view testo, std::size_t& pos, std::size_t cifre) {
    if (pos + cifre > testo.size()) return std::nullopt;
    int valore = 0;
    for (std::size_t i = 0; i < cifre; ++i) {
        const char c = testo[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        valore = valore * 10 + (c - '0');
    }
    pos += cifre;
    return valore;
}

bool segno(std::string_view testo, std::size_t& pos, char atteso) {
    if (pos >= testo.size() || testo[pos] != atteso) return false;
    ++pos;
    return true;
}

}  // namespace

std::string testo(Istante data) {
    // Rounds towards the past, so that the time of day left after removing the day is never
    // negative, even before 1970.
    const auto millisecondi = floor<milliseconds>(data);
    const auto giorno = floor<days>(millisecondi);
    const year_month_day ymd{giorno};
    const hh_mm_ss ora{millisecondi - giorno};
    char spazio[40];
    std::snprintf(spazio, sizeof spazio, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ora.hours().count()),
                  static_cast<int>(ora.minutes().count()), static_cast<int>(ora.seconds().count()),
                  static_cast<int>(ora.subseconds().count()));
    return spazio;
}

std::optional<Istante> daTesto(std::string_view testo) {
    std::size_t pos = 0;
    const auto anno = numero(testo, pos, 4);
    if (!anno || !segno(testo, pos, '-')) return std::nullopt;
    const auto mese = numero(testo, pos, 2);
    if (!mese || !segno(testo, pos, '-')) return std::nullopt;
    const auto giorno = numero(testo, pos, 2);
    if (!giorno || !segno(testo, pos, 'T')) return std::nullopt;
    const auto ore = numero(testo, pos, 2);
    if (!ore || !segno(testo, pos, ':')) return std::nullopt;
    const auto minuti = numero(testo, pos, 2);
    if (!minuti || !segno(testo, pos, ':')) return std::nullopt;
    const auto secondi = numero(testo, pos, 2);
    if (!secondi) return std::nullopt;
    nanoseconds frazione{0};
    // Each digit is worth a tenth of the one before: ".25" adds 2 * 100,000,000 and 5 *
    // 10,000,000, giving 250,000,000 ns. A tenth digit is not consumed, so the check for 'Z'
    // refuses the text.
    if (segno(testo, pos, '.')) {
        long long scala = 100'000'000;
        std::size_t cifre = 0;
        while (pos < testo.size() && testo[pos] >= '0' && testo[pos] <= '9' && cifre < 9) {
            frazione += nanoseconds{(testo[pos] - '0') * scala};
            scala /= 10;
            ++pos;
            ++cifre;
        }
        if (cifre == 0) return std::nullopt;
    }
    // Nothing may follow the 'Z', not even a space or a newline.
    if (!segno(testo, pos, 'Z') || pos != testo.size()) return std::nullopt;

    const year_month_day ymd{year{*anno}, month{static_cast<unsigned>(*mese)},
                             day{static_cast<unsigned>(*giorno)}};
    // Two digits can spell up to 99, so ranges are checked here; ok() knows month lengths and leap
    // years and refuses 2025-02-30. A leap second written as 60 is refused too.
    if (!ymd.ok() || *ore > 23 || *minuti > 59 || *secondi > 59) return std::nullopt;
    return time_point_cast<Istante::duration>(sys_days{ymd} + hours{*ore} + minutes{*minuti} +
                                              seconds{*secondi} + frazione);
}

}  // namespace velarco::DataIso
