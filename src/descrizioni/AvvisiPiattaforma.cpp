/*
 * Turns the errors and missing-feature reasons reported by the platform into one line of text in
 * the interface language. Each function is a switch over an errno value or an enum that hands a
 * whole sentence to L, with device names, manager names and details filling the %@ places in
 * argument order. Nothing is stored and the platform is not asked here: the caller brings the
 * reason. Where a switch has no default, a value outside its cases gives an empty string.
 */
#include "descrizioni/AvvisiPiattaforma.h"

#include <cerrno>
#include <cstring>

#include "base/L.h"

namespace velarco {

std::string rigaProblemaAccesso(const ProblemaAccesso& problema) {
    switch (problema.errore) {
        // Both refusals share one answer, because group membership or a udev rule settles either
        // of them.
        case EACCES:
        case EPERM:
            return L("%@: accesso negato. Aggiungi il tuo utente al gruppo i2c, o installa la "
                     "regola udev di Velarco",
                     problema.dispositivo);
        // The device node exists only once i2c-dev is loaded, hence advice about the module and
        // not about permissions.
        case ENOENT:
            return L("%@ manca: carica il modulo i2c-dev (sudo modprobe i2c-dev)",
                     problema.dispositivo);
        case EBUSY:
            // `forzato` counts for EBUSY alone: the bus is in use either way, and the flag only
            // decides whether the line adds that it is used all the same.
            if (problema.forzato) {
                return L("%@ è tenuto da un driver del sistema: Velarco lo usa lo stesso",
                         problema.dispositivo);
            }
            return L("%@ è occupato da un driver del sistema", problema.dispositivo);
        default:
            // Other errno values, EIO for one, show the C library's own text after the device
            // name.
            return L("%@ non si apre: %@", problema.dispositivo, std::strerror(problema.errore));
    }
}

std::string rigaDisplayFissi(MotivoDisplayFissi motivo) {
    switch (motivo) {
        case MotivoDisplayFissi::sessioneWayland:
            return L("Rotazione e disposizione degli schermi non disponibili in questa sessione "
                     "(Wayland)");
        case MotivoDisplayFissi::senzaServer:
            return L("Rotazione e disposizione degli schermi non disponibili: nessun server X "
                     "con RandR");
    }
    return {};
}

std::string rigaScorciatoieAssenti(MotivoDesktopAssente motivo) {
    // The four functions over MotivoDesktopAssente handle the same three reasons, so a new reason
    // needs a sentence in each of them.
    switch (motivo) {
        case MotivoDesktopAssente::sessioneWayland:
            return L("Scorciatoie globali non disponibili in questa sessione (Wayland)");
        case MotivoDesktopAssente::senzaServer:
            return L("Scorciatoie globali non disponibili: nessun server X");
        case MotivoDesktopAssente::senzaWindowManager:
            return L("Scorciatoie globali non disponibili: nessun window manager");
    }
    return {};
}

std::string rigaPrimoPianoAssente(MotivoDesktopAssente motivo) {
    switch (motivo) {
        case MotivoDesktopAssente::sessioneWayland:
            return L("Modalità per app non disponibili in questa sessione (Wayland)");
        case MotivoDesktopAssente::senzaServer:
            return L("Modalità per app non disponibili: nessun server X");
        case MotivoDesktopAssente::senzaWindowManager:
            return L("Modalità per app non disponibili: nessun window manager");
    }
    return {};
}

std::string rigaFinestreAssenti(MotivoDesktopAssente motivo) {
    switch (motivo) {
        case MotivoDesktopAssente::sessioneWayland:
            return L("Disposizione delle finestre non disponibile in questa sessione (Wayland)");
        case MotivoDesktopAssente::senzaServer:
            return L("Disposizione delle finestre non disponibile: nessun server X");
        case MotivoDesktopAssente::senzaWindowManager:
            return L("Disposizione delle finestre non disponibile: nessun window manager");
    }
    return {};
}

std::string rigaClicAssenti(MotivoDesktopAssente motivo) {
    switch (motivo) {
        case MotivoDesktopAssente::sessioneWayland:
            return L("Il clic nel proiettore non è disponibile in questa sessione (Wayland)");
        case MotivoDesktopAssente::senzaServer:
            return L("Il clic nel proiettore non è disponibile: nessun server X");
        case MotivoDesktopAssente::senzaWindowManager:
            return L("Il clic nel proiettore non è disponibile: nessun window manager");
    }
    return {};
}

std::string rigaProblemaColore(const ProblemaColore& problema) {
    // The first two kinds name only the manager; the last two also append `dettaglio`, which tells
    // one refusal from another.
    switch (problema.tipo) {
        case ProblemaColore::Tipo::nonInEsecuzione:
            return L("%@ non è in esecuzione", problema.gestore);
        case ProblemaColore::Tipo::displaySconosciuto:
            return L("%@ non conosce questo schermo", problema.gestore);
        case ProblemaColore::Tipo::profiloRifiutato:
            return L("%@ ha rifiutato il profilo colore: %@", problema.gestore, problema.dettaglio);
        case ProblemaColore::Tipo::risposta:
            return L("%@ non ha assegnato il profilo colore: %@", problema.gestore,
                     problema.dettaglio);
    }
    return {};
}

}  // namespace velarco
