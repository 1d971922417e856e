/*
 * Picks screens from the desktop's list, asked for anew on each call. Both placements turn screen
 * space, where y grows upwards, into display space by measuring down from the height of the first
 * screen listed.
 */
#include "panel/Abbina.h"

#include <algorithm>

#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco::Abbina {

namespace {

constexpr double margine = 40;

SchermiDesktop& schermi() {
    return *Mondo::corrente().piattaforma().schermi;
}

}  // namespace

bool eASUS(const SchermoDesktop& schermo) {
    const std::optional<IdDisplay> asus = MonitorASUS::shared().displayID();
    return schermo.numero && asus && *schermo.numero == *asus;
}

std::vector<Copertura> schermiDaCoprire() {
    const std::vector<SchermoDesktop> elenco = schermi().elenco();
    std::vector<Copertura> scelti;
    for (const SchermoDesktop& schermo : elenco) {
        if (schermo.nome.find("Studio Display") == std::string::npos && !eASUS(schermo)) continue;
        const Rettangolo& c = schermo.cornice;
        const double H = elenco.front().cornice.altezza;
        // A frame's top edge is y plus altezza: with a first screen 1000 high, one at y 200 and
        // 500 high gets y 1000 - 200 - 500 = 300.
        scelti.push_back({schermo, {c.x, H - c.y - c.altezza, c.larghezza, c.altezza}});
    }
    return scelti;
}

std::optional<Punto> posizioneControlli(Dimensione finestra) {
    const std::vector<SchermoDesktop> elenco = schermi().elenco();
    const auto asus = std::ranges::find_if(elenco, eASUS);
    const std::optional<SchermoDesktop> schermo =
        asus != elenco.end() ? std::optional(*asus) : schermi().principale();
    // front() below needs a list that is not empty, hence the second test.
    if (!schermo || elenco.empty()) return std::nullopt;
    const Rettangolo& v = schermo->visibile;
    // Its bottom edge 40 points above the visible area's, in screen space, where y grows upwards.
    const double alto = v.y + margine + finestra.altezza;
    return Punto{v.maxX() - finestra.larghezza - margine, elenco.front().cornice.altezza - alto};
}

}  // namespace velarco::Abbina
