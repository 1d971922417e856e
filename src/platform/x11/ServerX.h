#pragma once

#include "base/Ambiente.h"
#include "platform/Piattaforma.h"

namespace velarco {

// Puts the X server's displays, screens, screen changes, front application, other
// applications' windows, global hot keys, clicks and synthetic input, and keyboard layout in
// `piattaforma` (usaXRandR, AreaDiLavoroX11 over its Linux workspace), and the main display's
// colour profile on its root window (ProfiloIccX11 over the platform's colour management), when
// the machine is this one (no VELARCO_RADICE), the session is not Wayland's and the server at
// $DISPLAY opens with RandR 1.5. Gives whether it did; the platform is untouched otherwise.
bool usaServerX(Piattaforma& piattaforma, const Ambiente& ambiente = ambienteDiSistema);

}  // namespace velarco
