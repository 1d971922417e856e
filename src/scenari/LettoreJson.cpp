/*
 * Reads parsed JSON one value at a time, checking shape and range and turning the first mismatch
 * into an exception that names the place. Each child reader gets its parent's path plus one step,
 * from figlio() for fields or from elementi() for array items, so a message needs no search for
 * its position. The scalar readers test the type before converting and complain through atteso(),
 * which ends in errore(). Readers refer to the JSON value without copying it, so the parsed
 * document must outlive them.
 */
#include "scenari/LettoreJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velarco {

namespace {

// The value as the author wrote it, cut short when long.
std::string citazione(const nlohmann::json& valore) {
    // By default dump() throws on invalid UTF-8. Replacing the bad bytes lets the complaint itself
    // be built whatever the text holds.
    std::string testo = valore.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr std::size_t massimo = 40;
    if (testo.size() > massimo) testo = testo.substr(0, massimo) + "...";
    return testo;
}

// Decides between the two path forms in figlio(). A leading digit is accepted, so "0x10" counts,
// while an empty name or "a b" does not.
bool identificatore(std::string_view nome) {
    return !nome.empty() && std::all_of(nome.begin(), nome.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// A bound as people write it: "0", "86400", "0.5".
std::string breve(double numero) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%g", numero);
    return testo;
}

// Quotes and joins the names: a and b become "a", "b". An empty list gives an empty text.
std::string elenco(const std::vector<std::string>& scelte) {
    std::string testo;
    for (const std::string& s : scelte) {
        if (!testo.empty()) testo += ", ";
        testo += '"' + s + '"';
    }
    return testo;
}

}  // namespace

void LettoreJson::errore(const std::string& messaggio) const {
    throw Errore{percorso_ + ": " + messaggio};
}

void LettoreJson::atteso(const std::string& descrizione) const {
    errore("expected " + descrizione + ", got " + citazione(valore_));
}

// A plain name extends the path with a dot. Another is written as a JSON string in brackets, with
// its quotes and control characters escaped: "a b" under $ becomes $["a b"].
LettoreJson LettoreJson::figlio(const nlohmann::json& valore, std::string_view nome) const {
    if (identificatore(nome)) return LettoreJson(valore, percorso_ + "." + std::string(nome));
    return LettoreJson(valore, percorso_ + "[" + nlohmann::json(nome).dump() + "]");
}

// Stops at the first unknown field and reports it at that field's own path. Returns this same
// reader so that calls can be chained.
const LettoreJson& LettoreJson::oggetto(const std::vector<std::string_view>& ammessi) const {
    if (!valore_.is_object()) atteso("an object");
    for (const auto& [nome, valore] : valore_.items()) {
        if (std::find(ammessi.begin(), ammessi.end(), nome) != ammessi.end()) continue;
        const std::vector<std::string> nomi(ammessi.begin(), ammessi.end());
        figlio(valore, nome).errore("unknown field (known: " + elenco(nomi) + ")");
    }
    return *this;
}

// A field that is present but null still gives a reader, on which nullo() is true; only an absent
// one gives none.
std::optional<LettoreJson> LettoreJson::campo(std::string_view nome) const {
    if (!valore_.is_object()) atteso("an object");
    const auto trovato = valore_.find(nome);
    if (trovato == valore_.end()) return std::nullopt;
    return figlio(*trovato, nome);
}

LettoreJson LettoreJson::richiesto(std::string_view nome) const {
    std::optional<LettoreJson> trovato = campo(nome);
    // Reported at the object's path, as the absent field has no value to stand on.
    if (!trovato) errore("missing field \"" + std::string(nome) + "\"");
    return *trovato;
}

std::vector<std::pair<std::string, LettoreJson>> LettoreJson::membri() const {
    if (!valore_.is_object()) atteso("an object");
    std::vector<std::pair<std::string, LettoreJson>> membri;
    for (const auto& [nome, valore] : valore_.items()) {
        membri.emplace_back(nome, figlio(valore, nome));
    }
    return membri;
}

std::vector<LettoreJson> LettoreJson::elementi() const {
    if (!valore_.is_array()) atteso("an array");
    std::vector<LettoreJson> elementi;
    for (std::size_t i = 0; i < valore_.size(); ++i) {
        elementi.emplace_back(valore_[i], percorso_ + "[" + std::to_string(i) + "]");
    }
    return elementi;
}

bool LettoreJson::booleano() const {
    if (!valore_.is_boolean()) atteso("true or false");
    return valore_.get<bool>();
}

std::string LettoreJson::testo() const {
    if (!valore_.is_string()) atteso("a string");
    return valore_.get<std::string>();
}

double LettoreJson::numero(double minimo, double massimo) const {
    const std::string descrizione = "a number in " + breve(minimo) + "..." + breve(massimo);
    if (!valore_.is_number()) atteso(descrizione);
    const double numero = valore_.get<double>();
    // NaN compares false with both bounds, so the range tests alone would let it through. Both
    // bounds are themselves accepted.
    if (!std::isfinite(numero) || numero < minimo || numero > massimo) atteso(descrizione);
    return numero;
}

std::optional<std::int64_t> LettoreJson::interoDaTesto(std::string_view testo) {
    int base = 10;
    // "0x1A" loses its prefix and is read in base 16 as 26. A bare "0x" is too short for this,
    // stays decimal and is refused below for its "x".
    if (testo.size() > 2 && testo[0] == '0' && (testo[1] == 'x' || testo[1] == 'X')) {
        testo.remove_prefix(2);
        base = 16;
    }
    std::int64_t valore = 0;
    const auto [fine, esito] =
        std::from_chars(testo.data(), testo.data() + testo.size(), valore, base);
    // from_chars stops quietly at the first character that is no digit, so "12a" would pass as 12
    // without the check on the end. A value too large for 64 bits comes back as an error and also
    // gives none.
    if (testo.empty() || esito != std::errc{} || fine != testo.data() + testo.size()) {
        return std::nullopt;
    }
    return valore;
}

std::int64_t LettoreJson::intero(std::int64_t minimo, std::int64_t massimo) const {
    const std::string descrizione =
        "an integer in " + std::to_string(minimo) + "..." + std::to_string(massimo);
    std::optional<std::int64_t> valore;
    if (valore_.is_number_integer()) {
        // Checked while still unsigned: 18446744073709551615 converted to a signed integer would
        // become -1 and could fall inside the range.
        if (valore_.is_number_unsigned() &&
            valore_.get<std::uint64_t>() > static_cast<std::uint64_t>(massimo)) {
            atteso(descrizione);
        }
        valore = valore_.get<std::int64_t>();
    } else if (valore_.is_string()) {
        valore = interoDaTesto(valore_.get<std::string>());
    }
    // A number written as 3.0 is stored as floating point, so it fills neither branch and is
    // refused here.
    if (!valore || *valore < minimo || *valore > massimo) atteso(descrizione);
    return *valore;
}

Durata LettoreJson::secondi() const {
    // A day of virtual time is far beyond any scenario, and keeps microseconds exact.
    constexpr double massimo = 24 * 3600;
    const double s = numero(0, massimo);
    // Rounds to the nearest microsecond, so 1.5 gives 1500000 and a product just under a whole
    // number is not cut down by one.
    return Durata{std::llround(s * 1e6)};
}

// The match is exact, case included. With the choices a and b, the text b gives 1.
std::size_t LettoreJson::scelta(const std::vector<std::string>& scelte) const {
    const std::string descrizione = "one of " + elenco(scelte);
    if (!valore_.is_string()) atteso(descrizione);
    const auto trovata = std::find(scelte.begin(), scelte.end(), valore_.get<std::string>());
    if (trovata == scelte.end()) atteso(descrizione);
    return static_cast<std::size_t>(trovata - scelte.begin());
}

}  // namespace velarco
