#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velarco {

// The rotation tab of the preferences window, as plain data: a grouped form in three
// sections, its texts already in the interface language. Built afresh from Prefs whenever it
// is shown or a value changes; the shell renders it and hands the user's changes to Prefs
// (each control names the member it is bound to).
struct PrefsView {
    struct Interruttore {
        std::string titolo;
        bool attivo = false;
    };
    struct Scelta {
        std::string titolo;
        double valore = 0;  // seconds
    };
    struct Selettore {
        std::string titolo;
        std::vector<Scelta> scelte;
        std::optional<std::size_t> scelta;  // none when the interval is none of the choices
    };

    static constexpr int larghezza = 420;  // points

    // First section.
    Interruttore rotazione;  // Prefs::enabled
    // Second section.
    Selettore velocita;  // Prefs::interval
    Interruttore login;  // Prefs::launchAtLogin
    // Third section: a caption in the secondary style.
    std::string didascalia;

    static PrefsView descrivi();
};

}  // namespace velarco
