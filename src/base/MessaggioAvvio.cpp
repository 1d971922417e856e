/*
 * Frames launch arguments into one message, reads such a message back from chunks of any size, and
 * turns answers into lines and back. Lettura consumes the header byte by byte, then gathers the
 * body, and yields arguments only once its state is completo. Both answer functions search the
 * table righe.
 */
#include "base/MessaggioAvvio.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velarco::MessaggioAvvio {

namespace {
// More digits than any accepted length has, leading zeros included.
constexpr std::size_t massimoCifre = 10;

// Each Risposta needs a row, since riga dereferences its search result unchecked, and each text
// must end in a newline, since daRiga cuts the last character.
constexpr std::array<std::pair<Risposta, std::string_view>, 8> righe{{
    {Risposta::presa, "presa\n"},
    {Risposta::pannello, "pannello\n"},
    {Risposta::url, "url\n"},
    {Risposta::urlNonCompreso, "url-non-compreso\n"},
    {Risposta::altroMondo, "altro-mondo\n"},
    {Risposta::troppoGrande, "troppo-grande\n"},
    {Risposta::malformato, "malformato\n"},
    {Risposta::occupata, "occupata\n"},
}};
}  // namespace

// {"a", "bc"} becomes "5", NUL, "a", NUL, "bc", NUL: the NULs after arguments count towards the
// length and the limit.
std::optional<std::string> codifica(const std::vector<std::string>& argomenti) {
    std::string corpo;
    for (const std::string& argomento : argomenti) {
        corpo += argomento;
        corpo += '\0';
        if (corpo.size() > massimoByte) return std::nullopt;
    }
    std::string messaggio = std::to_string(corpo.size());
    messaggio += '\0';
    return messaggio + corpo;
}

Stato Lettura::aggiungi(std::string_view dati) {
    while (stato_ == Stato::incompleto && !intestazioneLetta_ && !dati.empty()) {
        const char c = dati.front();
        dati.remove_prefix(1);
        if (c == '\0' && cifre_ > 0) {
            intestazioneLetta_ = true;
        } else if (c < '0' || c > '9' || ++cifre_ > massimoCifre) {
            // A NUL before any digit ends up here too.
            stato_ = Stato::malformato;
        } else if ((lunghezza_ = lunghezza_ * 10 + static_cast<std::size_t>(c - '0')) >
                   massimoByte) {
            // Checking at every digit keeps the multiplication from overflowing: 70000 is refused
            // at its fifth digit.
            stato_ = Stato::troppoGrande;
        }
    }
    if (stato_ != Stato::incompleto || !intestazioneLetta_) return stato_;
    // Bytes beyond the announced length are ignored.
    corpo_.append(dati.substr(0, lunghezza_ - corpo_.size()));
    if (corpo_.size() == lunghezza_) {
        // The final NUL is what lets argomenti() find an end for each argument.
        stato_ = corpo_.empty() || corpo_.back() == '\0' ? Stato::completo : Stato::malformato;
    }
    return stato_;
}

std::vector<std::string> Lettura::argomenti() const {
    std::vector<std::string> argomenti;
    if (stato_ != Stato::completo) return argomenti;
    std::size_t inizio = 0;
    while (inizio < corpo_.size()) {
        const std::size_t fine = corpo_.find('\0', inizio);
        argomenti.push_back(corpo_.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    return argomenti;
}

std::string_view riga(Risposta risposta) {
    return std::find_if(righe.begin(), righe.end(),
                        [risposta](const auto& r) { return r.first == risposta; })
        ->second;
}

std::optional<Risposta> daRiga(std::string_view testo) {
    if (!testo.empty() && testo.back() == '\n') testo.remove_suffix(1);
    for (const auto& [risposta, scritta] : righe) {
        if (scritta.substr(0, scritta.size() - 1) == testo) return risposta;
    }
    return std::nullopt;
}

}  // namespace velarco::MessaggioAvvio
