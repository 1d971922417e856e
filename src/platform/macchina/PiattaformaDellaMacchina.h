#pragma once

#include <memory>

#include "base/Ambiente.h"
#include "platform/Piattaforma.h"

namespace velarco {

// The platform of the machine this program runs on, from the backends this build has: on
// Linux the machine's DRM connectors and i2c-dev buses, its desktop's services and, where an X
// server runs the session, the server's displays and screens; where none applies, the
// nothing-attached platform. The one place where a backend is chosen.
std::unique_ptr<Piattaforma> creaPiattaformaDellaMacchina(
    const Ambiente& ambiente = ambienteDiSistema);

// The folders of this machine's platform on their own, for what start-up needs before the
// platform exists (the runtime folder's locks, the settings file): the same as its `cartelle`.
std::unique_ptr<Cartelle> cartelleDellaMacchina();

}  // namespace velarco
