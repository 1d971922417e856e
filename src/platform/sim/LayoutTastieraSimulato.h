/*
 * Looks up the text a key code produces in the layout held by the simulated computer's state.
 */
#pragma once

#include <memory>

#include "platform/LayoutTastiera.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The simulated computer's keyboard layout (US by default).
class LayoutTastieraSimulato final : public LayoutTastiera {
  public:
    explicit LayoutTastieraSimulato(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::optional<std::string> carattere(std::uint32_t tasto) override {
        return computer_->leggi(
            [tasto](const ComputerSimulato::Stato& s) -> std::optional<std::string> {
                // No layout at all, a key missing from it and a key mapped to empty text give the
                // same result, so a caller that gets a value can rely on its being non-empty.
                if (!s.layout) return std::nullopt;
                const auto it = s.layout->find(tasto);
                if (it == s.layout->end() || it->second.empty()) return std::nullopt;
                return it->second;
            });
    }

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
