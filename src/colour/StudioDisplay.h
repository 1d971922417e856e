#pragma once

#include <optional>

#include "platform/SchermiDesktop.h"

namespace velarco {

// The Apple Studio Display among the desktop's screens, and its brightness. Any thread.
namespace StudioDisplay {

// The first screen, in the desktop's order, whose name contains "Studio Display".
std::optional<SchermoDesktop> schermo();
// Sets its brightness (clamped to 0…1) through the platform; nothing without one.
void impostaLuminosita(double valore);

}  // namespace StudioDisplay

}  // namespace velarco
