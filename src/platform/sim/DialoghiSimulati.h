#pragma once

#include <memory>

#include "platform/Dialoghi.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// Dialogs on the simulated computer, answered from the scripted answers in order, then with
// the default answer (dismissed, cancelled). Each one shown is recorded.
class DialoghiSimulati final : public Dialoghi {
  public:
    explicit DialoghiSimulati(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::optional<std::size_t> avviso(const Avviso& avviso) override;
    std::optional<std::vector<std::string>> scegliApplicazioni(
        const SceltaApplicazioni& scelta) override;
    void suonoAvviso() override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
