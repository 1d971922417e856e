#pragma once

#include <string>

#include "platform/linux/RichiestaRotazione.h"
#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// Turns the display whose UUID (as DisplayXRandR gives it) is in `argomento`, the single
// argument "id:<UUID> degree:<N>" with N clockwise degrees, by setting its CRTC's rotation
// under a server grab; the screen is resized to hold the CRTC's new width and height. The
// other displays stay where they are.
EsitoRotazione ruota(ChiamateXRandR& chiamate, const std::string& argomento);

}  // namespace velarco
