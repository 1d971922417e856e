#pragma once

#include <optional>
#include <string>
#include <vector>

#include "monitor/Opzione.h"
#include "platform/Dialoghi.h"

namespace velarco {

// The monitor's system functions: on-screen-display languages, firmware and serial number,
// factory reset.
namespace Sistema {

// The on-screen-display languages, each named in its own language, with its VCP 0xCC value.
const std::vector<Opzione>& lingue();

struct Info {
    std::string firmware;
    std::string seriale;
    // The port the monitor is plugged into; none where the system names no ports.
    std::optional<std::string> connettore{};
};

// From DisplayWidget Center's data file for the connected model, the serial otherwise from the
// display's EDID, the port from the display's system; "—" for what none gives. No monitor
// traffic.
Info info();

// The confirmation the factory reset asks for, in the current language: the first button resets.
Avviso avvisoRipristino();

// Asks for confirmation, then resets the monitor to its factory settings in the background and
// re-reads every control. Main queue.
void ripristinaFabbrica();

}  // namespace Sistema

}  // namespace velarco
