#include "platform/x11/AccessibilitaX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "platform/x11/ErroriX11.h"
#include "platform/x11/ProprietaX11.h"

namespace velarco {

namespace {

// The atoms this service reads and sends, interned once.
enum Atomo : std::size_t {
    clientListStacking,
    activeWindow,
    wmPid,
    wmName,
    utf8String,
    frameExtents,
    wmState,
    stateMaximizedVert,
    stateMaximizedHorz,
    stateFullscreen,
    stateHidden,
    moveresizeWindow,
    windowType,
    typeDock,
    typeDesktop,
    icccmWmState,
    numeroAtomi,
};

constexpr std::array<const char*, numeroAtomi> nomiAtomi{
    "_NET_CLIENT_LIST_STACKING",
    "_NET_ACTIVE_WINDOW",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_FRAME_EXTENTS",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_HIDDEN",
    "_NET_MOVERESIZE_WINDOW",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "WM_STATE",
};

// The source indication of requests sent on behalf of the user by a pager-like tool, which a
// window manager honours even when the window is not focused.
constexpr long fonteStrumento = 2;
constexpr long rimuoviStato = 0;  // _NET_WM_STATE_REMOVE
constexpr long iconica = 3;       // IconicState of WM_STATE
// How long the window manager is given to un-maximise a window and change its decorations.
constexpr auto attesaStato = std::chrono::milliseconds(500);

// X coordinates and sizes are 16-bit.
constexpr unsigned long massimoPixel = 0xFFFF;

// Decorations around a window: left, right, top, bottom.
struct Estensioni {
    long sinistra = 0, destra = 0, sopra = 0, sotto = 0;
};

// A window's outer frame in root coordinates, with the parts of it that are not the window.
struct Cornice {
    int x = 0, y = 0, larghezza = 0, altezza = 0;
    Estensioni estensioni;
    int bordo = 0;  // the window's own X border
};

// A coordinate in whole pixels, the nearest one.
int pixel(double valore) {
    return puntiInteri(std::round(valore));
}

}  // namespace

struct AccessibilitaX11::Connessione {
    explicit Connessione(::Display* display) : dpy(display), radice(DefaultRootWindow(display)) {
        XInternAtoms(dpy, const_cast<char**>(nomiAtomi.data()), numeroAtomi, False, atomi.data());
    }
    ~Connessione() { XCloseDisplay(dpy); }
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    Atom operator[](Atomo a) const { return atomi[a]; }

    // The atoms the running EWMH window manager supports; none when none runs (its check
    // window must name itself, or it is a leftover of one that quit).
    std::optional<std::vector<unsigned long>> supportati() {
        return supportatiDalWindowManager(dpy, radice);
    }

    bool supporta(Atomo a) {
        const std::optional<std::vector<unsigned long>> elenco = supportati();
        return elenco && std::ranges::find(*elenco, atomi[a]) != elenco->end();
    }

    std::vector<unsigned long> stato(Window w) {
        return valori32(dpy, w, atomi[wmState], XA_ATOM).value_or(std::vector<unsigned long>{});
    }

    bool eDiServizio(Window w) {
        const std::vector<unsigned long> tipi =
            valori32(dpy, w, atomi[windowType], XA_ATOM).value_or(std::vector<unsigned long>{});
        return std::ranges::any_of(
            tipi, [&](unsigned long t) { return t == atomi[typeDock] || t == atomi[typeDesktop]; });
    }

    // The pid's managed windows, front to back (the window manager lists them bottom to top).
    std::vector<Window> finestreDi(Pid pid) {
        std::vector<unsigned long> elenco =
            valori32(dpy, radice, atomi[clientListStacking], XA_WINDOW)
                .value_or(std::vector<unsigned long>{});
        std::ranges::reverse(elenco);
        std::vector<Window> sue;
        for (const unsigned long w : elenco) {
            const std::optional<unsigned long> suo = valore32(dpy, w, atomi[wmPid], XA_CARDINAL);
            if (suo && static_cast<Pid>(*suo) == pid && !eDiServizio(w)) sue.push_back(w);
        }
        return sue;
    }

