#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/ParoleDiSistema.h"

namespace velarco {

// The Linux desktop's words: its display settings, colour profiles and permissions as a Linux
// user knows them, the desktop (not macOS) accepting or refusing a shortcut, no menu bar or
// Dock, and this computer called by a short name: "Linux", unless the user default
// "nomeComputerLocale" names it otherwise.
class ParoleLinux final : public ParoleDiSistema {
  public:
    // The user-defaults key of the name the texts give this computer: a text.
    static constexpr std::string_view chiaveComputerLocale = "nomeComputerLocale";
    static constexpr std::string_view computerLocalePredefinito = "Linux";

    // One of the program's texts that is written in the Mac's words, and the Linux desktop's
    // own text in its place, both Italian and both in the translation table. The Linux text
    // takes the same arguments in the same order and, after them, this computer's name: "%@"
    // in a text of none, "%2$@" in a text of one, and so on.
    struct Forma {
        std::string_view delMac;
        std::string_view diLinux;
    };
    static std::span<const Forma> forme();

    // The stored name without its surrounding spaces, when it is one a menu can show (not
    // empty, well-formed UTF-8, no control characters); else "Linux".
    std::string computerLocale();

    std::string traduci(std::string_view italiano,
                        std::span<const ArgomentoTesto> argomenti) override;
};

}  // namespace velarco
