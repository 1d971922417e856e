#pragma once

#include "descrizioni/Azione.h"

namespace velarco {

class Mondo;

// What the panel's elements do when used: the one place that turns a panel Azione into calls
// of the model and of the other subsystems. One per world; main queue only. The actions:
//   imposta {code, value}            a control through the model
//   modalitaSchermo "mac"|"pc"|"pbp" {input?}
//   modoSchermo {0 "mac" | 1 "pc" | 2 "pbp"}: modalitaSchermo without an input (the grid)
//   ingresso {input}: the Mac's own input asks "mac", another one "pc" to that input
//   rilevaCollegamenti (the model's run), autorizzaAccessibilita, ripristinaFabbrica
//   resetMouse: the menu's
//   ruota {degrees}, rotazioneAuto {1|0}, rendiPrincipale {display id}
//   acquisizione {1|0}, finestraOBS {1|0}, impostaMac {input; -1 changes nothing}
//   scheda "<raw value>", sezione "<key>" {1 open | 0 folded}
//   lingua {index in Lingua's cases}, layout {index in the layouts},
//   zona "<layout id>" {zone index}
//   presetAppAttivo {1|0}, aggiungiApp, presetAppTogli "<bundle>" (every rule of it),
//   presetAppModo "<bundle>" {rule index, mode code}: only while that rule is that bundle's
//   applicaProfiloStudio: the menu's Studio Display copy, the panel refreshed 7 s later
//   abbinaBianco: opens the white matching
//   profiloAutomatico {1|0}: the colour profile following the ProArt mode
//   pagina "<page>", indietro, home: the manual's navigation; link "<url>": a link in the
//   manual, a "vlrc" one opening its page, any other handed to the desktop
// Other views' actions, and arguments no element would carry, are ignored.
class AzioniPannello {
  public:
    explicit AzioniPannello(Mondo& mondo);
    static AzioniPannello& shared();

    void esegui(const Azione& azione);

  private:
    Mondo& mondo_;
};

}  // namespace velarco
