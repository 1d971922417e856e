/*
 * Answers each dialog at once from the answers queued in the simulated state, after bringing this
 * application to the front and recording the request.
 */
#include "platform/sim/DialoghiSimulati.h"

#include <algorithm>

namespace velarco {

std::optional<std::size_t> DialoghiSimulati::avviso(const Avviso& avviso) {
    const Pid questa = computer_->leggi([](const auto& s) { return s.questaApp.pid; });
    // Called between the two locked sections, since the lock is not recursive and their callbacks
    // must not call back into the computer.
    computer_->attivaApp(questa);
    return computer_->modifica([&](ComputerSimulato::Stato& s) -> std::optional<std::size_t> {
        s.avvisi.push_back(avviso);
        std::optional<std::size_t> risposta = s.rispostaAvvisoPredefinita;
        // A queued answer wins over the default even when it is empty, and is used up even if its
        // index proves out of range: with two buttons, 2 becomes a dismissal.
        if (!s.risposteAvvisi.empty()) {
            risposta = s.risposteAvvisi.front();
            s.risposteAvvisi.pop_front();
        }
        // An alert without buttons has one, "OK"; an answer naming no button is a dismissal.
        if (risposta && *risposta >= std::max<std::size_t>(avviso.pulsanti.size(), 1)) {
            return std::nullopt;
        }
        return risposta;
    });
}

std::optional<std::vector<std::string>> DialoghiSimulati::scegliApplicazioni(
    const SceltaApplicazioni& scelta) {
    const Pid questa = computer_->leggi([](const auto& s) { return s.questaApp.pid; });
    computer_->attivaApp(questa);
    return computer_->modifica([&](ComputerSimulato::Stato& s) {
        s.scelte.push_back(scelta);
        // Stays empty, meaning cancelled, once the queue runs out.
        std::optional<std::vector<std::string>> risposta;
        if (!s.risposteScelte.empty()) {
            risposta = s.risposteScelte.front();
            s.risposteScelte.pop_front();
        }
        return risposta;
    });
}

void DialoghiSimulati::suonoAvviso() {
    computer_->modifica([](ComputerSimulato::Stato& s) { ++s.suoniAvviso; });
}

}  // namespace velarco
