/*
 * Lets build flags, not checks at run time, decide which backend makes the platform object. In a
 * Linux build the Wayland and then the X11 code work on the object the desktop backend made; any
 * other build gets the null platform.
 */
#include "platform/macchina/PiattaformaDellaMacchina.h"

#include "platform/nulla/CartelleXdg.h"
#if VELARCO_BACKEND_LINUX
#include "platform/linux/PiattaformaLinux.h"
#else
#include "platform/nulla/PiattaformaNulla.h"
#endif
#if VELARCO_BACKEND_X11
#include "platform/x11/ServerX.h"
#endif
#if VELARCO_BACKEND_WAYLAND
#include "platform/wayland/CompositoreWayland.h"
#endif

namespace velarco {

std::unique_ptr<Piattaforma> creaPiattaformaDellaMacchina(const Ambiente& ambiente) {
#if VELARCO_BACKEND_LINUX
    std::unique_ptr<Piattaforma> p = creaPiattaformaDesktopLinux(ambiente);
#if VELARCO_BACKEND_WAYLAND
    // Needs the object made above, so it cannot move before it.
    usaCompositoreWayland(*p, ambiente);
#endif
#if VELARCO_BACKEND_X11
    usaServerX(*p, ambiente);
#endif
    return p;
#else
    (void)ambiente;
    return creaPiattaformaNulla();
#endif
}

std::unique_ptr<Cartelle> cartelleDellaMacchina() {
    // Every backend of a real machine here keeps the user's files by the XDG rules.
    return std::make_unique<CartelleXdg>();
}

}  // namespace velarco
