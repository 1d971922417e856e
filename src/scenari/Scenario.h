#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Impostazioni.h"
#include "base/Orologio.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/MonitorSimulato.h"
#include "scenari/EventoScenario.h"
#include "scenari/ServerAggiornamentiSimulato.h"

namespace velarco {

class LettoreJson;
struct LetturaScenario;

// A scripted situation to run the system in: the machine as it stands at the start (the ASUS
// monitor and its state, the displays, the applications, files under the home folder, the
// user defaults) and a timeline of what happens next. Read from JSON (docs/scenari.md);
// every field is optional and defaults to the built-in scenario's: the ProArt PA27JCV with
// the Mac on its USB-C input, a PC on HDMI, and the laptop's own display.
struct Scenario {
    struct Monitor {
        ModelloMonitor modello = ModelloMonitor::pa27jcv();
        // The input the Mac's cable is plugged into; the Mac's picture is always there.
        std::uint8_t ingressoMac = 0x1A;
        // Inputs with a computer switched on behind them, the Mac's included.
        std::set<std::uint8_t> computerAccesi = {0x1A, 0x11};
        int orientamento = 1;  // the stand, as the sensor reads it (1 = 0°, 2 = 90°, ...)
        bool acceso = true;
        MonitorSimulato::Guasti guasti{};
    };

    // A file under the home folder: its path there and its content.
    struct File {
        std::filesystem::path percorso;
        std::string contenuto;
    };

    std::string nome = "predefinito";
    // None: no ASUS monitor plugged in.
    std::optional<Monitor> monitor = Monitor{};
    bool laptop = true;
    bool studioDisplay = false;
    // The Studio Display's backlight, 0...1, whenever it is plugged in.
    double luminositaStudio = 0.5;
    // DisplayWidget Center is installed, its resource folder holding ASUS's colour profiles.
    bool displayWidgetCenter = true;
    // Started in this order after the computer's own (Finder and this application).
    std::vector<ComputerSimulato::AppSimulata> app{};
    // The application in front at the start, by name; none: Finder stays in front.
    std::optional<std::string> primoPiano{};
    std::vector<File> file{};
    // Key combinations other applications hold as hot keys from the start, as the shortcut
    // editor shows them ("⌃⌥K").
    std::vector<std::string> tastiAltrui{};
    std::map<std::string, Valore> impostazioni{};
    // The user defaults are kept in a file under the home folder (".config/velarco/
    // preferenze.json") rather than in memory.
    bool impostazioniSuFile = false;
    // In time order (ties in the order written).
    std::vector<EventoScenario> cronologia{};
    // The update server the updater reaches; none: no server answers.
    std::optional<ServerAggiornamentiSimulato> aggiornamenti{};
    // How long to run when the command line does not say; none: the default length.
    std::optional<Durata> fino{};

    // A scenario from its text or file, or the reason it is not one.
    static LetturaScenario analizza(std::string_view testo);
    static LetturaScenario leggi(const std::filesystem::path& percorso);

    // The run's length when nothing says otherwise: 5 s past the last event, 10 s without any.
    Durata durataPredefinita() const;

    // A VCP code as scenarios and reports write it: "0x1A".
    static std::string codiceVcp(std::uint8_t codice);
    // The input codes by the names scenarios and reports use ("USB-C", "HDMI"), and back
    // ("0x1B" for a code without a name).
    static std::optional<std::uint8_t> ingressoDaNome(std::string_view nome);
    static std::string nomeIngresso(std::uint8_t codice);
    // Reads an input given by name or code; throws LettoreJson::Errore.
    static std::uint8_t leggiIngresso(const LettoreJson& valore);
    // The same, which must be one of the monitor's inputs.
    static std::uint8_t leggiIngressoDi(const LettoreJson& valore, const ModelloMonitor& modello);
    // Fault rates; throws LettoreJson::Errore.
    static MonitorSimulato::Guasti leggiGuasti(const LettoreJson& valore);
};

struct LetturaScenario {
    std::optional<Scenario> scenario;
    // Where and why it is not one: "$.monitor.orientamento: expected an integer in ...".
    std::string errore;
};

}  // namespace velarco
