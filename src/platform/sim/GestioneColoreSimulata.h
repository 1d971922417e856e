#pragma once

#include <memory>

#include "platform/GestioneColore.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// Colour profiles on the simulated computer: an assignment needs a connected display with
// that UUID and, unless it restores the factory profile, an existing profile file.
class GestioneColoreSimulata final : public GestioneColore {
  public:
    explicit GestioneColoreSimulata(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    bool assegnaProfilo(const std::string& uuid,
                        const std::optional<std::filesystem::path>& profilo) override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
