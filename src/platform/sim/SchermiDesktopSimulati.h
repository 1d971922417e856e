#pragma once

#include <memory>

#include "platform/SchermiDesktop.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The screens of the simulated computer, worked out from its displays: one per display that
// mirrors nothing, the main display's first.
class SchermiDesktopSimulati final : public SchermiDesktop {
  public:
    explicit SchermiDesktopSimulati(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::vector<SchermoDesktop> elenco() override;
    std::optional<SchermoDesktop> principale() override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
