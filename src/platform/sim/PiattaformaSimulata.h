#pragma once

#include <memory>

#include "platform/Piattaforma.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// A whole platform on the simulated computer: every service, the AV services of the monitors
// plugged into it included. The services share the computer; the caller keeps it too, to act
// on it as the user would.
std::unique_ptr<Piattaforma> creaPiattaformaSimulata(
    const std::shared_ptr<ComputerSimulato>& computer);

}  // namespace velarco
