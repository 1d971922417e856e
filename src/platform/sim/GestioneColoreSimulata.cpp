/*
 * Records a profile choice per display UUID, after checking the file on disk and then the display
 * in the simulated state.
 */
#include "platform/sim/GestioneColoreSimulata.h"

#include <algorithm>
#include <system_error>

namespace velarco {

bool GestioneColoreSimulata::assegnaProfilo(const std::string& uuid,
                                            const std::optional<std::filesystem::path>& profilo) {
    std::error_code errore;
    // The error_code overload turns a failed file check into a refusal instead of an exception; an
    // empty profile skips the check.
    if (profilo && !std::filesystem::is_regular_file(*profilo, errore)) return false;
    return computer_->modifica([&](ComputerSimulato::Stato& s) {
        const bool noto = std::any_of(s.display.begin(), s.display.end(),
                                      [&](const auto& d) { return d.info.uuid == uuid; });
        if (s.rifiutaProfili || !noto) return false;
        s.profili[uuid] = profilo;
        return true;
    });
}

}  // namespace velarco