    std::pair<int, int> origine() { return origineSchermo(dpy, radice); }

    std::optional<Cornice> cornice(Window w) {
        Window radiceW = None;
        int x = 0, y = 0;
        unsigned int larghezza = 0, altezza = 0, bordo = 0, profondita = 0;
        if (XGetGeometry(dpy, w, &radiceW, &x, &y, &larghezza, &altezza, &bordo, &profondita) == 0)
            return std::nullopt;
        Window figlio = None;
        // The inside's corner in the root: the window's own border lies around it.
        if (XTranslateCoordinates(dpy, w, radice, 0, 0, &x, &y, &figlio) == 0) return std::nullopt;
        Cornice c;
        c.bordo = static_cast<int>(bordo);
        const std::vector<unsigned long> e = estensioni(w);
        if (e.size() >= 4) {
            // Another client's numbers: kept within what X coordinates hold.
            const auto lato = [&](std::size_t i) {
                return static_cast<long>(std::min<unsigned long>(e[i], massimoPixel));
            };
            c.estensioni = {lato(0), lato(1), lato(2), lato(3)};
        }
        c.x = x - c.bordo - static_cast<int>(c.estensioni.sinistra);
        c.y = y - c.bordo - static_cast<int>(c.estensioni.sopra);
        c.larghezza = static_cast<int>(larghezza) + 2 * c.bordo +
                      static_cast<int>(c.estensioni.sinistra + c.estensioni.destra);
        c.altezza = static_cast<int>(altezza) + 2 * c.bordo +
                    static_cast<int>(c.estensioni.sopra + c.estensioni.sotto);
        return c;
    }

    void inviaAllaRadice(Window w, Atom tipo, std::array<long, 5> dati) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = tipo;
        e.xclient.format = 32;
        std::ranges::copy(dati, e.xclient.data.l);
        XSendEvent(dpy, radice, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }

    bool ingrandita(Window w) {
        const std::vector<unsigned long> s = stato(w);
        return std::ranges::any_of(s, [&](unsigned long a) {
            return a == atomi[stateMaximizedVert] || a == atomi[stateMaximizedHorz] ||
                   a == atomi[stateFullscreen];
        });
    }

    std::vector<unsigned long> estensioni(Window w) {
        return valori32(dpy, w, atomi[frameExtents], XA_CARDINAL)
            .value_or(std::vector<unsigned long>{});
    }

