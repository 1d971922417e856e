#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Orologio.h"

namespace velarco {

// Reads one value of a scenario document knowing where it stands ("$.cronologia[2].t"), so
// that every complaint names the place. A value of the wrong shape throws Errore, which the
// scenario loader turns into its message: nothing outside the loader ever sees it.
class LettoreJson {
  public:
    struct Errore {
        std::string messaggio;  // "$.monitor.orientamento: expected an integer in 1...4, got 7"
    };

    LettoreJson(const nlohmann::json& valore, std::string percorso)
        : valore_(valore), percorso_(std::move(percorso)) {}

    const nlohmann::json& json() const { return valore_; }
    const std::string& percorso() const { return percorso_; }
    bool nullo() const { return valore_.is_null(); }

    // This value as an object whose fields are all among `ammessi` (a misspelt field is an
    // error, not a silently ignored one).
    const LettoreJson& oggetto(const std::vector<std::string_view>& ammessi) const;
    // A field of this object; none when absent.
    std::optional<LettoreJson> campo(std::string_view nome) const;
    // The same field, which must be there.
    LettoreJson richiesto(std::string_view nome) const;
    // Every field of this object (which may hold any names), in the document's order.
    std::vector<std::pair<std::string, LettoreJson>> membri() const;
    // Every element of this array.
    std::vector<LettoreJson> elementi() const;

    bool booleano() const;
    std::string testo() const;
    double numero(double minimo, double massimo) const;
    // An integer in minimo...massimo, written as a number or as hexadecimal text ("0x1A").
    std::int64_t intero(std::int64_t minimo, std::int64_t massimo) const;
    // Seconds (a number >= 0) as a duration, to the microsecond.
    Durata secondi() const;
    // One of `scelte`; gives its position.
    std::size_t scelta(const std::vector<std::string>& scelte) const;

    [[noreturn]] void errore(const std::string& messaggio) const;
    // "expected <atteso>, got <the value as written>".
    [[noreturn]] void atteso(const std::string& descrizione) const;

    // An integer key of an object ("0x10", "16"), read the way intero() reads a value.
    static std::optional<std::int64_t> interoDaTesto(std::string_view testo);

  private:
    LettoreJson figlio(const nlohmann::json& valore, std::string_view nome) const;

    const nlohmann::json& valore_;
    std::string percorso_;
};

}  // namespace velarco
