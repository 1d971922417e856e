#pragma once

#include <memory>

#include "platform/AreaDiLavoro.h"
#include "platform/sim/ComputerSimulato.h"

namespace velarco {

// The workspace of the simulated computer. Opening a URL of this application's own scheme
// hands it back to this application, as the system would.
class AreaDiLavoroSimulata final : public AreaDiLavoro {
  public:
    explicit AreaDiLavoroSimulata(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    std::vector<AppInEsecuzione> inEsecuzione() override;
    bool inEsecuzioneDiNome(std::string_view nome) override;
    std::optional<AppInEsecuzione> inPrimoPiano() override;
    bool attiva(Pid pid) override;
    bool apri(const std::string& url) override;
    QuestaApp questaApp() override;
    std::optional<std::string> bundleDi(const std::string& percorso) override;
    std::string nomeVisualizzato(const std::string& percorso) override;
    Iscrizione suSchermiCambiati(std::function<void()> azione) override;
    Iscrizione suAppAttivata(std::function<void(const AppInEsecuzione&)> azione) override;
    Iscrizione suAppTerminata(std::function<void(const AppInEsecuzione&)> azione) override;
    Iscrizione suRiposo(std::function<void(EventoRiposo)> azione) override;
    Iscrizione suUrlRicevuto(std::function<void(const std::string&)> azione) override;

  private:
    std::shared_ptr<ComputerSimulato> computer_;
};

}  // namespace velarco
