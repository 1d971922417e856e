#pragma once

#include <memory>

#include "platform/MotivoDesktopAssente.h"
#include "platform/Piattaforma.h"

namespace velarco {

// A machine with nothing attached, for running without the simulator where no backend of the
// real machine exists yet: no displays and no AV services (so no monitor is found), no other
// applications, no hot keys, no colour management (assigning a colour profile fails), no
// rotation tool; programs and network requests fail cleanly. The folders are the user's real
// ones by the XDG rules (CartelleXdg: colour profiles in XDG_DATA_HOME's "icc" folder, where
// colour managers look) and the texts are in a free desktop's words (ParoleDesktop). It cannot
// open the application at login (a backend that knows the desktop's convention puts its own).
// Its hot keys, front application and window moves say they are missing for `motivo`.
std::unique_ptr<Piattaforma> creaPiattaformaNulla(
    MotivoDesktopAssente motivo = MotivoDesktopAssente::senzaServer);

}  // namespace velarco
