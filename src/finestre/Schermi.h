#pragma once

#include <vector>

#include "finestre/SchermoCollegato.h"
#include "platform/Display.h"

namespace velarco {

// The connected displays, and which of them is the main one (at the origin of the display
// space, with the menu bar and the Dock). Main thread.
namespace Schermi {

// The screens in the desktop's order; a screen that names no display is skipped.
std::vector<SchermoCollegato> elenco();

// Makes display `id` the main one by shifting the whole arrangement so that it lands at the
// origin, every other display keeping its place relative to it; the change is permanent.
// False, with nothing changed, when a display call fails.
bool rendiPrincipale(IdDisplay id);

}  // namespace Schermi

}  // namespace velarco
