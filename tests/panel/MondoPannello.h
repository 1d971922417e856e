#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../MondoSimulato.h"
#include "app/AppDelegate.h"
#include "app/FinestreApp.h"
#include "base/Lingua.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "panel/PannelloModel.h"

namespace velarco {

// The shell, as the core sees it: every request written down in order.
struct FinestreRegistrate final : FinestreApp {
    void attaccaMenu() override {}
    void updateIcon() override { chiamate.push_back("updateIcon"); }
    void apriMenu() override {}
    void showPrefs() override { chiamate.push_back("showPrefs"); }
    void showPannello() override { chiamate.push_back("showPannello"); }
    void apriAbbina() override { chiamate.push_back("apriAbbina"); }
    std::vector<std::string> chiamate;
};

// The panel's world: the simulated computer in virtual time, the application started as the
// shell starts it (the polling thread's body kept unrun), in Italian.
class MondoPannello {
  public:
    MondoPannello() {
        Lingua::impostaScelta(Lingua::italiano);
        AppDelegate::shared().applicationDidFinishLaunching(finestre, {},
                                                            [](std::function<void()>) {});
        mondo.pompa();
        finestre.chiamate.clear();
    }

    // Plugs the default ProArt monitor, identifies it and, with `leggiValori`, reads every
    // control into the cache.
    void collega(bool leggiValori = true) { collega(ModelloMonitor::pa27jcv(), leggiValori); }
    // The same with `modello`; gives its display's id.
    IdDisplay collega(ModelloMonitor modello, bool leggiValori = true) {
        const IdDisplay id = mondo.collegaMonitor(std::move(modello));
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        if (leggiValori) Immagine::shared().aggiornaTutti();
        mondo.pompa();
        return id;
    }

    // Lets `durata` of virtual time pass, running whatever falls due.
    void attendi(Durata durata) {
        mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + durata);
    }

    // Get VCP requests the host wrote for `codice`.
    int lettureDi(std::uint8_t codice) const {
        int n = 0;
        const RegistroBus registro = mondo.monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            n += t.scrittura && t.byte.size() == 4 && t.byte[0] == 0x82 && t.byte[1] == 0x01 &&
                 t.byte[2] == codice;
        }
        return n;
    }

    static PannelloModel& m() { return PannelloModel::shared(); }

    MondoSimulato mondo;
    FinestreRegistrate finestre;
};

}  // namespace velarco
