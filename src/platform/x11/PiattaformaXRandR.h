#pragma once

#include <memory>

#include "platform/Piattaforma.h"
#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// Puts the services of the X server behind `chiamate` in `piattaforma`: its displays
// (DisplayXRandR) and screens (SchermiXRandR), and its screen changes read on `eventi`, a
// second connection (AreaDiLavoroXRandR around the platform's workspace).
void usaXRandR(Piattaforma& piattaforma, std::unique_ptr<ChiamateXRandR> chiamate,
               std::unique_ptr<ChiamateXRandR> eventi);

}  // namespace velarco
