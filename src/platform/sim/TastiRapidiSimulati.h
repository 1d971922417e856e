#pragma once

#include <memory>

#include "platform/TastiRapidi.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// Hot keys on the simulated computer: a combination held by another application, or already
// registered here, is refused as taken.
class TastiRapidiSimulati final : public TastiRapidi {
  public:
    explicit TastiRapidiSimulati(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    RegistrazioneTasto registra(std::uint32_t id, std::uint32_t tasto,
                                std::uint32_t modificatori) override;
    void annulla(RiferimentoTasto riferimento) override;
    Iscrizione suPressione(std::function<void(std::uint32_t id)> azione) override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
