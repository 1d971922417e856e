#pragma once

#include <vector>

#include "descrizioni/Blocco.h"
#include "update/Aggiornamenti.h"

namespace velarco {

// The updates card's row: the installed version, then the updater's state and its one button
// (check, or install the version available); a bar while the archive downloads. A copy that
// does not replace itself says how it is updated instead of offering the install.
namespace AggiornamentiRiga {

// `come` says how a copy that does not replace itself is updated (Aggiornamenti::comeSiAggiorna).
std::vector<Blocco> blocchi(const Aggiornamenti::Stato& stato,
                            const Aggiornamenti::Avanzamento& avanzamento,
                            const std::string& attuale, const std::optional<std::string>& come);

}  // namespace AggiornamentiRiga

}  // namespace velarco
