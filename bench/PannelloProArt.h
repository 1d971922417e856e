#pragma once

#include <cstddef>
#include <vector>

#include "ScrivaniaProArt.h"
#include "base/Impostazioni.h"
#include "descrizioni/Blocchi.h"
#include "mondo/Mondo.h"
#include "panel/ManualeView.h"
#include "panel/PannelloModel.h"
#include "panel/PannelloView.h"
#include "panel/Scheda.h"

namespace velarco {

// How many elements a description holds, each what becomes a widget of its own: every block,
// a row's children and each option of a grid (a button); a picker's entries are one widget.
inline std::size_t elementiDi(const std::vector<Blocco>& blocchi) {
    std::size_t n = 0;
    for (const Blocco& b : blocchi) {
        n += 1 + elementiDi(b.figli);
        if (b.tipo == Blocco::Tipo::scelte) n += b.opzioni.size();
    }
    return n;
}

inline std::size_t elementiDi(const PannelloView& vista) {
    std::size_t n = 0;
    for (const Sezione& s : vista.sezioni) n += elementiDi(s.contenuto);
    return n;
}

// The ProArt desk with the panel's model refreshed and the busiest tab stored as the panel's
// tab, every card of it unfolded: the heaviest page the panel shows. Gives that tab.
inline Scheda preparaPannelloProArt(MondoSimulato& mondo) {
    assestaScrivaniaProArt(mondo);
    PannelloModel& m = PannelloModel::shared();
    m.aggiorna();
    Impostazioni& impostazioni = Mondo::corrente().impostazioni();
    Scheda piuPiena = Scheda::predefinita;
    std::size_t massimo = 0;
    for (const Scheda s : Scheda::allCases) {
        impostazioni.imposta(Scheda::chiave, std::string(s.rawValue()));
        const PannelloView vista = PannelloView::descrivi(m);
        if (elementiDi(vista) > massimo) {
            massimo = elementiDi(vista);
            piuPiena = s;
        }
    }
    impostazioni.imposta(Scheda::chiave, std::string(piuPiena.rawValue()));
    for (const Sezione& s : PannelloView::descrivi(m).sezioni) {
        impostazioni.imposta(Blocchi::chiaveSezione(s.chiave), true);
    }
    return piuPiena;
}

// The same desk with the panel on the manual's index.
inline void preparaIndiceManuale(MondoSimulato& mondo) {
    assestaScrivaniaProArt(mondo);
    PannelloModel::shared().aggiorna();
    Impostazioni& impostazioni = Mondo::corrente().impostazioni();
    impostazioni.imposta(Scheda::chiave, std::string(Scheda(Scheda::manuale).rawValue()));
    impostazioni.imposta(ManualeView::chiavePagina, std::string(ManualeView::home));
}

}  // namespace velarco
