#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/L.h"

namespace velarco {

// The words the user reads for this system's own things: its display settings, its colour
// profiles, its permission screens, its menu bar and Dock, how it refuses a shortcut, its
// language, and what the texts call the computer Velarco runs on beside the PC. The program's
// texts are written in the Mac's words; a backend of another system gives each of those texts
// its own wording and leaves every other text as it is.
class ParoleDiSistema {
  public:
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
};

}  // namespace velarco
