#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velarco {

// A desktop's shortcut text as a key and modifiers: the key as an Apple virtual key code, the
// modifiers in the event-flag layout (Shift 0x20000, Control 0x40000, Alt 0x80000, Super
// 0x100000).
struct Acceleratore {
    std::uint32_t tasto = 0;
    std::uint64_t modificatori = 0;

    bool operator==(const Acceleratore&) const = default;
};

// The shortcut texts of the Linux desktops. A text naming a key or modifier that has no Apple
// counterpart (Print, the keypad, media keys, Hyper) gives none: no combination Velarco can
// register is that shortcut.
namespace Acceleratori {

// GTK's form, as GNOME and Xfce store it: modifiers in angle brackets, then a key symbol
// ("<Super>Left", "<Primary><Alt>t", "<Shift><Control>Tab").
std::optional<Acceleratore> daGtk(std::string_view testo);

// KDE's form: modifiers and the key joined by '+' ("Meta+Ctrl+Left", "Alt+F4", "Ctrl++").
std::optional<Acceleratore> daKde(std::string_view testo);

// A key symbol's name, X's or Qt's ("Page_Up", "PgUp", "t", "T", "F4", "comma", ","), as an
// Apple virtual key code; letters in either case.
std::optional<std::uint32_t> tastoDiNome(std::string_view nome);

}  // namespace Acceleratori
}  // namespace velarco
