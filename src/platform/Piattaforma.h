#pragma once

#include <memory>

#include "platform/ServiziAV.h"

namespace velarco {

// Every service the subsystems take from the machine, one interface each. A backend (the
// simulator, Linux) fills every member; none is ever null.
struct Piattaforma {
    std::unique_ptr<ServiziAV> serviziAV;
};

}  // namespace velarco
