#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velarco {

// A global key combination: a key (an Apple virtual key code) and modifier flags in the
// event-flag layout (Shift 0x20000, Control 0x40000, Option 0x80000, Command 0x100000).
struct Combinazione {
    static constexpr std::uint64_t shift = 0x20000;
    static constexpr std::uint64_t control = 0x40000;
    static constexpr std::uint64_t option = 0x80000;
    static constexpr std::uint64_t command = 0x100000;
    // The four modifiers: nothing else is ever stored.
    static constexpr std::uint64_t maschera = shift | control | option | command;

    std::uint32_t tasto = 0;
    std::uint64_t modificatori = 0;

    bool operator==(const Combinazione&) const = default;

    // The modifiers among the four.
    std::uint64_t flags() const { return modificatori & maschera; }
    // The modifiers in the hot-key layout (Shift 0x200, Control 0x1000, Option 0x800,
    // Command 0x100).
    std::uint32_t carbon() const;
    // As the user reads it, in the system's writing: Control, Option, Shift, Command in that
    // order whatever order they were pressed in, then the key's name ("⌃⇧⌘K" on the Mac,
    // "Ctrl+Maiusc+Super+K" on a Linux desktop).
    std::string testo() const;
    // One of F1–F20.
    bool eTastoFunzione() const;

    // A key's name: the system's name for a key that prints nothing, else a fixed table for
    // those keys (arrows, Space, F1–F19), else what the current keyboard layout types for it,
    // in upper case by the Unicode rules, else "#" and the code.
    static std::string nomeTasto(std::uint32_t tasto);
    // The combination a text shows: the system's modifiers in any order, then a key's name as
    // nomeTasto() gives it now, or "#" and a key code. None for anything else.
    static std::optional<Combinazione> daTesto(std::string_view testo);

    // The stored form: {"tasto": key, "modificatori": flags}. Reading needs both as unsigned
    // integers in range (key code in 32 bits); modifiers outside the four are dropped.
    nlohmann::json json() const;
    static std::optional<Combinazione> daJson(const nlohmann::json& j);
};

}  // namespace velarco

template <>
struct std::hash<velarco::Combinazione> {
    std::size_t operator()(const velarco::Combinazione& c) const noexcept {
        return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(c.tasto) << 32 ^
                                          c.modificatori);
    }
};
