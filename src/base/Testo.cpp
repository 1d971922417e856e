#include "base/Testo.h"

namespace velarco {

void sostituisciTutti(std::string& testo, std::string_view da, std::string_view a) {
    if (da.empty()) return;
    for (std::size_t pos = testo.find(da); pos != std::string::npos;
         pos = testo.find(da, pos + a.size())) {
        testo.replace(pos, da.size(), a);
    }
}

std::string citato(std::string_view parola, std::size_t caratteri) {
    if (parola.empty()) return "\"\"";
    std::size_t contati = 0;
    for (std::size_t i = 0; i < parola.size(); ++i) {
        // A character starts at every byte that does not continue a UTF-8 sequence.
        if ((static_cast<unsigned char>(parola[i]) & 0xC0) == 0x80) continue;
        if (contati++ == caratteri) return std::string(parola.substr(0, i)) + "…";
    }
    return std::string(parola);
}

}  // namespace velarco
