#pragma once

#include <memory>

#include "platform/AbbreviazioniDiSistema.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The simulated computer's system shortcut settings, as the scenario set them.
class AbbreviazioniSimulate final : public AbbreviazioniDiSistema {
  public:
    explicit AbbreviazioniSimulate(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::optional<nlohmann::ordered_json> leggi() override {
        return computer_->leggi([](const ComputerSimulato::Stato& s) { return s.abbreviazioni; });
    }

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
