/*
 * Finds one screen by its name and passes a brightness on to the platform, looking the screen up
 * again at each call.
 */
#include "colour/StudioDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco::StudioDisplay {

std::optional<SchermoDesktop> schermo() {
    for (SchermoDesktop& s : Mondo::corrente().piattaforma().schermi->elenco()) {
        if (s.nome.find("Studio Display") != std::string::npos) return std::move(s);
    }
    return std::nullopt;
}

void impostaLuminosita(double valore) {
    // NaN compares false with both bounds, so the clamp below would let it through; 1.7 becomes
    // 1.0.
    if (std::isnan(valore)) return;
    const std::optional<SchermoDesktop> studio = schermo();
    if (!studio || !studio->numero) return;
    Mondo::corrente().piattaforma().luminositaStudio->impostaLuminosita(
        *studio->numero, std::clamp(valore, 0.0, 1.0));
}

}  // namespace velarco::StudioDisplay
