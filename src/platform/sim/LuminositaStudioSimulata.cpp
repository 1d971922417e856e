/*
 * Reads and writes the brightness kept with each display in the simulated state, as long as the
 * brightness services are switched on there.
 */
#include "platform/sim/LuminositaStudioSimulata.h"

#include <algorithm>

namespace velarco {

std::optional<double> LuminositaStudioSimulata::luminosita(IdDisplay display) {
    return computer_->leggi([display](const ComputerSimulato::Stato& s) -> std::optional<double> {
        if (!s.serviziLuminosita) return std::nullopt;
        for (const auto& d : s.display) {
            if (d.info.id == display) return d.luminosita;
        }
        return std::nullopt;
    });
}

void LuminositaStudioSimulata::impostaLuminosita(IdDisplay display, double valore) {
    computer_->modifica([&](ComputerSimulato::Stato& s) {
        if (!s.serviziLuminosita) return;
        for (auto& d : s.display) {
            // A display without a brightness value never gains one by being written. Out-of-range
            // values are clamped: 1.4 is stored as 1.0.
            if (d.info.id == display && d.luminosita) d.luminosita = std::clamp(valore, 0.0, 1.0);
        }
    });
}

}  // namespace velarco
