#pragma once

namespace velarco {

// Why a service of the desktop session (global hot keys, the application in front, moving
// other applications' windows) cannot work here.
enum class MotivoDesktopAssente {
    // A Wayland session: the compositor keeps these to itself, and an X server beside it
    // (XWayland) sees only its own clients.
    sessioneWayland,
    // No X server Velarco can ask (a console, DRM alone, another machine's files).
    senzaServer,
    // An X server without a window manager that follows EWMH: no window is known to be in
    // front, and none can be moved.
    senzaWindowManager,
};

}  // namespace velarco
