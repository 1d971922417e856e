#pragma once

#include <vector>

#include "descrizioni/Blocco.h"

namespace velarco {

class PannelloModel;

// The Rotazione tab: automatic rotation from the monitor's sensor, and the four manual turns.
namespace SchedaRotazione {

std::vector<Sezione> sezioni(const PannelloModel& m);

}  // namespace SchedaRotazione

}  // namespace velarco
