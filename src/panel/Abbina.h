#pragma once

#include <optional>
#include <vector>

#include "platform/SchermiDesktop.h"

namespace velarco {

// Which of the desktop's screens the white-matching tool uses: the ones its patches cover and
// the one its controls go on. Any thread.
namespace Abbina {

// Whether `schermo` shows the ASUS monitor: its display number is known and is the monitor's.
bool eASUS(const SchermoDesktop& schermo);

// The screens a patch covers, in the desktop's order: every Studio Display and the ASUS
// monitor's; each with the frame its patch takes, in display space (origin at the top left of
// the primary screen, y growing downwards, as the windowing toolkit places windows).
struct Copertura {
    SchermoDesktop schermo;
    Rettangolo riquadro;
};
std::vector<Copertura> schermiDaCoprire();

// Where the controls window of that size goes: the bottom-right corner of the ASUS screen's
// visible area, 40 points in from both edges, else of the main screen's; its top-left corner
// in display space. None without screens.
std::optional<Punto> posizioneControlli(Dimensione finestra);

}  // namespace Abbina

}  // namespace velarco
