/*
 * Declares a brightness service that keeps no values of its own: it reads and changes them in the
 * shared simulated computer, so several instances on the same computer agree.
 */
#pragma once

#include <memory>

#include "platform/LuminositaStudio.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The backlight of the simulated computer's Apple displays.
class LuminositaStudioSimulata final : public LuminositaStudio {
  public:
    explicit LuminositaStudioSimulata(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::optional<double> luminosita(IdDisplay display) override;
    void impostaLuminosita(IdDisplay display, double valore) override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
