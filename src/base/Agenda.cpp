/*
 * Keeps pending actions in a map ordered by due time and id, with a second map from id to due time
 * so that an id alone is enough to rebuild the key for removal.
 */
#include "base/Agenda.h"

namespace velarco {

Orologio::IdProgrammato Agenda::aggiungi(Durata quando, std::function<void()> azione) {
    const Orologio::IdProgrammato id = ++ultimoId_;
    voci_.emplace(Chiave{quando, id}, std::move(azione));
    quandoPerId_.emplace(id, quando);
    return id;
}

void Agenda::togli(Orologio::IdProgrammato id) {
    const auto trovato = quandoPerId_.find(id);
    // An id already extracted or removed is no longer here, so cancelling late or twice does
    // nothing.
    if (trovato == quandoPerId_.end()) return;
    voci_.erase(Chiave{trovato->second, id});
    quandoPerId_.erase(trovato);
}

std::optional<Durata> Agenda::prossimo() const {
    if (voci_.empty()) return std::nullopt;
    return voci_.begin()->first.first;
}

std::optional<Agenda::Voce> Agenda::estraiEntro(Durata limite) {
    if (voci_.empty() || voci_.begin()->first.first > limite) return std::nullopt;
    // Taking the whole node out lets the action be moved rather than copied.
    auto nodo = voci_.extract(voci_.begin());
    quandoPerId_.erase(nodo.key().second);
    return Voce{nodo.key().first, std::move(nodo.mapped())};
}

}  // namespace velarco
