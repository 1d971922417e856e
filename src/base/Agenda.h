#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/Orologio.h"

namespace velarco {

// The actions a clock has been asked to run, in due order (ties in scheduling order). Not
// thread-safe: each clock guards its agenda with its own lock and runs the actions outside it.
class Agenda {
  public:
    struct Voce {
        Durata quando;
        std::function<void()> azione;
    };

    Orologio::IdProgrammato aggiungi(Durata quando, std::function<void()> azione);
    void togli(Orologio::IdProgrammato id);

    // Due time of the earliest action, none when the agenda is empty.
    std::optional<Durata> prossimo() const;

    // Removes and gives the earliest action due at or before `limite`.
    std::optional<Voce> estraiEntro(Durata limite);

    std::size_t size() const { return voci_.size(); }

  private:
    using Chiave = std::pair<Durata, Orologio::IdProgrammato>;

    // Ids only grow, so ordering by (due time, id) keeps ties in scheduling order.
    Orologio::IdProgrammato ultimoId_ = 0;
    std::map<Chiave, std::function<void()>> voci_;
    std::unordered_map<Orologio::IdProgrammato, Durata> quandoPerId_;
};

}  // namespace velarco
