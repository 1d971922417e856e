#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Stampe.h"
#include "base/CartellaTemporanea.h"
#include "base/CodaManuale.h"
#include "base/CodeManuali.h"
#include "base/CodeReali.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/MonitorSimulato.h"
#include "platform/sim/PiattaformaSimulata.h"

namespace velarco {

// A fresh world in virtual time on the whole simulated computer (a laptop, Finder in front,
// the rotation tool installed), its home folder in a temporary folder, queues pumped by hand
// unless the app's own are asked for. Installed as the current world while it lives.
class MondoSimulato {
  public:
    // The ASUS monitor's cable sits in its USB-C input.
    static constexpr std::uint8_t usbC = 0x1A;

    // The test queues, every one pumped by hand, or the app's own, served by threads (their
    // main queue stays one pumped by hand); with the app's, code(), pompa() and scritture()
    // are not available.
    enum class TipoCode { diProva, reali };

    explicit MondoSimulato(TipoCode tipo = TipoCode::diProva) {
        auto orologio = std::make_unique<OrologioVirtuale>();
        std::unique_ptr<Code> code;
        if (tipo == TipoCode::reali) {
            code = std::make_unique<CodeReali>(*orologio, std::make_unique<CodaManuale>(*orologio));
        } else {
            auto diProva = std::make_unique<CodeManuali>(*orologio);
            code_ = diProva.get();
            code = std::move(diProva);
        }
        auto impostazioni = std::make_unique<ImpostazioniMemoria>();
        orologio_ = orologio.get();
        impostazioni_ = impostazioni.get();
        computer = std::make_shared<ComputerSimulato>(*orologio_, code->principale(),
                                                      cartella_.percorso());
        mondo_ = std::make_unique<Mondo>(creaPiattaformaSimulata(computer), std::move(orologio),
                                         std::move(code), std::move(impostazioni));
        Mondo::installa(mondo_.get());
    }
    // The same world with the monitor already plugged, as collegaMonitor() does.
    explicit MondoSimulato(ModelloMonitor modello,
                           std::optional<ComputerSimulato::DisplaySimulato> schermo = std::nullopt,
                           TipoCode tipo = TipoCode::diProva)
        : MondoSimulato(tipo) {
        collegaMonitor(std::move(modello), std::move(schermo));
    }
    // The world stops its queues' threads before it uninstalls itself: work still running on
    // them may ask for it until then.
    ~MondoSimulato() { mondo_.reset(); }
    MondoSimulato(const MondoSimulato&) = delete;
    MondoSimulato& operator=(const MondoSimulato&) = delete;

    // Plugs a simulated ASUS monitor with a computer (this one) on behind its USB-C input.
    // `schermo` describes its display; by default the ASUS display of the model.
    IdDisplay collegaMonitor(
        ModelloMonitor modello = ModelloMonitor::pa27jcv(),
        std::optional<ComputerSimulato::DisplaySimulato> schermo = std::nullopt) {
        schermo_ = std::move(schermo);
        monitor = std::make_shared<MonitorSimulato>(*orologio_, std::move(modello));
        monitor->impostaComputer(usbC, true);
        display = computer->collegaMonitor(monitor, usbC, schermo_);
        return display;
    }
    // Unplugs the monitor's cable and plugs it in again: a new AV service entry.
    void ricollega() {
        computer->scollegaDisplay(display);
        display = computer->collegaMonitor(monitor, usbC, schermo_);
    }

    // Runs every queue until nothing is left.
    void pompa() { code_->pompaTutto(); }
    // The cache's write queue, run by hand.
    CodaManuale& scritture() { return code_->seriale("immagine.scritture"); }

    // The runs of the rotation tool, each its argument list.
    std::vector<std::vector<std::string>> rotazioni() const {
        return computer->argomentiDi(std::string(ComputerSimulato::percorsoRotazione));
    }

    // A Set VCP frame the host wrote, as the monitor's bus log saw it.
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
    // Capability reads started: requests for the string's first chunk (offset 0).
    int lettureCapacita() const {
        int n = 0;
        const RegistroBus registro = monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            n += t.scrittura && t.byte.size() == 5 && t.byte[0] == 0x83 && t.byte[1] == 0xF3 &&
                 t.byte[2] == 0 && t.byte[3] == 0;
        }
        return n;
    }
    std::size_t trasferimenti() const { return monitor->registro().trasferimenti().size(); }

    // A file under the simulated home folder, written whole.
    void scriviInHome(const std::filesystem::path& relativo, const std::string& contenuto) {
        const std::filesystem::path percorso = home() / relativo;
        std::filesystem::create_directories(percorso.parent_path());
        std::ofstream(percorso, std::ios::binary) << contenuto;
    }

    Mondo& mondo() { return *mondo_; }
    OrologioVirtuale& orologio() { return *orologio_; }
    Durata adesso() const { return orologio_->adesso(); }
    CodeManuali& code() { return *code_; }
    ImpostazioniMemoria& impostazioni() { return *impostazioni_; }
    const std::filesystem::path& home() const { return computer->home(); }

  private:
    CartellaTemporanea cartella_;  // outlives everything that writes in it

  public:
    std::shared_ptr<ComputerSimulato> computer;
    std::shared_ptr<MonitorSimulato> monitor;
    IdDisplay display = 0;  // the monitor's, once plugged

  private:
    std::optional<ComputerSimulato::DisplaySimulato> schermo_;
    OrologioVirtuale* orologio_ = nullptr;
    CodeManuali* code_ = nullptr;
    ImpostazioniMemoria* impostazioni_ = nullptr;
    std::unique_ptr<Mondo> mondo_;
};

}  // namespace velarco
