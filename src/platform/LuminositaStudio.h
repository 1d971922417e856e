#pragma once

#include <optional>

#include "platform/Display.h"

namespace velarco {

// The backlight of Apple displays (the Studio Display), which DDC/CI does not reach. Brightness
// is a fraction from 0.0 (darkest) to 1.0 (brightest). Safe from any thread.
class LuminositaStudio {
  public:
    virtual ~LuminositaStudio() = default;

    // None when it cannot be read: the service is missing, the display is unknown or is not
    // an Apple display.
    virtual std::optional<double> luminosita(IdDisplay display) = 0;

    // Clamps `valore` to 0..1 and sets it; does nothing where luminosita() would give none.
    virtual void impostaLuminosita(IdDisplay display, double valore) = 0;
};

}  // namespace velarco
