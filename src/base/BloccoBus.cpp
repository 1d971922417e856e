/*
 * Turns the state of a lock on bus.lock into either an owned lock, held until the caller destroys
 * the returned object, or a reason to show the user.
 */
#include "base/BloccoBus.h"

#include "base/L.h"

namespace velarco {

namespace BloccoBus {

std::unique_ptr<BloccoEsclusivo> prendi(const CartellaRuntime& cartella, std::string& motivo) {
    auto blocco = std::make_unique<BloccoEsclusivo>(cartella.percorso() / "bus.lock");
    // `motivo` is written only on the failing paths, where `blocco` is destroyed on return.
    switch (blocco->stato()) {
        case BloccoEsclusivo::Stato::preso:
            return blocco;
        case BloccoEsclusivo::Stato::occupato:
            motivo = L("Il monitor è già usato da Velarco aperta: chiudila, o usa il suo menu");
            return nullptr;
        case BloccoEsclusivo::Stato::errore:
            motivo = blocco->errore();
            return nullptr;
    }
    return nullptr;
}

}  // namespace BloccoBus

}  // namespace velarco
