/*
 * Wraps another colour manager: calls go to it first, and a profile it accepts for the main
 * display is then mirrored in a property of the X root window. The boolean result is the wrapped
 * manager's answer alone, so a failure to read the file for the mirror still returns true.
 */
#include "platform/x11/ProfiloIccX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <mutex>
#include <utility>

#include "base/File.h"

namespace velarco {

std::unique_ptr<GestioneColore> ProfiloIccX11::sopra(const std::string& display,
                                                     std::unique_ptr<GestioneColore> gestione,
                                                     Principale principale) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) return gestione;
    return std::unique_ptr<ProfiloIccX11>(
        new ProfiloIccX11(x, std::move(gestione), std::move(principale)));
}

ProfiloIccX11::ProfiloIccX11(_XDisplay* x, std::unique_ptr<GestioneColore> gestione,
                             Principale principale)
    : x_(x), gestione_(std::move(gestione)), principale_(std::move(principale)) {}

ProfiloIccX11::~ProfiloIccX11() {
    XCloseDisplay(x_);
}

bool ProfiloIccX11::assegnaProfilo(const std::string& uuid,
                                   const std::optional<std::filesystem::path>& profilo) {
    if (!gestione_->assegnaProfilo(uuid, profilo)) return false;
    if (!principale_(uuid)) return true;
    // The profile's bytes go to the server whole or not at all.
    const std::optional<std::string> byte = profilo ? leggiFile(*profilo) : std::nullopt;
    // Without this return an unreadable file would look like a request for no profile and delete
    // the property below.
    if (profilo && !byte) return true;
    // The callback and the file read are done by now, so the lock is held for the Xlib calls
    // alone.
    std::lock_guard tenuto(l_);
    const Window radice = DefaultRootWindow(x_);
    const Atom nome = XInternAtom(x_, "_ICC_PROFILE", False);
    if (byte) {
        XChangeProperty(x_, radice, nome, XA_CARDINAL, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(byte->data()),
                        static_cast<int>(byte->size()));
    } else {
        XDeleteProperty(x_, radice, nome);
    }
    // Xlib buffers requests: unsynced, the change could stay unsent until the connection is next
    // used.
    XSync(x_, False);
    return true;
}

std::optional<ProblemaColore> ProfiloIccX11::problema() {
    return gestione_->problema();
}

std::optional<std::string> ProfiloIccX11::descrizioneAssegnata() {
    return gestione_->descrizioneAssegnata();
}

}  // namespace velarco
