#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Orologio.h"

namespace velarco {

class LettoreJson;
class MondoScenario;
struct Scenario;

// One moment of a scenario's timeline: something the user, the hardware or the desktop does
// at a virtual time ("t", seconds from the start), or a checkpoint. The event is checked
// when the scenario is read and acts on the world when its time comes.
struct EventoScenario {
    Durata quando{0};
    // Its name as written: "sensore", "tastoIngresso", "checkpoint", ...
    std::string evento;
    // Acts on the world. Short: it runs on the clock's own time, as hardware does, and only
    // changes the simulated machine or posts work to a queue.
    std::function<void(MondoScenario&)> esegui;

    // Every event name the timeline knows, in the documentation's order.
    static const std::vector<std::string>& nomi();

    // One timeline entry; throws LettoreJson::Errore for a wrong one. `scenario` is the
    // initial state read so far, against which the event is checked (an event for the
    // monitor needs a monitor).
    static EventoScenario leggi(const LettoreJson& voce, const Scenario& scenario);

    // Adds the timeline entries of `json` (an array written as in a scenario file) to
    // `scenario`, keeping the timeline in time order; false, with `scenario` unchanged, when
    // they are not valid entries for it.
    static bool aggiungi(Scenario& scenario, std::string_view json);
};

}  // namespace velarco
