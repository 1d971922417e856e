#pragma once

#include <memory>

#include "platform/Registro.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The registry of the simulated computer: one framebuffer per display, and one DisplayPort
// entry per port of the computer, active where a display hangs on it.
class RegistroSimulato final : public Registro {
  public:
    explicit RegistroSimulato(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::vector<AttributiProdotto> framebuffer() override;
    std::vector<TrasportoDisplayPort> trasportiDisplayPort() override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
