#pragma once

#include <vector>

#include "descrizioni/Blocco.h"

namespace velarco {

class PannelloModel;

// The Color tab: colour temperature, gamma, the colour sliders and the RGB balance.
namespace SchedaColore {

std::vector<Sezione> sezioni(const PannelloModel& m);

}  // namespace SchedaColore

}  // namespace velarco
