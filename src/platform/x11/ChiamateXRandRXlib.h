#pragma once

#include <memory>
#include <string>

#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// The calls on a real connection to an X server, through libX11, libXrandr and libXext.
class ChiamateXRandRXlib {
  public:
    // A connection to the server `display` names (":0"); none when it does not open or the
    // server lacks RandR 1.5 (the version with monitors).
    static std::unique_ptr<ChiamateXRandR> apri(const std::string& display);
};

}  // namespace velarco
