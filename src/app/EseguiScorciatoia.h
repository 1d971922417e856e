#pragma once

#include "shortcuts/AzioneScorciatoia.h"

namespace velarco {

// Runs a shortcut's action: what the application hands the shortcut registry at start-up, so
// that a press reaches the menu's commands and the delegate without the registry knowing
// them. Main queue only. An action whose target is missing does nothing.
void eseguiScorciatoia(AzioneScorciatoia azione);

}  // namespace velarco
