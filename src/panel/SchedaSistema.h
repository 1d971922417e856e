#pragma once

#include <vector>

#include "descrizioni/Blocco.h"

namespace velarco {

class PannelloModel;

// The Sistema tab: the app's language, the monitor's own settings (power saving, OSD
// language), its volume, and what the monitor is, with its factory reset.
namespace SchedaSistema {

std::vector<Sezione> sezioni(const PannelloModel& m);

}  // namespace SchedaSistema

}  // namespace velarco
