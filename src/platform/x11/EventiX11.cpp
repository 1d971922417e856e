#include "platform/x11/EventiX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <tuple>
#include <vector>

#include "base/Contesto.h"
#include "platform/x11/CodiciTastiEvdev.h"
#include "platform/x11/ErroriX11.h"
#include "platform/x11/ProprietaX11.h"

namespace velarco {

namespace {

constexpr unsigned long opacitaPiena = 0xFFFFFFFF;

// The modifier keys a combination's flags (the event-flag layout) press, in pressing order.
std::vector<KeySym> simboliModificatori(std::uint64_t modificatori) {
    std::vector<KeySym> simboli;
    if ((modificatori & 0x20000) != 0) simboli.push_back(XK_Shift_L);
    if ((modificatori & 0x40000) != 0) simboli.push_back(XK_Control_L);
    if ((modificatori & 0x80000) != 0) simboli.push_back(XK_Alt_L);     // Option is Alt
    if ((modificatori & 0x100000) != 0) simboli.push_back(XK_Super_L);  // Command is Super
    return simboli;
}

}  // namespace

std::unique_ptr<EventiX11> EventiX11::apri(const std::string& display, Accessibilita& finestre) {
    ignoraErroriX();
    ::Display* richieste = XOpenDisplay(display.c_str());
    if (richieste == nullptr) return nullptr;
    int evento = 0, errore = 0, maggiore = 0, minore = 0;
    if (XTestQueryExtension(richieste, &evento, &errore, &maggiore, &minore) == 0) {
        XCloseDisplay(richieste);
        return nullptr;
    }
    ::Display* ascolto = XOpenDisplay(display.c_str());
    int opcode = 0;
    // Raw events reach the root window whatever other clients grab from XInput 2.1 on.
    int versione[2] = {2, 1};
    if (ascolto == nullptr ||
        XQueryExtension(ascolto, "XInputExtension", &opcode, &evento, &errore) == 0 ||
        XIQueryVersion(ascolto, &versione[0], &versione[1]) != Success ||
        (versione[0] == 2 && versione[1] < 1)) {
        if (ascolto != nullptr) XCloseDisplay(ascolto);
        XCloseDisplay(richieste);
        return nullptr;
    }
    return std::unique_ptr<EventiX11>(new EventiX11(richieste, ascolto, opcode, finestre));
}

EventiX11::EventiX11(::Display* richieste, ::Display* ascolto, int opcodeXI,
                     Accessibilita& finestre)
    : richieste_(richieste), ascolto_(ascolto), opcodeXI_(opcodeXI), finestre_(finestre) {
    const char* nomi[] = {
        "_NET_CLIENT_LIST_STACKING",   "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK",
        "_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_PID",         "_NET_WM_WINDOW_OPACITY"};
    Atom letti[std::size(nomi)] = {};
    XInternAtoms(richieste_, const_cast<char**>(nomi), static_cast<int>(std::size(nomi)), False,
                 letti);
    atomi_ = {letti[0], letti[1], letti[2], letti[3], letti[4], letti[5]};
    std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bit{};
    XISetMask(bit.data(), XI_RawButtonPress);
    XIEventMask maschera{XIAllMasterDevices, static_cast<int>(bit.size()), bit.data()};
    XISelectEvents(ascolto_, DefaultRootWindow(ascolto_), &maschera, 1);
    XFlush(ascolto_);
    if (pipe2(sveglia_, O_CLOEXEC | O_NONBLOCK) == 0) filo_ = std::thread([this] { ascolta(); });
}

EventiX11::~EventiX11() {
    {
        const std::lock_guard blocco(mutex_);
        fermati_ = true;
    }
    if (filo_.joinable()) {
        sveglia();
        filo_.join();
    }
    for (int fd : sveglia_) {
        if (fd >= 0) close(fd);
    }
    XCloseDisplay(ascolto_);
    XCloseDisplay(richieste_);
}

Punto EventiX11::puntatore() {
    const std::lock_guard blocco(mutex_);
    const Window radice = DefaultRootWindow(richieste_);
    Window dentro = None, figlio = None;
    int x = 0, y = 0, xf = 0, yf = 0;
    unsigned int stato = 0;
    if (XQueryPointer(richieste_, radice, &dentro, &figlio, &x, &y, &xf, &yf, &stato) == 0)
        return {};
    const auto [ox, oy] = origineSchermo(richieste_, radice);
    return {static_cast<double>(x - ox), static_cast<double>(y - oy)};
}

void EventiX11::tasto(std::uint32_t codice, bool giu, std::uint64_t modificatori) {
    const std::optional<std::uint32_t> tastoX = codiceX(codice);
    if (!tastoX) return;
    const std::lock_guard blocco(mutex_);
    std::vector<KeyCode> modificatoriX;
    for (const KeySym simbolo : simboliModificatori(modificatori)) {
        if (const KeyCode k = XKeysymToKeycode(richieste_, simbolo); k != 0)
            modificatoriX.push_back(k);
    }
    if (giu) {
        for (const KeyCode k : modificatoriX) XTestFakeKeyEvent(richieste_, k, True, CurrentTime);
        XTestFakeKeyEvent(richieste_, *tastoX, True, CurrentTime);
    } else {
        XTestFakeKeyEvent(richieste_, *tastoX, False, CurrentTime);
        std::ranges::reverse(modificatoriX);
        for (const KeyCode k : modificatoriX) XTestFakeKeyEvent(richieste_, k, False, CurrentTime);
    }
    XSync(richieste_, False);
}

void EventiX11::muoviPuntatore(Punto, std::int64_t deltaX, std::int64_t deltaY) {
    const auto passo = [](std::int64_t d) {
        return static_cast<int>(std::clamp<std::int64_t>(d, -0x7FFF, 0x7FFF));
    };
    const std::lock_guard blocco(mutex_);
    XTestFakeRelativeMotionEvent(richieste_, passo(deltaX), passo(deltaY), CurrentTime);
    // Done when this returns: the next read of the pointer, on any connection, sees the move.
    XSync(richieste_, False);
}

Iscrizione EventiX11::suClicSinistro(std::function<void()> azione) {
    const std::lock_guard blocco(mutex_);
    if (!abbonati_) {
        Coda* principale = Contesto::principale();
        if (principale == nullptr) return {};
        abbonati_.emplace(*principale);
    }
    return abbonati_->aggiungi(std::move(azione));
}

std::vector<FinestraASchermo> EventiX11::finestre() {
    struct Voce {
        Window finestra;
        Pid pid;
        std::optional<double> alpha;
    };
    std::vector<Voce> voci;
    {
        const std::lock_guard blocco(mutex_);
        const Window radice = DefaultRootWindow(richieste_);
        const auto [elenco, tipo, dock, desktop, pid, opacita] = atomi_;
        std::vector<unsigned long> pila =
            valori32(richieste_, radice, elenco, XA_WINDOW).value_or(std::vector<unsigned long>{});
        std::ranges::reverse(pila);
        for (const unsigned long w : pila) {
            XWindowAttributes attributi;
            if (XGetWindowAttributes(richieste_, w, &attributi) == 0 ||
                attributi.map_state != IsViewable)
                continue;
            const std::vector<unsigned long> tipi =
                valori32(richieste_, w, tipo, XA_ATOM).value_or(std::vector<unsigned long>{});
            if (std::ranges::any_of(tipi,
                                    [&](unsigned long t) { return t == dock || t == desktop; }))
                continue;
            const std::optional<unsigned long> suo = valore32(richieste_, w, pid, XA_CARDINAL);
            const std::optional<unsigned long> alpha =
                valore32(richieste_, w, opacita, XA_CARDINAL);
            voci.push_back({w, suo ? static_cast<Pid>(*suo) : 0,
                            alpha
                                ? std::optional<double>(static_cast<double>(*alpha & opacitaPiena) /
                                                        static_cast<double>(opacitaPiena))
                                : std::nullopt});
        }
    }
    // Frames as the windows' own service reads them, so that the two agree to the point.
    std::vector<FinestraASchermo> elenco;
    for (const Voce& v : voci) {
        const RiferimentoFinestra rif{v.pid, v.finestra};
        const std::optional<Punto> posizione = finestre_.posizione(rif);
        const std::optional<Dimensione> dimensione = finestre_.dimensione(rif);
        if (!posizione || !dimensione) continue;
        elenco.push_back({{posizione->x, posizione->y, dimensione->larghezza, dimensione->altezza},
                          v.alpha,
                          v.pid});
    }
    return elenco;
}

void EventiX11::sveglia() {
    const char byte = 0;
    while (write(sveglia_[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

void EventiX11::consumaEventi() {
    int clic = 0;
    while (XPending(ascolto_) > 0) {
        XEvent evento;
        XNextEvent(ascolto_, &evento);
        XGenericEventCookie& cookie = evento.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != opcodeXI_ ||
            XGetEventData(ascolto_, &cookie) == 0)
            continue;
        if (cookie.evtype == XI_RawButtonPress &&
            static_cast<const XIRawEvent*>(cookie.data)->detail == Button1)
            ++clic;
        XFreeEventData(ascolto_, &cookie);
    }
    Abbonati<>* abbonati = nullptr;
    {
        const std::lock_guard blocco(mutex_);
        if (abbonati_) abbonati = &*abbonati_;
    }
    // Once made, the subscribers stay: notify outside the lock.
    if (abbonati == nullptr) return;
    for (int i = 0; i < clic; ++i) abbonati->notifica();
}

void EventiX11::ascolta() {
    pollfd attese[2] = {{ConnectionNumber(ascolto_), POLLIN, 0}, {sveglia_[0], POLLIN, 0}};
    for (;;) {
        consumaEventi();
        if (poll(attese, 2, -1) < 0 && errno != EINTR) return;
        if (attese[1].revents != 0) {
            char scarto[64];
            while (read(sveglia_[0], scarto, sizeof scarto) > 0) {
            }
            const std::lock_guard blocco(mutex_);
            if (fermati_) return;
        }
        // The server went away: nothing more will come.
        if ((attese[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return;
    }
}

}  // namespace velarco
