/*
 * Builds the rotation tab as a single section: the automatic switch, shown when the monitor has a
 * sensor, the four manual turns and a note that fits the case. The controls need a connected
 * monitor and a platform that can rotate the picture.
 */
#include "panel/SchedaRotazione.h"

#include <optional>
#include <utility>

#include "base/L.h"
#include "descrizioni/Blocchi.h"
#include "monitor/MonitorASUS.h"
#include "panel/PannelloModel.h"

namespace velarco::SchedaRotazione {

std::vector<Sezione> sezioni(const PannelloModel& m) {
    const bool sensore = MonitorASUS::shared().haSensoreRotazione();
    // Where the platform cannot rotate the picture, nothing here can do anything.
    const std::optional<Blocco> fissi = Blocchi::schermiFissi();
    Sezione s = Blocchi::sezione("Rotazione", "rotate.right", "rotazione");
    if (fissi) s.contenuto.push_back(*fissi);
    if (sensore) {
        s.contenuto.push_back(
            Blocchi::interruttore("automatica", "Rotazione automatica (sensore del monitor)",
                                  m.rotazioneAuto(), m.collegato() && !fissi,
                                  Azione{Comando::rotazioneAuto}));
    }
    // The menu's order: the two portrait turns before upside down.
    std::vector<Blocco::Opzione> gradi = {{"0°", 0}, {"90°", 90}, {"270°", 270}, {"180°", 180}};
    // The option's value is the angle itself, so a current rotation of 270 ticks the third entry.
    // An unknown rotation equals none of them and leaves all four unticked; 0° is not assumed.
    for (Blocco::Opzione& opzione : gradi) opzione.selezionata = m.rotazione() == opzione.valore;
    s.contenuto.push_back(Blocchi::scelte("manuale", std::move(gradi), m.collegato() && !fissi,
                                          Azione{Comando::ruota}, 4));
    s.contenuto.push_back(Blocchi::testo(
        "nota", sensore ? L("Una scelta manuale sospende la rotazione automatica.")
                        : L("Questo monitor non ha il sensore di rotazione: la rotazione si "
                            "sceglie a mano.")));
    return {std::move(s)};
}

}  // namespace velarco::SchedaRotazione
