/*
 * Derives registry answers from the simulated displays, reading the shared state afresh on each
 * call.
 */
#include "platform/sim/RegistroSimulato.h"

namespace velarco {

std::vector<AttributiProdotto> RegistroSimulato::framebuffer() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) {
        std::vector<AttributiProdotto> voci;
        for (const auto& d : s.display) {
            voci.push_back({d.info.produttore, d.info.modello, d.nomeRegistro});
        }
        return voci;
    });
}

std::vector<TrasportoDisplayPort> RegistroSimulato::trasportiDisplayPort() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) {
        std::vector<TrasportoDisplayPort> voci;
        // With 2 ports and one display on port 2, the list holds a bare entry for port 1, then
        // that display's own; if two displays name the same port, the later one wins.
        for (std::int64_t porta = 1; porta <= s.porteDisplayPort; ++porta) {
            TrasportoDisplayPort voce;
            voce.porta = porta;
            for (const auto& d : s.display) {
                if (d.trasporto && d.trasporto->porta == porta) voce = *d.trasporto;
            }
            voci.push_back(voce);
        }
        // A display on a port the computer does not number (a dock, say) comes last.
        for (const auto& d : s.display) {
            if (!d.trasporto) continue;
            const auto porta = d.trasporto->porta;
            // A transport without a port number lands here too. The range test leaves out those
            // already listed by the loop above.
            if (!porta || *porta < 1 || *porta > s.porteDisplayPort) voci.push_back(*d.trasporto);
        }
        return voci;
    });
}

}  // namespace velarco
