#pragma once

#include <string_view>
#include <vector>

#include "panel/Blocco.h"

namespace velarco {

class PannelloModel;

// The MultiFrame tab: the choice of a window layout, and the miniature whose zones move the
// window of the last application used.
namespace SchedaFinestre {

std::vector<Sezione> sezioni(const PannelloModel& m);

// The user-defaults key of the chosen layout's identifier, and the identifier before any choice.
inline constexpr std::string_view chiaveLayout = "layoutMultiFrame";
inline constexpr std::string_view layoutPredefinito = "2c";

}  // namespace SchedaFinestre

}  // namespace velarco
