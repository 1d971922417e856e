#pragma once

#include <memory>

#include "platform/Cartelle.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The simulated computer's folders, all inside the simulation's own folder.
class CartelleSimulate final : public Cartelle {
  public:
    explicit CartelleSimulate(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::filesystem::path home() override { return computer_->home(); }
    std::filesystem::path temporanea() override { return computer_->temporanea(); }
    // The simulated computer is a Mac: its user's folders are in the home's Library.
    std::filesystem::path configurazione() override {
        return computer_->home() / "Library/Preferences";
    }
    // In the temporary folder, as a Mac keeps its user's sockets in the per-user one.
    std::filesystem::path runtime() override { return computer_->temporanea() / "run"; }
    std::filesystem::path profiliColore() override {
        return computer_->home() / "Library/ColorSync/Profiles";
    }
    std::filesystem::path sistema(const std::filesystem::path& assoluto) override {
        return computer_->sistema(assoluto);
    }

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
