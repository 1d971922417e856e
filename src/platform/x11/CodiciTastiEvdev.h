#pragma once

#include <cstdint>
#include <optional>

namespace velarco {

// The X server's keycode for the key at an Apple keyboard's virtual key code, through its
// evdev code; none for a key without a counterpart on a PC keyboard.
std::optional<std::uint32_t> codiceX(std::uint32_t tastoApple);

}  // namespace velarco
