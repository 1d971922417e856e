#pragma once

#include <cstdint>
#include <optional>

namespace velarco {

// The evdev code of the key at an Apple keyboard's virtual key code; none for a key this
// keyboard layout has no counterpart for.
std::optional<std::uint32_t> codiceEvdev(std::uint32_t tastoApple);

}  // namespace velarco
