/*
 * Indexes translation rows by their Italian text and answers lookups from that index. The map
 * holds views and no copies of the text, so keys and results point into the rows it was built
 * from. `traduci` tests the language first and falls back to the text it was given, so a missing
 * row shows up as Italian and not as an error.
 */
#include "base/TabellaTraduzioni.h"

namespace velarco {

// Reserving for the number of rows avoids rehashing while the map fills. An empty span gives a
// table in which nothing is found.
TabellaTraduzioni::TabellaTraduzioni(std::span<const RigaTraduzione> righe) {
    inglese_.reserve(righe.size());
    // `emplace` keeps an existing entry, so if two rows have the same Italian text the first one
    // wins.
    for (const RigaTraduzione& riga : righe) inglese_.emplace(riga.italiano, riga.inglese);
}

// The table stays alive until the program's static objects are destroyed, so callers can keep the
// reference instead of asking again.
const TabellaTraduzioni& TabellaTraduzioni::delProgramma() {
    static const TabellaTraduzioni tabella(righeTraduzioni());
    return tabella;
}

// The match is exact, byte for byte: case, punctuation, the "…" character and placeholders all
// count, so "Schermo" and "Schermo:" are different keys. No result means no row, which differs
// from a row whose English is empty.
std::optional<std::string_view> TabellaTraduzioni::inglese(std::string_view italiano) const {
    const auto trovata = inglese_.find(italiano);
    if (trovata == inglese_.end()) return std::nullopt;
    return trovata->second;
}

// The result points either into a table row or into the caller's own `testo`. Since the second
// case is possible on any call, the characters behind `testo` must live as long as the result is
// used.
std::string_view TabellaTraduzioni::traduci(std::string_view testo, std::string_view codice) const {
    // Compared exactly, so "en-US" or "EN" also returns the Italian; the caller has to pass the
    // bare lowercase code.
    if (codice != "en") return testo;
    // Looks up the text as it stands, so a message with arguments has to be translated before they
    // are filled in: "Profilo: %@" has a row, the finished sentence does not.
    return inglese(testo).value_or(testo);
}

}  // namespace velarco
