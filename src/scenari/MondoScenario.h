#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Coda.h"
#include "base/Orologio.h"
#include "mondo/Mondo.h"
#include "platform/AreaDiLavoro.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/MonitorSimulato.h"
#include "scenari/Scenario.h"

namespace velarco {

// The world a scenario describes, on the simulated computer: a folder of its own holding the
// home folder (real files on disk), the computer in the scenario's initial state, the ASUS
// monitor plugged into it, the user defaults, and the scenario's timeline scheduled on the
// world's clock. Installed as the current world while it lives.
//
// The same world serves the headless runner (virtual clock, queues pumped by hand) and the
// app's "--simula" (real clock, the app's queues); which is up to the clock and queues given.
class MondoScenario {
  public:
    struct Opzioni {
        std::unique_ptr<Orologio> orologio;
        std::unique_ptr<Code> code;  // built on `orologio`
        // Leaves the simulation's folder on disk at the end, for a person to look at.
        bool conservaCartella = false;
        // Makes no folder beforehand, for a run that writes nothing (a command for the
        // monitor): the folder is made by the first file written in it, if any, and removed at
        // the end all the same.
        bool cartellaAlBisogno = false;
        // How many of the latest transfers the monitor's bus log keeps; all of them when none
        // (a report lists them all).
        std::optional<std::size_t> capienzaRegistroBus = std::nullopt;
    };

    // The displays the timeline plugs and unplugs.
    enum class QualeDisplay { laptop, monitor, studioDisplay };

    // How the Mac's cable reaches the monitor: the monitor input it goes into and the Mac's
    // DisplayPort link it leaves from (none: HDMI, no DisplayPort link).
    struct Cavo {
        std::uint8_t ingresso = 0;
        std::optional<std::int64_t> porta = 2;
        std::int64_t corsie = 4;
        bool tunnel = false;
    };

    // Builds and installs the world; the timeline starts from the clock's present. None, and
    // why in `errore`, when the folder or its files cannot be made.
    static std::unique_ptr<MondoScenario> crea(const Scenario& scenario, Opzioni opzioni,
                                               std::string& errore);
    // Uninstalls and destroys the world, then removes the folder unless asked to keep it.
    ~MondoScenario();
    MondoScenario(const MondoScenario&) = delete;
    MondoScenario& operator=(const MondoScenario&) = delete;

    Mondo& mondo() { return *mondo_; }
    const Scenario& scenario() const { return scenario_; }
    ComputerSimulato& computer() { return *computer_; }
    // The ASUS monitor, plugged in or not; null when the scenario has none.
    MonitorSimulato* monitor() { return monitor_.get(); }
    // The simulation's folder and the home folder inside it.
    const std::filesystem::path& cartella() const { return cartella_; }
    const std::filesystem::path& home() const { return computer_->home(); }

    // The user's hands on the machine. False when there is nothing to do: the display is
    // already plugged (or not), the scenario has no monitor, the application is not running.
    bool collega(QualeDisplay display);
    bool scollega(QualeDisplay display);
    // The Mac's cable moved: the monitor's display goes away and comes back over `cavo`, this
    // Mac's picture now on its input. False without a monitor.
    bool cambiaCavo(const Cavo& cavo);
    // The Studio Display's brightness changed on the Mac (its keys, the system's slider);
    // false when it is not plugged in.
    bool impostaLuminositaStudio(double valore);
    // The brightness the Studio Display comes back with when plugged in again.
    double luminositaStudioScollegato() const { return luminositaStudio_; }
    // The running application with that name or bundle identifier.
    std::optional<Pid> pid(std::string_view nomeOBundle) const;

    // Called after every change someone watching the simulated hardware could see: the
    // monitor's own (see MonitorSimulato::osserva) and each timeline event's, on whatever
    // thread made it. One observer.
    void osservaCambi(std::function<void()> cambiato);

    // Where the timeline's checkpoints and the failures of its events go. Without them a
    // checkpoint does nothing and a failure is written to the standard error (the app's
    // "--simula" has no report to put them in).
    std::function<void(const std::string& nome)> suCheckpoint;
    std::function<void(const std::string& evento, const std::string& errore)> suErrore;
    void checkpoint(const std::string& nome);
    void errore(const std::string& evento, const std::string& messaggio);

  private:
    MondoScenario(const Scenario& scenario, std::filesystem::path cartella, bool conserva);
    bool prepara(Opzioni opzioni, std::string& errore);
    void programmaCronologia();

    Scenario scenario_;
    std::filesystem::path cartella_;
    bool conserva_;
    std::shared_ptr<ComputerSimulato> computer_;
    std::shared_ptr<MonitorSimulato> monitor_;
    std::optional<Cavo> cavo_;  // the Mac's cable once moved; the scenario's until then
    // The Studio Display keeps its backlight while it is unplugged.
    double luminositaStudio_ = 0.5;
    std::unique_ptr<Mondo> mondo_;
    std::function<void()> cambiato_;
};

}  // namespace velarco
