#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velarco {

// What the process was asked to do on its command line (--help, --version and the monitor
// commands are RigaDiComandoMonitor's). Options are matched by exact equality anywhere on the
// line; the ones the running app acts on (--apri-menu, ...) and Qt's own (-platform, -style,
// ...) are let through. Anything else that is not a URL is refused, so that a typo never
// starts the app doing something other than what was meant.
struct RigaDiComando {
    // "--simula [SCENARIO.json]": run on the simulated computer, optionally from a scenario.
    bool simula = false;
    std::optional<std::string> scenario;
    // "--istantanee DIR": render every menu and window into DIR, then exit.
    std::optional<std::string> istantanee;
    // Arguments of the form scheme:rest, in order ("velarco://modo/pc" from the desktop).
    std::vector<std::string> url;

    // The arguments after the program name. None, with the reason (translated) in `errore`,
    // for an unknown option, a stray word or an option that lacks its value.
    static std::optional<RigaDiComando> analizza(const std::vector<std::string>& argomenti,
                                                 std::string& errore);
    static std::optional<RigaDiComando> analizza(const std::vector<std::string>& argomenti);

    // Whether `testo` starts with a URL scheme ("velarco:", "https:").
    static bool eUrl(const std::string& testo);
};

}  // namespace velarco
