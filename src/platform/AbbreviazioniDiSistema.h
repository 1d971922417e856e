#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace velarco {

// The user's settings of the system's own keyboard shortcuts (screenshots, Spotlight, Mission
// Control, ...), for telling the user a combination is already the system's.
class AbbreviazioniDiSistema {
  public:
    virtual ~AbbreviazioniDiSistema() = default;

    // The settings as stored, nothing validated: an object whose keys are decimal shortcut
    // identifiers ("64" is Spotlight) and whose values are objects with an optional boolean
    // "enabled" and "value" → "parameters", an array of the character code, the virtual key
    // code and the modifier flags in the event-flag layout (see Eventi). Entries keep their
    // stored order; malformed ones come through as they are. None when the settings cannot be
    // read at all.
    virtual std::optional<nlohmann::ordered_json> leggi() = 0;
};

}  // namespace velarco
