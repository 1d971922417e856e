#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/VoceMenu.h"

namespace velarco {

// The tray menu's description, built afresh each time the menu opens. It holds the lines the
// shell can already act on; each subsystem's block joins it as that subsystem lands.
namespace MenuBarra {

struct Stato {
    // Full name of the connected ASUS monitor; none while none is connected.
    std::optional<std::string> monitor;
};

std::vector<VoceMenu> costruisci(const Stato& stato);

}  // namespace MenuBarra

}  // namespace velarco
