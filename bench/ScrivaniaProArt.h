#pragma once

#include "MondoSimulato.h"
#include "app/AppDelegate.h"
#include "base/Lingua.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"

namespace velarco {

// A ProArt monitor beside the laptop, identified and with every control read, in Italian: the
// desk the menu benchmarks measure.
inline void assestaScrivaniaProArt(MondoSimulato& mondo) {
    Lingua::impostaScelta(Lingua::italiano);
    mondo.collegaMonitor();
    MonitorASUS::shared().aggiorna();
    mondo.pompa();
    AppDelegate::shared().giro();
    Immagine::shared().aggiornaTutti();
    mondo.pompa();
}

}  // namespace velarco
