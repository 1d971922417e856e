/*
 * Watches a Wayland compositor for output changes and turns them into callbacks. The constructor
 * connects and reads the initial state, then starts a thread on ascolta; from then on that thread
 * alone dispatches events. The listeners keep the list of outputs and raise the connection's
 * cambiato flag, which ascolta lowers as it calls notifica. The destructor wakes the thread
 * through a pipe and joins it before the connection is torn down.
 */
#include "platform/wayland/AreaDiLavoroWayland.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/Contesto.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace velarco {

// Owns the connection and the proxies made on it. The constructor uses it first and the thread
// afterwards, never both at once, so it carries no lock.
struct AreaDiLavoroWayland::Connessione {
    struct Uscita {
        std::uint32_t nome = 0;  // the registry's name for the global
        wl_output* output = nullptr;
        zxdg_output_v1* xdg = nullptr;
    };

    wl_display* display = nullptr;
    wl_registry* registro = nullptr;
    zxdg_output_manager_v1* gestore = nullptr;
    std::vector<Uscita> uscite;
    bool cambiato = false;

    // Proxies go before the display, because wl_display_disconnect frees the connection their
    // destroy requests are sent on.
    ~Connessione() {
        for (const Uscita& u : uscite) distruggi(u);
        if (gestore != nullptr) zxdg_output_manager_v1_destroy(gestore);
        if (registro != nullptr) wl_registry_destroy(registro);
        if (display != nullptr) wl_display_disconnect(display);
    }

    static void distruggi(const Uscita& u) {
        if (u.xdg != nullptr) zxdg_output_v1_destroy(u.xdg);
        wl_output_release(u.output);
    }

    void seguiPosto(Uscita& u);
};

namespace {

using Connessione = AreaDiLavoroWayland::Connessione;

void segna(void* dati) {
    static_cast<Connessione*>(dati)->cambiato = true;
}

// Whatever an output says, its description changed; what changed is read from the display
// services.
const wl_output_listener ascoltaOutput{
    .geometry = [](void* d, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                   const char*, int32_t) { segna(d); },
    .mode = [](void* d, wl_output*, uint32_t, int32_t, int32_t, int32_t) { segna(d); },
    .done = [](void* d, wl_output*) { segna(d); },
    .scale = [](void* d, wl_output*, int32_t) { segna(d); },
    .name = [](void* d, wl_output*, const char*) { segna(d); },
    .description = [](void* d, wl_output*, const char*) { segna(d); },
};

const zxdg_output_v1_listener ascoltaXdg{
    .logical_position = [](void* d, zxdg_output_v1*, int32_t, int32_t) { segna(d); },
    .logical_size = [](void* d, zxdg_output_v1*, int32_t, int32_t) { segna(d); },
    .done = [](void* d, zxdg_output_v1*) { segna(d); },
    .name = [](void* d, zxdg_output_v1*, const char*) { segna(d); },
    .description = [](void* d, zxdg_output_v1*, const char*) { segna(d); },
};

void globale(void* dati, wl_registry* registro, uint32_t nome, const char* interfaccia,
             uint32_t versione) {
    auto* c = static_cast<Connessione*>(dati);
    // An output offered below version 3 is left out altogether: distruggi could not release it.
    if (std::strcmp(interfaccia, wl_output_interface.name) == 0 && versione >= 3) {
        // Version 3 brings release; later ones add nothing a change needs.
        auto* output =
            static_cast<wl_output*>(wl_registry_bind(registro, nome, &wl_output_interface, 3));
        wl_output_add_listener(output, &ascoltaOutput, c);
        c->uscite.push_back({nome, output, nullptr});
        c->seguiPosto(c->uscite.back());
        c->cambiato = true;
    } else if (std::strcmp(interfaccia, zxdg_output_manager_v1_interface.name) == 0 &&
               c->gestore == nullptr) {
        // Binding above the announced version is a protocol error, hence the minimum: an offered
        // version 2 binds 2, an offered 4 binds 3.
        c->gestore = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            registro, nome, &zxdg_output_manager_v1_interface, std::min(versione, 3u)));
        // Outputs announced before the manager get their xdg_output here, later ones in the branch
        // above.
        for (Connessione::Uscita& u : c->uscite) c->seguiPosto(u);
    }
}

void globaleRimosso(void* dati, wl_registry*, uint32_t nome) {
    auto* c = static_cast<Connessione*>(dati);
    const auto it = std::find_if(c->uscite.begin(), c->uscite.end(),
                                 [nome](const Connessione::Uscita& u) { return u.nome == nome; });
    // The registry reports removals for globals of every kind, so a name matching no output is
    // ignored.
    if (it == c->uscite.end()) return;
    Connessione::distruggi(*it);
    c->uscite.erase(it);
    c->cambiato = true;
}

