#pragma once

#include <vector>

#include "descrizioni/Blocco.h"

namespace velarco {

class PannelloModel;

// The per-app presets tab: the master switch, one row per rule (icon, name, mode picker,
// removal) and the button that adds applications.
namespace SchedaPresetApp {

std::vector<Sezione> sezioni(const PannelloModel& m);

}  // namespace SchedaPresetApp

}  // namespace velarco
