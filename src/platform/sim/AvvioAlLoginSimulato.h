#pragma once

#include <memory>

#include "platform/AvvioAlLogin.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The simulated computer's login items; a scripted error makes every change fail with it.
class AvvioAlLoginSimulato final : public AvvioAlLogin {
  public:
    explicit AvvioAlLoginSimulato(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    bool registrato() override {
        return computer_->leggi([](const ComputerSimulato::Stato& s) { return s.avvioAlLogin; });
    }

    std::optional<std::string> imposta(bool attivo) override {
        return computer_->modifica([attivo](ComputerSimulato::Stato& s) {
            if (!s.erroreAvvioAlLogin) s.avvioAlLogin = attivo;
            return s.erroreAvvioAlLogin;
        });
    }

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
