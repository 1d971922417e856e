#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "descrizioni/Blocco.h"
#include "monitor/Ctrl.h"

namespace velarco {

class PannelloModel;

// The panel's sliders, built from the panel model's values the same way on every tab.
namespace CursoriPannello {

// The cached value of control `c` in the model; none while unknown.
std::optional<int> valore(const PannelloModel& m, Ctrl c);

// What an element that sets control `c` sends: {imposta, {code}}, the value appended.
Azione imposta(Ctrl c);

// A slider for control `c`: value text the decimal number or "—", range 0…max (at least 1;
// 0…100 while unknown), enabled by the model's rule; sends {imposta, {code, value}}.
Blocco cursore(const PannelloModel& m, std::string_view titolo, Ctrl c);
// The sliders of the controls the monitor supports (MonitorASUS::supporta), in the order given.
std::vector<Blocco> cursoriSupportati(
    const PannelloModel& m, std::initializer_list<std::pair<std::string_view, Ctrl>> cursori);

}  // namespace CursoriPannello

}  // namespace velarco
