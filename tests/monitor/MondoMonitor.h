#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/CodaManuale.h"
#include "base/CodeDiProva.h"
#include "base/CodeReali.h"
#include "base/ImpostazioniMemoria.h"
#include "base/Mondo.h"
#include "base/OrologioVirtuale.h"
#include "platform/Piattaforma.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/MonitorSimulato.h"
#include "platform/sim/PiattaformaSimulata.h"

namespace velarco {

// A fresh world in virtual time on the simulated computer, in a temporary folder of its own,
// with the simulated monitor plugged by USB-C and a computer on behind that input. Installed
// as the current world while it lives.
class MondoMonitor {
  public:
    static constexpr std::uint8_t usbC = 0x1A;

    // `schermo` describes the monitor's display; by default the ASUS display of the model.
    // With `codeReali` the queues are the app's own, served by threads (the main queue stays
    // one pumped by hand); code() is then not available.
    explicit MondoMonitor(ModelloMonitor modello = ModelloMonitor::pa27jcv(),
                          std::optional<ComputerSimulato::DisplaySimulato> schermo = std::nullopt,
                          bool codeReali = false)
        : display_(std::move(schermo)) {
        std::string modelloCartella =
            (std::filesystem::temp_directory_path() / "velarco-monitor-XXXXXX").string();
        cartella_ = ::mkdtemp(modelloCartella.data());
        auto orologio = std::make_unique<OrologioVirtuale>();
        std::unique_ptr<Code> code;
        if (codeReali) {
            code = std::make_unique<CodeReali>(*orologio, std::make_unique<CodaManuale>(*orologio));
        } else {
            auto diProva = std::make_unique<CodeDiProva>(*orologio);
            code_ = diProva.get();
            code = std::move(diProva);
        }
        auto impostazioni = std::make_unique<ImpostazioniMemoria>();
        orologio_ = orologio.get();
        impostazioni_ = impostazioni.get();
        computer_ = std::make_shared<ComputerSimulato>(*orologio_, code->principale(), cartella_);
        mondo_ = std::make_unique<Mondo>(creaPiattaformaSimulata(computer_), std::move(orologio),
                                         std::move(code), std::move(impostazioni));
        monitor = std::make_shared<MonitorSimulato>(*orologio_, std::move(modello));
        monitor->impostaComputer(usbC, true);
        display = computer_->collegaMonitor(monitor, usbC, display_);
        Mondo::installa(mondo_.get());
    }
    ~MondoMonitor() {
        Mondo::installa(nullptr);
        mondo_.reset();
        std::error_code errore;
        std::filesystem::remove_all(cartella_, errore);
    }
    MondoMonitor(const MondoMonitor&) = delete;
    MondoMonitor& operator=(const MondoMonitor&) = delete;

    Mondo& mondo() { return *mondo_; }
    OrologioVirtuale& orologio() { return *orologio_; }
    CodeDiProva& code() { return *code_; }
    ImpostazioniMemoria& impostazioni() { return *impostazioni_; }
    ComputerSimulato& computer() { return *computer_; }
    CodaManuale& scritture() { return code_->seriale("immagine.scritture"); }
    Durata adesso() const { return orologio_->adesso(); }

    // Unplugs the monitor's cable and plugs it in again: a new AV service entry.
    void ricollega() {
        computer_->scollegaDisplay(display);
        display = computer_->collegaMonitor(monitor, usbC, display_);
    }

    // A Set VCP frame the host wrote, as the bus log saw it.
    struct Scrittura {
        Durata quando;
        int valore;
    };
    std::vector<Scrittura> scrittureDi(std::uint8_t code) const {
        std::vector<Scrittura> viste;
        const RegistroBus registro = monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            if (t.scrittura && t.byte.size() == 6 && t.byte[0] == 0x84 && t.byte[1] == 0x03 &&
                t.byte[2] == code) {
                viste.push_back({t.quando, t.byte[3] << 8 | t.byte[4]});
            }
        }
        return viste;
    }
    // Capability requests the host wrote.
    int richiesteCapacita() const {
        int n = 0;
        const RegistroBus registro = monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            n += t.scrittura && t.byte.size() == 5 && t.byte[0] == 0x83 && t.byte[1] == 0xF3;
        }
        return n;
    }
    // A file under the simulated home folder, written whole.
    void scriviInHome(const std::filesystem::path& relativo, const std::string& contenuto) {
        const std::filesystem::path percorso = computer_->home() / relativo;
        std::filesystem::create_directories(percorso.parent_path());
        std::ofstream(percorso, std::ios::binary) << contenuto;
    }

    std::size_t trasferimenti() const { return monitor->registro().trasferimenti().size(); }

    std::shared_ptr<MonitorSimulato> monitor;
    IdDisplay display = 0;

  private:
    std::optional<ComputerSimulato::DisplaySimulato> display_;
    std::filesystem::path cartella_;
    OrologioVirtuale* orologio_ = nullptr;
    CodeDiProva* code_ = nullptr;
    ImpostazioniMemoria* impostazioni_ = nullptr;
    std::shared_ptr<ComputerSimulato> computer_;
    std::unique_ptr<Mondo> mondo_;
};

}  // namespace velarco
