/*
 * Builds the Picture tab's sections: the grid of ProArt modes, present when the monitor has them,
 * and the picture sliders. Current values come from the model through CursoriPannello, the list of
 * modes from the shared MonitorASUS, and a choice goes back as the action CursoriPannello::imposta
 * makes for the same control.
 */
#include "panel/SchedaImmagine.h"

#include <optional>

#include "base/L.h"
#include "descrizioni/Blocchi.h"
#include "monitor/MonitorASUS.h"
#include "panel/CursoriPannello.h"
#include "panel/PannelloModel.h"

namespace velarco::SchedaImmagine {

namespace {

// Two readings of the mode are used: m.modo() gives the name in the note and the HDR test, while
// the raw control value decides which option is ticked.
Sezione modalita(const PannelloModel& m) {
    const std::optional<ModoProArt> modo = m.modo();
    Sezione sezione = Blocchi::sezione("Modalità ProArt", "paintpalette", "modo",
                                       modo ? std::optional(modo->nome) : std::nullopt);
    // The mode's code is the value's high byte: the low byte is whatever the monitor reports.
    std::optional<int> codice;
    // A value of 0x0503, for example, gives 0x0503 >> 8 = 5 and ticks the mode whose code is 5,
    // whatever the 03 is. While no value is known codice stays empty, equals no code, and nothing
    // is ticked.
    if (const std::optional<int> valore = CursoriPannello::valore(m, Ctrl::modo)) codice = *valore >> 8;
    const bool hdr = modo && modo->isHDR();
    std::vector<Blocco::Opzione> opzioni;
    for (const ModoProArt& scelta : MonitorASUS::shared().modiProArt()) {
        opzioni.push_back({scelta.nome, scelta.valoreVCP(), codice == scelta.code});
    }
    // In HDR the monitor follows the Mac's signal, so no mode can be chosen.
    sezione.contenuto.push_back(Blocchi::scelte("modi", std::move(opzioni), m.collegato() && !hdr,
                                                CursoriPannello::imposta(Ctrl::modo)));
    // hdr is true only when modo holds a value, so reading modo->nome here needs no further check.
    if (hdr) {
        sezione.contenuto.push_back(Blocchi::testo(
            "hdr",
            Blocchi::parole().testo("%@ attivo: in HDR la modalità segue il segnale del Mac. Per "
                                    "sceglierne un'altra disattiva HDR in Impostazioni → Monitor.",
                                    modo->nome),
            Blocco::Stile::attenuato, "sun.max.trianglebadge.exclamationmark"));
    }
    return sezione;
}

Sezione immagine(const PannelloModel& m) {
    Sezione sezione = Blocchi::sezione("Immagine", "sun.max", "immagine");
    sezione.contenuto = CursoriPannello::cursoriSupportati(m, {{"Luminosità", Ctrl::luminosita},
                                                       {"Contrasto", Ctrl::contrasto},
                                                       {"Nitidezza", Ctrl::nitidezza}});
    return sezione;
}

}  // namespace

std::vector<Sezione> sezioni(const PannelloModel& m) {
    std::vector<Sezione> sezioni;
    if (MonitorASUS::shared().haModiProArt()) sezioni.push_back(modalita(m));
    sezioni.push_back(immagine(m));
    return sezioni;
}

}  // namespace velarco::SchedaImmagine
