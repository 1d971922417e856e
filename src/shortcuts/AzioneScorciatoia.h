#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "finestre/Finestre.h"

namespace velarco {

// An action a global shortcut can run. The cases' order is the hot-key identifier (0–18) and
// the order of every list; the case name is the identifier kept in storage. The registry hands
// a press to whoever started it, which runs the action. Wraps an enumeration so that the cases
// read `AzioneScorciatoia::pannello`, like Ctrl.
class AzioneScorciatoia {
  public:
    enum Caso : std::uint8_t {
        pannello,
        tuttoMac,
        tuttoPC,
        diviso,
        luminositaSu,
        luminositaGiu,
        modoNative,
        modoSRGB,
        modoAdobe,
        modoP3,
        copiaStudio,
        ruota0,
        ruota90,
        ruota270,
        zona1,
        zona2,
        zona3,
        zona4,
        principaleSuccessivo,
    };

    constexpr AzioneScorciatoia(Caso caso) : caso_(caso) {}
    constexpr operator Caso() const { return caso_; }

    static const std::array<AzioneScorciatoia, 19> allCases;

    // Its position in allCases, which is its hot-key identifier.
    constexpr std::uint32_t indice() const { return caso_; }
    // The action of a hot-key identifier; none above 18.
    static std::optional<AzioneScorciatoia> daIndice(std::uint32_t indice);

    // The case name ("luminositaSu"), and back.
    std::string_view id() const;
    static std::optional<AzioneScorciatoia> daId(std::string_view id);

    // In the interface language. A zone's title names the zone of the current layout.
    std::string titolo() const;
    std::string gruppo() const;
    // Whether the connected monitor and computer make it useful now: the editor lists only
    // these. An assigned action stays registered either way.
    bool disponibile() const;

    // The ProArt mode code a mode action selects (5 for modoSRGB); none for the others.
    std::optional<int> codiceModo() const;
    // The zone of the current layout a zone action moves the front window into; none for the
    // other actions, and when the layout is missing or has no such zone.
    const Finestre::Zona* zona() const;

  private:
    Caso caso_;
};

}  // namespace velarco