    // A maximised or full-screen window keeps its geometry whatever it is asked: the window
    // manager is told to drop those states first. Its decorations change with them, and the
    // size asked next counts them, so the window manager is given a moment to finish: the
    // states dropped, the window resized and the decorations changed (a window manager that
    // keeps the same ones runs out the moment).
    void liberaDaMassimo(Window w) {
        if (!ingrandita(w)) return;
        XSelectInput(dpy, w, StructureNotifyMask | PropertyChangeMask);
        const std::vector<unsigned long> decorazioniIngrandita = estensioni(w);
        inviaAllaRadice(w, atomi[wmState],
                        {rimuoviStato, static_cast<long>(atomi[stateMaximizedVert]),
                         static_cast<long>(atomi[stateMaximizedHorz]), fonteStrumento, 0});
        inviaAllaRadice(
            w, atomi[wmState],
            {rimuoviStato, static_cast<long>(atomi[stateFullscreen]), 0, fonteStrumento, 0});
        XFlush(dpy);
        const auto fine = std::chrono::steady_clock::now() + attesaStato;
        bool ridimensionata = false;
        while (ingrandita(w) || !ridimensionata || estensioni(w) == decorazioniIngrandita) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                fine - std::chrono::steady_clock::now());
            if (resta.count() <= 0) break;
            if (XPending(dpy) == 0) {
                pollfd attesa{ConnectionNumber(dpy), POLLIN, 0};
                ::poll(&attesa, 1, static_cast<int>(resta.count()));
            }
            while (XPending(dpy) > 0) {
                XEvent e;
                XNextEvent(dpy, &e);
                ridimensionata =
                    ridimensionata || (e.type == ConfigureNotify && e.xconfigure.window == w &&
                                       !e.xconfigure.send_event);
            }
        }
        XSelectInput(dpy, w, NoEventMask);
    }

    // Asks the window manager for a new outer frame position (x, y) and client size (w, h),
    // each pair when given. With NorthWest gravity the position is the frame's corner.
    void muovi(Window w, std::optional<std::pair<int, int>> posizione,
               std::optional<std::pair<int, int>> dimensione) {
        if (supporta(moveresizeWindow)) {
            long segni = NorthWestGravity | fonteStrumento << 12;
            if (posizione) segni |= 1L << 8 | 1L << 9;
            if (dimensione) segni |= 1L << 10 | 1L << 11;
            inviaAllaRadice(
                w, atomi[moveresizeWindow],
                {segni, posizione ? posizione->first : 0, posizione ? posizione->second : 0,
                 dimensione ? dimensione->first : 0, dimensione ? dimensione->second : 0});
        } else if (posizione) {
            // A configure request: the window manager places the frame's corner there for a
            // window of the default (NorthWest) gravity.
            XMoveWindow(dpy, w, posizione->first, posizione->second);
        } else if (dimensione) {
            XResizeWindow(dpy, w, static_cast<unsigned int>(dimensione->first),
                          static_cast<unsigned int>(dimensione->second));
        }
        XFlush(dpy);
    }

    ::Display* dpy;
    Window radice;
    std::array<Atom, numeroAtomi> atomi{};
};

std::unique_ptr<AccessibilitaX11> AccessibilitaX11::apri(const std::string& display) {
    ignoraErroriX();
    ::Display* dpy = XOpenDisplay(display.c_str());
    if (dpy == nullptr) return nullptr;
    return std::unique_ptr<AccessibilitaX11>(
        new AccessibilitaX11(std::make_unique<Connessione>(dpy)));
}

AccessibilitaX11::AccessibilitaX11(std::unique_ptr<Connessione> connessione)
    : x_(std::move(connessione)) {}

AccessibilitaX11::~AccessibilitaX11() = default;

bool AccessibilitaX11::autorizzato(bool) {
    const std::lock_guard blocco(mutex_);
    const std::optional<std::vector<unsigned long>> elenco = x_->supportati();
    if (!elenco) return false;
    return std::ranges::any_of(*elenco, [&](unsigned long a) {
        return a == (*x_)[moveresizeWindow] || a == (*x_)[clientListStacking];
    });
}

std::optional<MotivoDesktopAssente> AccessibilitaX11::motivoAssenza() {
    if (autorizzato(false)) return std::nullopt;
    return MotivoDesktopAssente::senzaWindowManager;
}

std::optional<std::vector<RiferimentoFinestra>> AccessibilitaX11::finestre(Pid pid) {
    const std::lock_guard blocco(mutex_);
    if (!x_->supportati()) return std::nullopt;
    std::vector<RiferimentoFinestra> elenco;
    for (const Window w : x_->finestreDi(pid)) elenco.push_back({pid, w});
    return elenco;
}

std::optional<RiferimentoFinestra> AccessibilitaX11::finestraAttiva(Pid pid) {
    const std::lock_guard blocco(mutex_);
    if (!x_->supportati()) return std::nullopt;
    const std::vector<Window> sue = x_->finestreDi(pid);
    if (sue.empty()) return std::nullopt;
    const std::optional<unsigned long> attiva =
        valore32(x_->dpy, x_->radice, (*x_)[activeWindow], XA_WINDOW);
    if (attiva && std::ranges::find(sue, *attiva) != sue.end())
        return RiferimentoFinestra{pid, *attiva};
    return RiferimentoFinestra{pid, sue.front()};
}

