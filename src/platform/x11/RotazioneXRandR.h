#pragma once

#include <string>

#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// How turning a display ended; the numbers are velarco-ruota's exit codes.
enum class EsitoRotazione {
    fatto = 0,
    argomentoErrato = 1,   // not "id:<UUID> degree:<0|90|180|270>"
    senzaServer = 2,       // no X server with RandR 1.5 at $DISPLAY
    displaySconosciuto = 3,  // no driven output has that UUID
    nonSupportata = 4,     // the output's CRTC cannot take that rotation
    rifiutata = 5,         // the server refused the change, or the screen cannot hold it
};

// Turns the display whose UUID (as DisplayXRandR gives it) is in `argomento`, the single
// argument "id:<UUID> degree:<N>" with N clockwise degrees, by setting its CRTC's rotation
// under a server grab; the screen is resized to hold the CRTC's new width and height. The
// other displays stay where they are.
EsitoRotazione ruota(ChiamateXRandR& chiamate, const std::string& argomento);

}  // namespace velarco
