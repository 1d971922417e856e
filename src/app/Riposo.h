#pragma once

#include <functional>

namespace velarco {

// Around system sleep, display sleep and wake the program stays off the monitor's I2C channel
// for a while: a monitor that is waking answers garbage or locks up. Safe from any thread.
namespace Riposo {

// Starts following the desktop's sleep and wake notifications; called once at start-up.
// `richiediAllineamento` is how the connection logic is asked to realign its record after the
// displays wake (it may be empty).
void avvia(std::function<void()> richiediAllineamento);

// Whether this polling round should stay off the channel: while the system or the displays
// sleep; for 3 s after they wake; then up to 25 s after waking while the ASUS display is
// still asleep or not identified.
bool attivo();

}  // namespace Riposo

}  // namespace velarco
