#pragma once

#include <memory>

#include "platform/Eventi.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// Input on the simulated computer: posted events are recorded (a posted move also moves the
// pointer) and reach its Deskflow; the window list follows the applications' stacking.
class EventiSimulati final : public Eventi {
  public:
    explicit EventiSimulati(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    Punto puntatore() override;
    void tasto(std::uint32_t codice, bool giu, std::uint64_t modificatori) override;
    void muoviPuntatore(Punto verso, std::int64_t deltaX, std::int64_t deltaY) override;
    Iscrizione suClicSinistro(std::function<void()> azione) override;
    std::vector<FinestraASchermo> finestre() override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
