#include "platform/x11/AreaDiLavoroXRandR.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "base/Contesto.h"

namespace velarco {

AreaDiLavoroXRandR::AreaDiLavoroXRandR(std::unique_ptr<AreaDiLavoro> base,
                                       std::unique_ptr<ChiamateXRandR> eventi)
    : AreaDiLavoroInoltrata(std::move(base)), eventi_(std::move(eventi)) {
    if (eventi_ && eventi_->descrittore() >= 0 && pipe(fermo_) == 0) {
        eventi_->selezionaEventi();
        filo_ = std::thread([this] { ascolta(); });
    }
}

AreaDiLavoroXRandR::~AreaDiLavoroXRandR() {
    if (filo_.joinable()) {
        const char byte = 0;
        while (write(fermo_[1], &byte, 1) < 0 && errno == EINTR) {
        }
        filo_.join();
    }
    for (int fd : fermo_) {
        if (fd >= 0) close(fd);
    }
}

Iscrizione AreaDiLavoroXRandR::suSchermiCambiati(std::function<void()> azione) {
    const std::lock_guard blocco(mutex_);
    if (!abbonati_) {
        Coda* principale = Contesto::principale();
        if (principale == nullptr) return {};
        abbonati_.emplace(*principale);
    }
    return abbonati_->aggiungi([azione = std::move(azione)] { azione(); });
}

void AreaDiLavoroXRandR::ascolta() {
    pollfd attese[2] = {{eventi_->descrittore(), POLLIN, 0}, {fermo_[0], POLLIN, 0}};
    for (;;) {
        // Xlib may already hold events read with an earlier reply.
        const bool cambiato = eventi_->consumaEventi();
        if (cambiato) {
            // Once made, the subscribers stay: notify outside the lock, which a callback run
            // in line may need to register again.
            Abbonati<>* abbonati = nullptr;
            {
                const std::lock_guard blocco(mutex_);
                if (abbonati_) abbonati = &*abbonati_;
            }
            if (abbonati != nullptr) abbonati->notifica();
        }
        if (poll(attese, 2, -1) < 0 && errno != EINTR) return;
        if (attese[1].revents != 0) return;
        // The server went away: nothing more will come.
        if ((attese[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return;
    }
}

}  // namespace velarco
