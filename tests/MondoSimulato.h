#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/CartellaTemporanea.h"
#include "base/CodeDiProva.h"
#include "base/ImpostazioniMemoria.h"
#include "base/Mondo.h"
#include "base/OrologioVirtuale.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/MonitorSimulato.h"
#include "platform/sim/PiattaformaSimulata.h"

namespace velarco {

// A fresh world in virtual time on the whole simulated computer (a laptop, Finder in front,
// the rotation tool installed), its home folder in a temporary folder, queues pumped by hand.
// Installed as the current world while it lives.
class MondoSimulato {
  public:
    // The ASUS monitor's cable sits in its USB-C input.
    static constexpr std::uint8_t usbC = 0x1A;

    MondoSimulato() {
        auto orologio = std::make_unique<OrologioVirtuale>();
        auto code = std::make_unique<CodeDiProva>(*orologio);
        auto impostazioni = std::make_unique<ImpostazioniMemoria>();
        orologio_ = orologio.get();
        code_ = code.get();
        impostazioni_ = impostazioni.get();
        computer = std::make_shared<ComputerSimulato>(*orologio_, code_->principale(),
                                                      cartella_.percorso());
        mondo_ = std::make_unique<Mondo>(creaPiattaformaSimulata(computer), std::move(orologio),
                                         std::move(code), std::move(impostazioni));
        Mondo::installa(mondo_.get());
    }
    ~MondoSimulato() {
        Mondo::installa(nullptr);
        mondo_.reset();
    }
    MondoSimulato(const MondoSimulato&) = delete;
    MondoSimulato& operator=(const MondoSimulato&) = delete;

    // Plugs a simulated ASUS monitor with a computer (this one) on behind its USB-C input.
    IdDisplay collegaMonitor(ModelloMonitor modello = ModelloMonitor::pa27jcv()) {
        monitor = std::make_shared<MonitorSimulato>(*orologio_, std::move(modello));
        monitor->impostaComputer(usbC, true);
        return computer->collegaMonitor(monitor, usbC);
    }

    // Runs every queue until nothing is left.
    void pompa() { code_->pompaTutto(); }

    // The runs of the rotation tool, each its argument list.
    std::vector<std::vector<std::string>> rotazioni() const {
        return computer->argomentiDi(std::string(ComputerSimulato::percorsoRotazione));
    }

    Mondo& mondo() { return *mondo_; }
    OrologioVirtuale& orologio() { return *orologio_; }
    CodeDiProva& code() { return *code_; }
    ImpostazioniMemoria& impostazioni() { return *impostazioni_; }
    const std::filesystem::path& home() const { return computer->home(); }

  private:
    CartellaTemporanea cartella_;  // outlives everything that writes in it

  public:
    std::shared_ptr<ComputerSimulato> computer;
    std::shared_ptr<MonitorSimulato> monitor;

  private:
    OrologioVirtuale* orologio_ = nullptr;
    CodeDiProva* code_ = nullptr;
    ImpostazioniMemoria* impostazioni_ = nullptr;
    std::unique_ptr<Mondo> mondo_;
};

}  // namespace velarco
