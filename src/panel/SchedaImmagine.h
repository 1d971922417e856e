#pragma once

#include <vector>

#include "descrizioni/Blocco.h"

namespace velarco {

class PannelloModel;

// The Picture tab: the ProArt mode and the picture sliders.
namespace SchedaImmagine {

std::vector<Sezione> sezioni(const PannelloModel& m);

}  // namespace SchedaImmagine

}  // namespace velarco
