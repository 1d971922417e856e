#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "descrizioni/Blocco.h"

namespace velarco {

class PannelloModel;

// The Ingressi tab: the screen modes between the Mac and the other computer, and the
// monitor's inputs with what is known to be behind each one.
namespace SchedaIngressi {

std::vector<Sezione> sezioni(const PannelloModel& m);

// The name of the monitor input the cached input value selects; none while unknown or when
// the monitor lists no such input.
std::optional<std::string> ingressoAttuale(const PannelloModel& m);

// The user-defaults key of "a click in the OBS projector hands over to the PC", and its default.
inline constexpr std::string_view chiaveFinestraOBS = "acquisizioneFinestraOBS";
inline constexpr bool finestraOBSPredefinita = true;

}  // namespace SchedaIngressi

}  // namespace velarco
