#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velarco {

// One of a desktop's shortcuts: the key as an Apple virtual key code, the modifiers in the
// event-flag layout (Shift 0x20000, Control 0x40000, Option/Alt 0x80000, Command/Super
// 0x100000), and the name the user knows it by, ready to show.
struct AbbreviazioneDesktop {
    std::uint32_t tasto = 0;
    std::uint64_t modificatori = 0;
    std::string nome;

    bool operator==(const AbbreviazioneDesktop&) const = default;
};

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

    // On a system that is not the Mac: every shortcut its desktop holds now, the user's own
    // settings and its everyday built-in ones, in the interface language, first match wins.
    // When given, it is the whole answer and leggi() is not asked. None on the Mac.
    virtual std::optional<std::vector<AbbreviazioneDesktop>> delDesktop() { return std::nullopt; }
};

}  // namespace velarco
