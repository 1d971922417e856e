#pragma once

#include <string_view>
#include <vector>

#include "descrizioni/Blocco.h"
#include "finestre/Finestre.h"

namespace velarco {

class PannelloModel;

// The MultiFrame tab: the choice of a window layout, and the miniature whose zones move the
// window of the last application used.
namespace SchedaFinestre {

std::vector<Sezione> sezioni(const PannelloModel& m);

// The user-defaults key of the chosen layout's identifier.
inline constexpr std::string_view chiaveLayout = Finestre::chiaveLayout;

}  // namespace SchedaFinestre

}  // namespace velarco
