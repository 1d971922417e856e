#include "app/RigaDiComando.h"

#include <cctype>

namespace velarco {

bool RigaDiComando::eUrl(const std::string& testo) {
    const auto dueP = testo.find(':');
    // A one-letter "scheme" is more likely a drive or a typo than a URL.
    if (dueP == std::string::npos || dueP < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(testo[0]))) return false;
    for (std::size_t i = 1; i < dueP; ++i) {
        const auto c = static_cast<unsigned char>(testo[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::optional<RigaDiComando> RigaDiComando::analizza(const std::vector<std::string>& argomenti) {
    RigaDiComando riga;
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        const std::string& arg = argomenti[i];
        const bool segueValore = i + 1 < argomenti.size() && !argomenti[i + 1].starts_with("-");
        if (arg == "--simula") {
            riga.simula = true;
            if (segueValore && !eUrl(argomenti[i + 1])) riga.scenario = argomenti[++i];
        } else if (arg == "--istantanee") {
            if (!segueValore) return std::nullopt;
            riga.istantanee = argomenti[++i];
        } else if (eUrl(arg)) {
            riga.url.push_back(arg);
        }
    }
    return riga;
}

}  // namespace velarco
