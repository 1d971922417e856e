#pragma once

#include <string_view>

#include "descrizioni/Blocco.h"
#include "descrizioni/Tema.h"
#include "monitor/Ctrl.h"

namespace velarco {

class PannelloModel;

// One gain row of the white-matching controls: a dot in the row's colour, its name, the
// cached value ("—" while unknown), then the steps −10, −2, +2 and +10, each writing the value
// plus the step, kept within 0 and the control's maximum, through the panel model. The steps
// are locked while the value is unknown or the monitor is not connected.
struct RigaGuadagno {
    static constexpr int passi[] = {-10, -2, 2, 10};

    // `nome` goes through L; the row's key is the control's name.
    static Blocco descrivi(const PannelloModel& m, std::string_view nome, Ctrl c,
                           Tema::Colore colore);
};

}  // namespace velarco