std::optional<std::string> AccessibilitaX11::titolo(const RiferimentoFinestra& finestra) {
    const std::lock_guard blocco(mutex_);
    const Window w = finestra.id;
    if (std::optional<std::string> utf8 = byte8(x_->dpy, w, (*x_)[wmName], (*x_)[utf8String]))
        return utf8;
    XTextProperty testo{};
    if (XGetWMName(x_->dpy, w, &testo) == 0) return std::nullopt;
    std::optional<std::string> titolo;
    if (testo.encoding == XA_STRING) {
        // Latin-1, whose code points are the first 256 of Unicode.
        titolo.emplace();
        for (unsigned long i = 0; i < testo.nitems; ++i) {
            const unsigned char c = testo.value[i];
            if (c < 0x80) {
                titolo->push_back(static_cast<char>(c));
            } else {
                titolo->push_back(static_cast<char>(0xC0 | c >> 6));
                titolo->push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
    } else {
        char** righe = nullptr;
        int n = 0;
        if (Xutf8TextPropertyToTextList(x_->dpy, &testo, &righe, &n) >= Success && n > 0)
            titolo = righe[0];
        if (righe != nullptr) XFreeStringList(righe);
    }
    XFree(testo.value);
    return titolo;
}

std::optional<Punto> AccessibilitaX11::posizione(const RiferimentoFinestra& finestra) {
    const std::lock_guard blocco(mutex_);
    const std::optional<Cornice> c = x_->cornice(finestra.id);
    if (!c) return std::nullopt;
    const auto [ox, oy] = x_->origine();
    return Punto{static_cast<double>(c->x - ox), static_cast<double>(c->y - oy)};
}

std::optional<Dimensione> AccessibilitaX11::dimensione(const RiferimentoFinestra& finestra) {
    const std::lock_guard blocco(mutex_);
    const std::optional<Cornice> c = x_->cornice(finestra.id);
    if (!c) return std::nullopt;
    return Dimensione{static_cast<double>(c->larghezza), static_cast<double>(c->altezza)};
}

std::optional<bool> AccessibilitaX11::ridotta(const RiferimentoFinestra& finestra) {
    const std::lock_guard blocco(mutex_);
    const Window w = finestra.id;
    XWindowAttributes attributi;
    if (XGetWindowAttributes(x_->dpy, w, &attributi) == 0) return std::nullopt;
    const std::vector<unsigned long> s = x_->stato(w);
    if (std::ranges::find(s, (*x_)[stateHidden]) != s.end()) return true;
    return valore32(x_->dpy, w, (*x_)[icccmWmState], (*x_)[icccmWmState]) ==
           static_cast<unsigned long>(iconica);
}

bool AccessibilitaX11::impostaPosizione(const RiferimentoFinestra& finestra, Punto posizione) {
    const std::lock_guard blocco(mutex_);
    const Window w = finestra.id;
    if (!x_->cornice(w)) return false;
    const auto [ox, oy] = x_->origine();
    x_->liberaDaMassimo(w);
    x_->muovi(w, std::pair{pixel(posizione.x) + ox, pixel(posizione.y) + oy}, std::nullopt);
    return true;
}

bool AccessibilitaX11::impostaDimensione(const RiferimentoFinestra& finestra,
                                         Dimensione dimensione) {
    const std::lock_guard blocco(mutex_);
    const Window w = finestra.id;
    if (!x_->cornice(w)) return false;
    x_->liberaDaMassimo(w);
    // The request sizes the window inside its decorations, those it has once un-maximised;
    // the size asked is the outer one.
    const std::optional<Cornice> c = x_->cornice(w);
    if (!c) return false;
    const int larghezza = pixel(dimensione.larghezza) - 2 * c->bordo -
                          static_cast<int>(c->estensioni.sinistra + c->estensioni.destra);
    const int altezza = pixel(dimensione.altezza) - 2 * c->bordo -
                        static_cast<int>(c->estensioni.sopra + c->estensioni.sotto);
    x_->muovi(w, std::nullopt, std::pair{std::max(larghezza, 1), std::max(altezza, 1)});
    return true;
}

}  // namespace velarco
