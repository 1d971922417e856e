#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Display.h"

namespace velarco {

// Display operations on the ASUS monitor that MonitorASUS identified.
namespace Monitor {

// The display-arrangement tool that rotates the picture: the user default "displayplacer"
// when set, else where the platform's tool is usually installed.
std::string displayplacer();

std::optional<IdDisplay> displayID();

// The monitor's rotation in degrees (0, 90, 180, 270); none without the monitor.
std::optional<int> currentRotation();

// Rotates the monitor's picture through displayplacer and waits for it; does nothing without
// the monitor or its UUID. A tool that does not start or refuses is told (UltimoAvviso).
// Blocks: not for the main queue.
void rotate(int degrees);

// Whether DisplayWidget Center is running.
bool displayWidgetRunning();

}  // namespace Monitor

}  // namespace velarco
