#pragma once

#include <optional>

#include "base/Ambiente.h"
#include "platform/Piattaforma.h"

namespace velarco {

// The compositors whose own interfaces Velarco speaks.
enum class FamigliaWayland {
    sway,   // sway's IPC socket answers at $SWAYSOCK
    altra,  // a Wayland session whose compositor offers none of them
};

// The compositor of this session: none outside a Wayland session ($WAYLAND_DISPLAY unset or
// empty); else the family whose service answers, not the one the desktop's name claims.
std::optional<FamigliaWayland> famigliaWayland(const Ambiente& ambiente = ambienteDiSistema);

// Puts the compositor's displays and output changes in `piattaforma` (DisplaySway,
// AreaDiLavoroWayland over its workspace) when the machine is this one (no
// VELARCO_RADICE) and the session's compositor is one Velarco speaks to. Gives whether it did; the
// platform is untouched otherwise, and XWayland's RandR is never used in its place.
bool usaCompositoreWayland(Piattaforma& piattaforma, const Ambiente& ambiente = ambienteDiSistema);

}  // namespace velarco
