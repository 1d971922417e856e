/*
 * Answers questions about other applications' windows, and moves or resizes them, out of the state
 * held by the simulated computer. Nothing is kept here: each call looks the window up again by
 * process and window id, so a reference to a window or application that has gone simply finds
 * nothing. Both lookups pass through the permission check, so without the permission the reads
 * give no value and the writes give false.
 */
#include "platform/sim/AccessibilitaSimulata.h"

namespace velarco {

namespace {

using Stato = ComputerSimulato::Stato;

// The application, when this application may ask it about its windows; for a Stato or a
// const Stato alike.
template <class S>
auto appAccessibile(S& s, Pid pid) -> decltype(&s.app.front()) {
    // The permission comes before the search, so a refusal looks the same to callers as an unknown
    // or inaccessible application.
    if (!s.accessibilitaConcessa) return nullptr;
    for (auto& a : s.app) {
        if (a.info.pid == pid && a.accessibile) return &a;
    }
    return nullptr;
}

// The id is searched only among the windows of the process in the reference, so both must match.
template <class S>
auto finestra(S& s, const RiferimentoFinestra& rif) -> decltype(&s.app.front().finestre.front()) {
    if (auto* app = appAccessibile(s, rif.pid)) {
        for (auto& f : app->finestre) {
            if (f.id == rif.id) return &f;
        }
    }
    return nullptr;
}

}  // namespace

// Only a request made while the permission is missing is counted. With concediSuRichiesta set, a
// first autorizzato(true) returns false, the second returns true, and richiestePermesso has gone
// up by one.
bool AccessibilitaSimulata::autorizzato(bool chiedi) {
    return computer_->modifica([chiedi](Stato& s) {
        if (s.accessibilitaConcessa) return true;
        if (chiedi) {
            ++s.richiestePermesso;
            // The user answers the system's request later: this call still finds no permission.
            s.accessibilitaConcessa = s.concediSuRichiesta;
        }
        return false;
    });
}

// No value means the application could not be asked; an empty list means it was asked and has no
// windows.
std::optional<std::vector<RiferimentoFinestra>> AccessibilitaSimulata::finestre(Pid pid) {
    return computer_->leggi(
        [pid](const Stato& s) -> std::optional<std::vector<RiferimentoFinestra>> {
            const auto* app = appAccessibile(s, pid);
            if (app == nullptr) return std::nullopt;
            std::vector<RiferimentoFinestra> elenco;
            for (const auto& f : app->finestre) elenco.push_back({pid, f.id});
            return elenco;
        });
}

// The first window that is not minimised counts as the active one, which works because
// aggiungiFinestra puts new windows at the head of the list.
std::optional<RiferimentoFinestra> AccessibilitaSimulata::finestraAttiva(Pid pid) {
    return computer_->leggi([pid](const Stato& s) -> std::optional<RiferimentoFinestra> {
        const auto* app = appAccessibile(s, pid);
        if (app == nullptr) return std::nullopt;
        for (const auto& f : app->finestre) {
            if (!f.ridotta) return RiferimentoFinestra{pid, f.id};
        }
        return std::nullopt;
    });
}

// No value can mean either a window that was not found or one without a title.
std::optional<std::string> AccessibilitaSimulata::titolo(const RiferimentoFinestra& rif) {
    return computer_->leggi([&](const Stato& s) -> std::optional<std::string> {
        const auto* f = finestra(s, rif);
        return f ? f->titolo : std::nullopt;
    });
}

std::optional<Punto> AccessibilitaSimulata::posizione(const RiferimentoFinestra& rif) {
    return computer_->leggi([&](const Stato& s) -> std::optional<Punto> {
        const auto* f = finestra(s, rif);
        if (f == nullptr) return std::nullopt;
        return f->posizione;
    });
}

std::optional<Dimensione> AccessibilitaSimulata::dimensione(const RiferimentoFinestra& rif) {
    return computer_->leggi([&](const Stato& s) -> std::optional<Dimensione> {
        const auto* f = finestra(s, rif);
        if (f == nullptr) return std::nullopt;
        return f->dimensione;
    });
}

std::optional<bool> AccessibilitaSimulata::ridotta(const RiferimentoFinestra& rif) {
    return computer_->leggi([&](const Stato& s) -> std::optional<bool> {
        const auto* f = finestra(s, rif);
        if (f == nullptr) return std::nullopt;
        return f->ridotta;
    });
}

// The result tells whether the window was found; the position is stored as given, with no check
// against the displays.
bool AccessibilitaSimulata::impostaPosizione(const RiferimentoFinestra& rif, Punto posizione) {
    return computer_->modifica([&](Stato& s) {
        auto* f = finestra(s, rif);
        if (f != nullptr) f->posizione = posizione;
        return f != nullptr;
    });
}

bool AccessibilitaSimulata::impostaDimensione(const RiferimentoFinestra& rif,
                                              Dimensione dimensione) {
    return computer_->modifica([&](Stato& s) {
        auto* f = finestra(s, rif);
        if (f != nullptr) f->dimensione = dimensione;
        return f != nullptr;
    });
}

}  // namespace velarco
