#pragma once

#include <optional>
#include <string>

#include "shortcuts/Combinazione.h"

namespace velarco {

// Which of the system's own keyboard shortcuts a combination is. A desktop that lists its
// shortcuts answers alone; on the Mac, from the user's settings of the system shortcuts (an
// entry switched off there frees its combination), then from a fixed list of built-in ones
// the settings do not carry.
namespace ScorciatoieSistema {

// The shortcut's name in the interface language; none when the system does not use it.
// Unreadable or malformed settings only leave the built-in list to answer.
std::optional<std::string> uso(const Combinazione& combinazione);

}  // namespace ScorciatoieSistema

}  // namespace velarco
