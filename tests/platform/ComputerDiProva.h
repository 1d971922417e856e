#pragma once

#include <memory>

#include "../base/CartellaTemporanea.h"
#include "base/CodeManuali.h"
#include "base/OrologioVirtuale.h"
#include "platform/Piattaforma.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/PiattaformaSimulata.h"

namespace velarco {

// A fresh simulated computer in its own folder, in virtual time, with the platform built on
// it. Notifications wait on the main queue until the test pumps it.
struct ComputerDiProva {
    CartellaTemporanea cartella;
    OrologioVirtuale orologio;
    CodeManuali code{orologio};
    std::shared_ptr<ComputerSimulato> computer =
        std::make_shared<ComputerSimulato>(orologio, code.principale(), cartella.percorso());
    std::unique_ptr<Piattaforma> piattaforma = creaPiattaformaSimulata(computer);

    std::size_t pompa() { return code.principale().pompa(); }
};

}  // namespace velarco
