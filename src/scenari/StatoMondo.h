#pragma once

#include <nlohmann/json.hpp>

#include "base/Orologio.h"

namespace velarco {

class MondoScenario;

// What a scenario checkpoint shows of the running world, as JSON: the value cache (values and
// pending writes), the monitor's identity and parsed capabilities, what the polling thread
// last saw, the simulated monitor's own state (what really is on the hardware), the displays,
// the application in front and the colour profiles given to the displays. Only reads: taking it
// changes nothing, on the bus or elsewhere.
namespace StatoMondo {

nlohmann::ordered_json descrivi(MondoScenario& mondo);

// Virtual milliseconds, as every time in a report is written.
long long millisecondi(Durata durata);

}  // namespace StatoMondo

}  // namespace velarco
