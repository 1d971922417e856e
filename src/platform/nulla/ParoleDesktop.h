#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/ParoleDiSistema.h"

namespace velarco {

// The words of a free desktop (GNOME, KDE, Xfce ... on Linux or another Unix): its display
// settings, colour profiles and permissions as its users know them, the desktop (not macOS)
// accepting or refusing a shortcut, no menu bar or Dock, and this computer called by a short
// name: the system's own ("Linux"), unless the user default "nomeComputerLocale" names it
// otherwise. Combinations read as the desktop writes them: "Ctrl+Alt+Super+P", "Ctrl+Invio".
class ParoleDesktop final : public ParoleDiSistema {
  public:
    // The user-defaults key of the name the texts give this computer: a text.
    static constexpr std::string_view chiaveComputerLocale = "nomeComputerLocale";

    // One of the program's texts that is written in the Mac's words, and the desktop's own
    // text in its place, both Italian and both in the translation table. The desktop's text
    // takes the same arguments in the same order and, after them, this computer's name: "%@"
    // in a text of none, "%2$@" in a text of one, and so on.
    struct Forma {
        std::string_view delMac;
        std::string_view delDesktop;
    };
    static std::span<const Forma> forme();

    // The stored name without its surrounding spaces, when it is one a menu can show (not
    // empty, well-formed UTF-8, no control characters); else the system's name, as uname
    // gives it ("Linux").
    std::string computerLocale();

    std::string traduci(std::string_view italiano,
                        std::span<const ArgomentoTesto> argomenti) override;
    Modificatori modificatori() override;
    std::optional<std::string> nomeTasto(std::uint32_t tasto) override;
};

}  // namespace velarco