const wl_registry_listener ascoltaRegistro{.global = globale, .global_remove = globaleRimosso};

}  // namespace

void AreaDiLavoroWayland::Connessione::seguiPosto(Uscita& u) {
    // Without the manager the output waits for the call made when it is bound; one that already
    // has an xdg_output keeps it.
    if (gestore == nullptr || u.xdg != nullptr) return;
    u.xdg = zxdg_output_manager_v1_get_xdg_output(gestore, u.output);
    zxdg_output_v1_add_listener(u.xdg, &ascoltaXdg, this);
}

AreaDiLavoroWayland::AreaDiLavoroWayland(std::unique_ptr<AreaDiLavoro> base,
                                         const std::string& display)
    : AreaDiLavoroInoltrata(std::move(base)), connessione_(std::make_unique<Connessione>()) {
    connessione_->display = wl_display_connect(display.c_str());
    // With no compositor to reach, the object still forwards to base, but no thread runs to call
    // subscribers.
    if (connessione_->display == nullptr) return;
    connessione_->registro = wl_display_get_registry(connessione_->display);
    wl_registry_add_listener(connessione_->registro, &ascoltaRegistro, connessione_.get());
    // The globals, then what each output says at first: the state to compare with, no change.
    if (wl_display_roundtrip(connessione_->display) < 0 ||
        wl_display_roundtrip(connessione_->display) < 0)
        return;
    connessione_->cambiato = false;
    if (pipe(fermo_) == 0) filo_ = std::thread([this] { ascolta(); });
}

AreaDiLavoroWayland::~AreaDiLavoroWayland() {
    if (filo_.joinable()) {
        const char byte = 0;
        // A signal may interrupt the write before the byte is in the pipe; giving up then would
        // leave join waiting for ever.
        while (write(fermo_[1], &byte, 1) < 0 && errno == EINTR) {
        }
        filo_.join();
    }
    for (int fd : fermo_) {
        if (fd >= 0) close(fd);
    }
}

Iscrizione AreaDiLavoroWayland::suSchermiCambiati(std::function<void()> azione) {
    const std::lock_guard blocco(mutex_);
    if (!abbonati_) {
        Coda* principale = Contesto::principale();
        // An empty Iscrizione means nothing was subscribed; since abbonati_ is still unset, a
        // later call tries again.
        if (principale == nullptr) return {};
        abbonati_.emplace(*principale);
    }
    return abbonati_->aggiungi([azione = std::move(azione)] { azione(); });
}

void AreaDiLavoroWayland::notifica() {
    // Once made, the subscribers stay: notify outside the lock, which a callback run in line
    // may need to register again.
    Abbonati<>* abbonati = nullptr;
    {
        const std::lock_guard blocco(mutex_);
        if (abbonati_) abbonati = &*abbonati_;
    }
    if (abbonati != nullptr) abbonati->notifica();
}

void AreaDiLavoroWayland::ascolta() {
    wl_display* display = connessione_->display;
    pollfd attese[2] = {{wl_display_get_fd(display), POLLIN, 0}, {fermo_[0], POLLIN, 0}};
    for (;;) {
        // A nonzero result means events are already queued; they must be dispatched first, or poll
        // could sleep on events already received.
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                notifica();
                return;
            }
        }
        // Sends what the listeners requested, such as the xdg_output of a new output; the
        // compositor cannot answer what it has not received.
        wl_display_flush(display);
        if (poll(attese, 2, -1) < 0 && errno != EINTR) {
            wl_display_cancel_read(display);
            return;
        }
        // The stop byte wins over pending events, so destruction brings no last callback. A
        // successful prepare_read must be paired with a read or a cancel, hence the cancel before
        // leaving.
        if (attese[1].revents != 0) {
            wl_display_cancel_read(display);
            return;
        }
        const bool caduto = (attese[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (caduto || (attese[0].revents & POLLIN) == 0) {
            wl_display_cancel_read(display);
        } else if (wl_display_read_events(display) < 0 ||
                   wl_display_dispatch_pending(display) < 0) {
            notifica();
            return;
        }
        if (caduto) {
            // The compositor went away: its displays with it, and nothing more will come.
            notifica();
            return;
        }
        // If an output's geometry, mode and done are read together, each raises the flag but
        // notifica runs once.
        if (std::exchange(connessione_->cambiato, false)) notifica();
    }
}

}  // namespace velarco
