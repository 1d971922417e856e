#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/Geometria.h"

namespace velarco {

// A screen as the desktop presents it: one per display showing a picture of its own (a
// mirrored set of displays is one screen).
//
// Screen space differs from the display space of Display: its origin is the bottom-left
// corner of the primary screen (the first one listed) and y grows upwards. With H the
// primary screen's height, a display rectangle (x, y, w, h) is the screen rectangle
// (x, H - y - h, w, h).
struct SchermoDesktop {
    std::string nome{};     // localised name: "Built-in Retina Display", "ASUS PA27JCV", ...
    Rettangolo cornice{};   // the whole screen, in screen space
    Rettangolo visibile{};  // the part windows may use (without menu bar and Dock), screen space
    // The identifier of its display (the screen's "NSScreenNumber"); none when missing.
    std::optional<IdDisplay> numero{};
};

// The desktop's screens. Safe from any thread.
class SchermiDesktop {
  public:
    virtual ~SchermiDesktop() = default;

    // Every screen; the first is the primary one. Empty when there are none.
    virtual std::vector<SchermoDesktop> elenco() = 0;

    // The screen holding the window with the keyboard focus (the primary one when no window
    // has it); none when there are no screens.
    virtual std::optional<SchermoDesktop> principale() = 0;
};

}  // namespace velarco
