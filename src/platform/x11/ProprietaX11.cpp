/*
 * Reads typed window properties through Xlib and derives from them what the window manager
 * supports; the origin of display space comes from RandR instead. Property reads share one helper
 * that insists on the requested type, and its callers check the item width before casting the
 * buffer. Results are copies, since the buffer is freed on return.
 */
#include "platform/x11/ProprietaX11.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

namespace velarco {

namespace {

// Far more than any property read here holds (in 32-bit units, as the request counts).
constexpr long lunghezzaMassima = 1L << 20;

// Owns the buffer Xlib allocates for one reply, so it is freed also when a type or width check
// fails. Pass it by reference: a copy would free the same buffer twice.
struct Letta {
    Atom tipo = None;
    int formato = 0;
    unsigned long n = 0;
    unsigned char* dati = nullptr;
    ~Letta() {
        if (dati != nullptr) XFree(dati);
    }
};

bool leggi(::Display* display, Window finestra, Atom nome, Atom tipo, Letta& letta) {
    unsigned long resto = 0;
    const int esito =
        XGetWindowProperty(display, finestra, nome, 0, lunghezzaMassima, False, tipo, &letta.tipo,
                           &letta.formato, &letta.n, &resto, &letta.dati);
    // Success alone proves little: Xlib also reports it for a missing property (type None) or one
    // of another type. A property with zero items passes, as Xlib allocates an extra byte even
    // then.
    return esito == Success && letta.dati != nullptr && letta.tipo == tipo;
}

}  // namespace

std::optional<std::vector<unsigned long>> valori32(::Display* display, Window finestra, Atom nome,
                                                   Atom tipo) {
    Letta letta;
    if (!leggi(display, finestra, nome, tipo, letta) || letta.formato != 32) return std::nullopt;
    // On 64-bit Linux each 32-bit item fills an 8-byte long, so stepping by a 32-bit type would
    // read the padding as items.
    const auto* valori = reinterpret_cast<const unsigned long*>(letta.dati);
    return std::vector<unsigned long>(valori, valori + letta.n);
}

std::optional<unsigned long> valore32(::Display* display, Window finestra, Atom nome, Atom tipo) {
    const std::optional<std::vector<unsigned long>> valori =
        valori32(display, finestra, nome, tipo);
    // valori32 tells an empty list from a missing property; here both give none.
    if (!valori || valori->empty()) return std::nullopt;
    return valori->front();
}

std::optional<std::string> byte8(::Display* display, Window finestra, Atom nome, Atom tipo) {
    Letta letta;
    if (!leggi(display, finestra, nome, tipo, letta) || letta.formato != 8) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(letta.dati), letta.n);
}

std::optional<std::vector<unsigned long>> supportatiDalWindowManager(::Display* display,
                                                                     Window radice) {
    const Atom verifica = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const std::optional<unsigned long> controllo = valore32(display, radice, verifica, XA_WINDOW);
    if (!controllo || *controllo == None) return std::nullopt;
    // A window manager that quit may leave the property behind, naming a window long gone.
    if (valore32(display, *controllo, verifica, XA_WINDOW) != controllo) return std::nullopt;
    return valori32(display, radice, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
}

std::pair<int, int> origineSchermo(::Display* display, Window radice) {
    int n = 0;
    XRRMonitorInfo* m = XRRGetMonitors(display, radice, True, &n);
    std::pair<int, int> o{0, 0};
    for (int i = 0; m != nullptr && i < n; ++i) {
        // The first monitor stands in until a primary turns up: with corners (0,0) and (1920,0)
        // and the second primary, the result is (1920,0). No monitors leave (0,0).
        if (i == 0 || m[i].primary != 0) o = {m[i].x, m[i].y};
        if (m[i].primary != 0) break;
    }
    if (m != nullptr) XRRFreeMonitors(m);
    return o;
}

}  // namespace velarco
