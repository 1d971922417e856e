#pragma once

#include <memory>

#include "platform/Http.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The network of the simulated computer: scripted answers per URL, delayed on the world's
// clock; a URL without an answer is unreachable. Every request is recorded.
class HttpSimulato final : public Http {
  public:
    explicit HttpSimulato(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::optional<RispostaHttp> get(const RichiestaHttp& richiesta) override;
    std::optional<int> scarica(const RichiestaHttp& richiesta,
                               const std::filesystem::path& file) override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
