#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velarco {

// What the process was asked to do on its command line. Options are matched by exact equality
// anywhere on the line; anything else that is not a URL is ignored.
struct RigaDiComando {
    // "--simula [SCENARIO.json]": run on the simulated computer, optionally from a scenario.
    bool simula = false;
    std::optional<std::string> scenario;
    // "--istantanee DIR": render every menu and window into DIR, then exit.
    std::optional<std::string> istantanee;
    // Arguments of the form scheme:rest, in order ("velarco://modo/pc" from the desktop).
    std::vector<std::string> url;

    // The arguments after the program name. None when an option lacks its required value.
    static std::optional<RigaDiComando> analizza(const std::vector<std::string>& argomenti);

    // Whether `testo` starts with a URL scheme ("velarco:", "https:").
    static bool eUrl(const std::string& testo);
};

}  // namespace velarco
