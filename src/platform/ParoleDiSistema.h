#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/L.h"

namespace velarco {

// The words the user reads for this system's own things: its display settings, its colour
// profiles, its permission screens, its menu bar and Dock, how it refuses a shortcut, its
// language, and what the texts call the computer Velarco runs on beside the PC. The program's
// texts are written in the Mac's words; a backend of another system gives each of those texts
// its own wording and leaves every other text as it is. Key combinations too are written the
// way the system writes them.
class ParoleDiSistema {
  public:
    // How the system writes a combination's modifiers, in the interface language: the names of
    // Control, Option (Alt), Shift and Command (Super), always in that order, each followed by
    // `separatore` and then the key ("⌃⌥⌘P", "Ctrl+Alt+Super+P").
    struct Modificatori {
        std::string control, option, shift, command;
        std::string separatore;
    };

    virtual ~ParoleDiSistema() = default;

    // L(italiano, argomenti...) in this system's words: `italiano` is one of the program's
    // Italian texts as the code writes it; the result is in the interface language.
    template <class... Argomenti>
    std::string testo(std::string_view italiano, const Argomenti&... argomenti) {
        const std::array<ArgomentoTesto, sizeof...(Argomenti)> lista{
            dettaglioL::argomento(argomenti)...};
        return traduci(italiano, lista);
    }

    // What testo() does, with its arguments gathered.
    virtual std::string traduci(std::string_view italiano,
                                std::span<const ArgomentoTesto> argomenti) = 0;

    // The modifiers as this system writes them.
    virtual Modificatori modificatori() = 0;

    // The system's name, in the interface language, for a key that prints nothing, by its
    // Apple virtual key code (36 Return, 116 Page Up...); none where the program's own names
    // (the Mac's symbols, "Spazio", F1–F19) are the system's too.
    virtual std::optional<std::string> nomeTasto(std::uint32_t tasto) = 0;
};

}  // namespace velarco
