#include "panel/SchedaGenerale.h"

#include <optional>
#include <string>
#include <utility>

#include "base/L.h"
#include "panel/Blocchi.h"
#include "panel/PannelloModel.h"

namespace velarco::SchedaGenerale {

namespace {

Sezione monitorPrincipale(const PannelloModel& m) {
    std::optional<std::string> principale;
    for (const SchermoCollegato& schermo : m.schermi()) {
        if (schermo.principale) principale = schermo.nome;
    }
    Sezione sezione = Blocchi::sezione("Monitor principale", "star", "monitor", principale);
    const std::optional<Blocco> fissi = Blocchi::schermiFissi();
    if (fissi) sezione.contenuto.push_back(*fissi);
    for (const SchermoCollegato& schermo : m.schermi()) {
        Blocco voce = Blocchi::voceSchermo(schermo);
        voce.abilitato = !fissi;
        sezione.contenuto.push_back(std::move(voce));
    }
    if (m.schermi().size() <= 1) {
        sezione.contenuto.push_back(
            Blocchi::testo("unSoloMonitor", L("È collegato un solo monitor.")));
    }
    return sezione;
}

}  // namespace

std::vector<Sezione> sezioni(const PannelloModel& m) {
    std::vector<Sezione> sezioni;
    sezioni.push_back(monitorPrincipale(m));
    // The "Profili" card (Studio Display copy, white matching, the macOS colour profile) comes
    // next, for a monitor with ProArt modes, once the colour subsystem exists.
    return sezioni;
}

}  // namespace velarco::SchedaGenerale
