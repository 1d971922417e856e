#include "base/Testo.h"

namespace velarco {

void sostituisciTutti(std::string& testo, std::string_view da, std::string_view a) {
    if (da.empty()) return;
    for (std::size_t pos = testo.find(da); pos != std::string::npos;
         pos = testo.find(da, pos + a.size())) {
        testo.replace(pos, da.size(), a);
    }
}

}  // namespace velarco
