#pragma once

#include <string>

#include "platform/Display.h"

namespace velarco {

// One connected display as the menu, the panel and the shortcuts list it.
struct SchermoCollegato {
    IdDisplay id = 0;  // also its identity in lists
    std::string nome;  // the localised name the desktop gives
    // Its size in points, whole numbers truncated, as "2560 × 1440" (U+00D7 between spaces).
    std::string risoluzione;
    bool principale = false;  // it is the main display now

    bool operator==(const SchermoCollegato&) const = default;
};

}  // namespace velarco
