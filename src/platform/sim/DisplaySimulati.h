#pragma once

#include <memory>

#include "platform/Display.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The display services of the simulated computer. A completed configuration notifies that
// the screens changed.
class DisplaySimulati final : public Display {
  public:
    explicit DisplaySimulati(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::vector<IdDisplay> online() override;
    std::vector<IdDisplay> attivi() override;
    std::optional<InfoDisplay> info(IdDisplay display) override;
    std::optional<int> rotazione(IdDisplay display) override;
    std::optional<IdDisplay> principale() override;
    std::unique_ptr<ConfigurazioneDisplay> configura() override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
