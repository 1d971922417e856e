#pragma once

#include <memory>

#include "platform/Piattaforma.h"

namespace velarco {

// A machine with nothing attached, for running without the simulator where no backend of the
// real machine exists yet: no displays and no AV services (so no monitor is found), no other
// applications, no hot keys, no colour management (assigning a colour profile fails);
// programs and network requests fail cleanly. The folders are the user's real ones (colour
// profiles in XDG_DATA_HOME's "icc" folder, where colour managers look). Opening at login is
// `avvioAlLogin`, which the backend that knows the desktop's convention hands in; without it,
// the application cannot be opened at login and says so.
std::unique_ptr<Piattaforma> creaPiattaformaNulla(
    std::unique_ptr<AvvioAlLogin> avvioAlLogin = nullptr);

}  // namespace velarco
