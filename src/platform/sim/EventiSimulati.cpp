/*
 * Passes input events and click subscriptions on to the shared simulated computer, and reads the
 * pointer and the window list from its state. The window list is rebuilt on each call from the
 * stacking order of the processes, so it holds no state of its own.
 */
#include "platform/sim/EventiSimulati.h"

namespace velarco {

Punto EventiSimulati::puntatore() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) { return s.puntatore; });
}

void EventiSimulati::tasto(std::uint32_t codice, bool giu, std::uint64_t modificatori) {
    computer_->postaTasto(codice, giu, modificatori);
}

void EventiSimulati::muoviPuntatore(Punto verso, std::int64_t deltaX, std::int64_t deltaY) {
    computer_->postaMovimento(verso, deltaX, deltaY);
}

Iscrizione EventiSimulati::suClicSinistro(std::function<void()> azione) {
    return computer_->notifiche().clicSinistro.aggiungi(std::move(azione));
}

std::vector<FinestraASchermo> EventiSimulati::finestre() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) {
        std::vector<FinestraASchermo> elenco;
        // The outer loop follows the stack, which gives the result its order; an application whose
        // pid is not in the stack contributes no windows, and minimised windows are left out.
        for (Pid pid : s.pila) {
            for (const auto& app : s.app) {
                if (app.info.pid != pid) continue;
                for (const auto& f : app.finestre) {
                    if (f.ridotta) continue;
                    elenco.push_back({{f.posizione.x, f.posizione.y, f.dimensione.larghezza,
                                       f.dimensione.altezza},
                                      f.alpha,
                                      pid});
                }
            }
        }
        return elenco;
    });
}

}  // namespace velarco
