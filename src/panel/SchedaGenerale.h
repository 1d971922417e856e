#pragma once

#include <vector>

#include "descrizioni/Blocco.h"

namespace velarco {

class PannelloModel;

// The General tab: the main display's choice.
namespace SchedaGenerale {

std::vector<Sezione> sezioni(const PannelloModel& m);

}  // namespace SchedaGenerale

}  // namespace velarco
