/*
 * Builds desktop screens from the simulated displays, converting from display space, where y grows
 * downwards from the top of the main display, to screen space, where it grows upwards from its
 * bottom. Both public methods call schermi inside leggi, so the list and the choice made from it
 * come from one state.
 */
#include "platform/sim/SchermiDesktopSimulati.h"

namespace velarco {

namespace {

// A screen per display that mirrors nothing (asleep ones stay on the desktop), the main
// display's first, in screen space.
std::vector<SchermoDesktop> schermi(const ComputerSimulato::Stato& s) {
    const auto principale = ComputerSimulato::idPrincipale(s);
    std::vector<const ComputerSimulato::DisplaySimulato*> mostrati;
    for (const auto& d : s.display) {
        if (d.info.duplica) continue;
        if (d.info.id == principale) {
            mostrati.insert(mostrati.begin(), &d);
        } else {
            mostrati.push_back(&d);
        }
    }
    std::vector<SchermoDesktop> elenco;
    if (mostrati.empty()) return elenco;
    const double altezzaPrimario = mostrati.front()->info.limiti.altezza;
    for (const auto* d : mostrati) {
        const Rettangolo& l = d->info.limiti;
        SchermoDesktop schermo;
        schermo.nome = d->nome;
        // With a main display 1000 high, a display at y 200 and 600 high gets y 1000 - 200 - 600 =
        // 200; one directly above, at y -600, gets 1000.
        schermo.cornice = {l.x, altezzaPrimario - l.y - l.altezza, l.larghezza, l.altezza};
        schermo.visibile = {l.x, schermo.cornice.y + d->dock, l.larghezza,
                            l.altezza - d->barraMenu - d->dock};
        schermo.numero = d->info.id;
        elenco.push_back(schermo);
    }
    return elenco;
}

// Where the front application's front window has its centre, in display space.
std::optional<Punto> centroFinestraDavanti(const ComputerSimulato::Stato& s) {
    if (s.pila.empty()) return std::nullopt;
    for (const auto& app : s.app) {
        if (app.info.pid != s.pila.front()) continue;
        for (const auto& f : app.finestre) {
            // If the front application has only windows marked ridotta, there is no centre and
            // principale falls back on the first screen.
            if (f.ridotta) continue;
            return Punto{f.posizione.x + f.dimensione.larghezza / 2,
                         f.posizione.y + f.dimensione.altezza / 2};
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<SchermoDesktop> SchermiDesktopSimulati::elenco() {
    return computer_->leggi(schermi);
}

std::optional<SchermoDesktop> SchermiDesktopSimulati::principale() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) -> std::optional<SchermoDesktop> {
        const auto elenco = schermi(s);
        if (elenco.empty()) return std::nullopt;
        if (const auto centro = centroFinestraDavanti(s)) {
            for (const auto& d : s.display) {
                // The centre is in display space, so it is tested against limiti, not the flipped
                // cornice. A mirroring display has no screen in elenco: the search then goes on to
                // the next display holding the point.
                if (!d.info.limiti.contiene(*centro)) continue;
                for (const auto& schermo : elenco) {
                    if (schermo.numero == d.info.id) return schermo;
                }
            }
        }
        return elenco.front();
    });
}

}  // namespace velarco
