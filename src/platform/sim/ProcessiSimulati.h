#pragma once

#include <memory>

#include "platform/Processi.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// Programs on the simulated computer: the installed ones run their emulation; any other
// executable file in the simulation exits 0 without output; anything else cannot start.
// Every attempt is recorded.
class ProcessiSimulati final : public Processi {
  public:
    explicit ProcessiSimulati(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    EsitoProcesso esegui(const std::string& eseguibile,
                         const std::vector<std::string>& argomenti) override;
    int eseguiMuto(const std::string& eseguibile,
                   const std::vector<std::string>& argomenti) override;
    bool avvia(const std::string& eseguibile, const std::vector<std::string>& argomenti) override;

  private:
    EsitoProcesso lancia(const std::string& eseguibile, const std::vector<std::string>& argomenti,
                         bool attende);

    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
