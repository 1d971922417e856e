#pragma once

#include <cstdint>

namespace velarco::modificatori {

// The modifier flags of the event-flag layout, as the desktops' shortcuts are compared in.
inline constexpr std::uint64_t S = 0x20000;   // Shift
inline constexpr std::uint64_t C = 0x40000;   // Control
inline constexpr std::uint64_t A = 0x80000;   // Alt (Option)
inline constexpr std::uint64_t W = 0x100000;  // Super (Command)

}  // namespace velarco::modificatori
