#pragma once

#include <memory>

#include "platform/Accessibilita.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// Accessibility on the simulated computer: the applications' windows as the computer holds
// them. Asking for the permission is counted; the user grants it only if told to.
class AccessibilitaSimulata final : public Accessibilita {
  public:
    explicit AccessibilitaSimulata(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    bool autorizzato(bool chiedi) override;
    std::optional<std::vector<RiferimentoFinestra>> finestre(Pid pid) override;
    std::optional<RiferimentoFinestra> finestraAttiva(Pid pid) override;
    std::optional<std::string> titolo(const RiferimentoFinestra& finestra) override;
    std::optional<Punto> posizione(const RiferimentoFinestra& finestra) override;
    std::optional<Dimensione> dimensione(const RiferimentoFinestra& finestra) override;
    std::optional<bool> ridotta(const RiferimentoFinestra& finestra) override;
    bool impostaPosizione(const RiferimentoFinestra& finestra, Punto posizione) override;
    bool impostaDimensione(const RiferimentoFinestra& finestra, Dimensione dimensione) override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
