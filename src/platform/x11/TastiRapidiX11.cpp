/*
 * Turns hot key requests into X key grabs, and the key presses they bring into callbacks.
 * Registrations run on the caller's thread and share one connection with the listening thread, so
 * mutex_ guards the connection as well as the tables. The listening thread sleeps in poll without
 * the lock, drains events under it and notifies after releasing it. A pipe wakes it to stop, or to
 * look at events that a registration's round trip has already moved into Xlib's queue, where poll
 * cannot see them.
 */
#include "platform/x11/TastiRapidiX11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "base/Contesto.h"
#include "platform/x11/CodiciTastiEvdev.h"
#include "platform/x11/ErroriX11.h"

namespace velarco {

namespace {

// The modifier mask carrying `simbolo` in the server's modifier map; 0 when none does.
unsigned int mascheraDi(::Display* display, KeySym simbolo) {
    // Gives 0 when no key carries the symbol. The loop is then skipped, since unused entries of
    // the map are 0 as well and would match.
    const KeyCode codice = XKeysymToKeycode(display, simbolo);
    XModifierKeymap* mappa = XGetModifierMapping(display);
    if (mappa == nullptr) return 0;
    unsigned int maschera = 0;
    // The map has eight rows of max_keypermod keys, and the row number is the modifier's bit: a
    // key in row 4 gives 0x10, which is Mod2Mask.
    for (int modificatore = 0; modificatore < 8 && codice != 0; ++modificatore) {
        for (int k = 0; k < mappa->max_keypermod; ++k) {
            if (mappa->modifiermap[modificatore * mappa->max_keypermod + k] == codice)
                maschera = 1u << modificatore;
        }
    }
    XFreeModifiermap(mappa);
    return maschera;
}

// Bits other than these four are dropped: 0x1100 gives ControlMask with Mod4Mask.
unsigned int mascheraX(std::uint32_t modificatori) {
    unsigned int maschera = 0;
    if ((modificatori & 0x200) != 0) maschera |= ShiftMask;
    if ((modificatori & 0x1000) != 0) maschera |= ControlMask;
    if ((modificatori & 0x800) != 0) maschera |= Mod1Mask;  // Option is Alt
    if ((modificatori & 0x100) != 0) maschera |= Mod4Mask;  // Command is Super
    return maschera;
}

// Every combination of the bits in `blocchi`, none included.
std::vector<unsigned int> variantiDi(unsigned int blocchi) {
    std::vector<unsigned int> varianti{0};
    for (unsigned int bit = 1; bit != 0 && bit <= blocchi; bit <<= 1) {
        if ((blocchi & bit) == 0) continue;
        const std::size_t finora = varianti.size();
        // Each lock bit doubles the list: LockMask (0x02) and Mod2Mask (0x10) give 0, 0x02, 0x10
        // and 0x12. The size is taken beforehand because the list grows inside the loop.
        for (std::size_t i = 0; i < finora; ++i) varianti.push_back(varianti[i] | bit);
    }
    return varianti;
}

}  // namespace

std::unique_ptr<TastiRapidiX11> TastiRapidiX11::apri(const std::string& display) {
    ::Display* connessione = XOpenDisplay(display.c_str());
    if (connessione == nullptr) return nullptr;
    return std::unique_ptr<TastiRapidiX11>(new TastiRapidiX11(connessione));
}

TastiRapidiX11::TastiRapidiX11(::Display* display) : display_(display) {
    unsigned int numLock = mascheraDi(display_, XK_Num_Lock);
    // Mod2 is the customary place of Num Lock when the map does not tell.
    if (numLock == 0) numLock = Mod2Mask;
    blocchi_ = LockMask | numLock | mascheraDi(display_, XK_Scroll_Lock);
    // Held keys then repeat as presses alone, which tells a repeat from a new press.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    XFlush(display_);
    // The thread starts last, as it uses the connection at once. A non-blocking pipe lets ascolta
    // read until it is empty, and keeps sveglia from blocking while its caller holds the mutex.
    if (pipe2(sveglia_, O_CLOEXEC | O_NONBLOCK) == 0) filo_ = std::thread([this] { ascolta(); });
}

// The flag is set before the wake-up, so the thread sees it when it reads the byte. Pipe and
// connection are closed only after the join, because the thread uses both until it ends.
TastiRapidiX11::~TastiRapidiX11() {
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
    XCloseDisplay(display_);
}

// A key without an X code gives an empty result, not marked as in use.
RegistrazioneTasto TastiRapidiX11::registra(std::uint32_t id, std::uint32_t tasto,
                                            std::uint32_t modificatori) {
    const std::optional<std::uint32_t> codice = codiceX(tasto);
    if (!codice) return {};
    const Combinazione combinazione{id, static_cast<int>(*codice), mascheraX(modificatori)};
    const std::lock_guard blocco(mutex_);
    // The server does not refuse a client that grabs its own combination again, so duplicates must
    // be found here. Otherwise cancelling one would release the grab of the other.
    for (const auto& [riferimento, gia] : registrate_) {
        if (gia.codiceX == combinazione.codiceX && gia.modificatori == combinazione.modificatori)
            return {.giaInUso = true};
    }
    const bool accettata = afferra(combinazione);
    // Needed after a refusal too: the round trip in afferra may have queued events either way.
    sveglia();
    if (!accettata) {
        // Some lock variants may have been granted before another was refused.
        rilascia(combinazione);
        return {.giaInUso = true};
    }
    const RiferimentoTasto riferimento = prossimo_++;
    registrate_.emplace(riferimento, combinazione);
    return {.riferimento = riferimento};
}

void TastiRapidiX11::annulla(RiferimentoTasto riferimento) {
    const std::lock_guard blocco(mutex_);
    const auto trovata = registrate_.find(riferimento);
    if (trovata == registrate_.end()) return;
    rilascia(trovata->second);
    registrate_.erase(trovata);
    sveglia();
}

// The subscriber list is made on first use, when the main queue exists; until then the caller gets
// an empty subscription and a later call tries again.
Iscrizione TastiRapidiX11::suPressione(std::function<void(std::uint32_t id)> azione) {
    const std::lock_guard blocco(mutex_);
    if (!abbonati_) {
        Coda* principale = Contesto::principale();
        if (principale == nullptr) return {};
        abbonati_.emplace(*principale);
    }
    return abbonati_->aggiungi(
        [azione = std::move(azione)](const std::uint32_t& id) { azione(id); });
}

bool TastiRapidiX11::afferra(const Combinazione& combinazione) {
    const Window radice = DefaultRootWindow(display_);
    const std::vector<unsigned char> errori = erroriDi(display_, [&] {
        for (unsigned int variante : variantiDi(blocchi_)) {
            // Asynchronous modes keep keyboard and pointer running when the grab fires;
            // synchronous ones would freeze them until XAllowEvents.
            XGrabKey(display_, combinazione.codiceX, combinazione.modificatori | variante, radice,
                     False, GrabModeAsync, GrabModeAsync);
        }
    });
    return std::ranges::find(errori, BadAccess) == errori.end();
}

void TastiRapidiX11::rilascia(const Combinazione& combinazione) {
    const Window radice = DefaultRootWindow(display_);
    for (unsigned int variante : variantiDi(blocchi_)) {
        XUngrabKey(display_, combinazione.codiceX, combinazione.modificatori | variante, radice);
    }
    // Waits until the server has handled the ungrabs, so the combination is free on return.
    XSync(display_, False);
}

void TastiRapidiX11::sveglia() {
    const char byte = 0;
    // Only an interrupted write is repeated. A full pipe needs no further byte, since it already
    // wakes the thread.
    while (write(sveglia_[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

void TastiRapidiX11::consumaEventi() {
    std::vector<std::uint32_t> premuti;
    Abbonati<std::uint32_t>* abbonati = nullptr;
    {
        const std::lock_guard blocco(mutex_);
        while (XPending(display_) > 0) {
            XEvent evento;
            XNextEvent(display_, &evento);
            if (evento.type == KeyRelease) {
                if (premuto_ == static_cast<int>(evento.xkey.keycode)) premuto_.reset();
                continue;
            }
            if (evento.type != KeyPress) continue;
            const int codice = static_cast<int>(evento.xkey.keycode);
            // Two presses of code 38 without a release between them notify once; the release above
            // clears premuto_, so the next press counts again.
            if (std::exchange(premuto_, codice) == codice) continue;
            // Control with Num Lock on arrives as 0x14 and becomes 0x04, the form in which
            // registrations are stored.
            const unsigned int stato = evento.xkey.state & ~blocchi_;
            for (const auto& [riferimento, combinazione] : registrate_) {
                if (combinazione.codiceX == codice && combinazione.modificatori == stato)
                    premuti.push_back(combinazione.id);
            }
        }
        if (abbonati_) abbonati = &*abbonati_;
    }
    // Once made, the subscribers stay: notify outside the lock, which a callback run in line
    // may need to register again.
    if (abbonati == nullptr) return;
    for (std::uint32_t id : premuti) abbonati->notifica(id);
}

void TastiRapidiX11::ascolta() {
    pollfd attese[2] = {{ConnectionNumber(display_), POLLIN, 0}, {sveglia_[0], POLLIN, 0}};
    for (;;) {
        // Registrations on the main thread may have read events along with their replies.
        consumaEventi();
        if (poll(attese, 2, -1) < 0 && errno != EINTR) return;
        if (attese[1].revents != 0) {
            char scarto[64];
            // Emptying the pipe folds several wake-ups into one round; a byte left behind would
            // make poll return at once.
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
