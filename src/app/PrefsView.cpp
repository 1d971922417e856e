/*
 * Takes a snapshot of Prefs and the monitor's name and turns it into the texts and values of the
 * preferences form; nothing is written back here.
 */
#include "app/PrefsView.h"

#include "app/Prefs.h"
#include "base/L.h"
#include "monitor/MonitorASUS.h"

namespace velarco {

PrefsView PrefsView::descrivi() {
    const Prefs& prefs = Prefs::shared();
    PrefsView vista;
    vista.rotazione = {L("Rotazione automatica attiva"), prefs.enabled()};
    vista.velocita.titolo = L("Velocità di risposta");
    vista.velocita.scelte = {
        {L("Rapida (¼ s)"), 0.25}, {L("Normale (½ s)"), 0.5}, {L("Risparmio (1 s)"), 1.0}};
    const double intervallo = prefs.interval();
    for (std::size_t i = 0; i < vista.velocita.scelte.size(); ++i) {
        // Exact comparison works because 0.25, 0.5 and 1.0 have exact binary forms. A stored 0.3
        // matches none and leaves the selection empty.
        if (vista.velocita.scelte[i].valore == intervallo) vista.velocita.scelta = i;
    }
    vista.login = {L("Avvia al login"), prefs.launchAtLogin()};
    vista.didascalia =
        L("Monitor: %@ · lettura orientamento via DDC (VCP 0xAA). Tieni chiuso DisplayWidget "
          "Center: usa lo stesso canale.",
          MonitorASUS::shared().nomeCompleto());
    return vista;
}

}  // namespace velarco
