/*
 * Confirms a sensor reading against the previous round's before turning it into degrees.
 */
#include "app/DecisioneRotazione.h"

#include "app/Prefs.h"

namespace velarco {

std::optional<int> DecisioneRotazione::decidi(std::optional<int> lettura, bool enabled) {
    if (!lettura || !enabled) {
        azzera();
        return std::nullopt;
    }
    // Compared before previous_ is overwritten: enabled rounds reading 1, 3, 3 give none, none,
    // then degrees(3).
    const bool confermata = !reset_ && *lettura == previous_;
    previous_ = *lettura;
    reset_ = false;
    if (!confermata) return std::nullopt;
    return Prefs::degrees(*lettura);
}

void DecisioneRotazione::azzera() {
    previous_ = 0;
    reset_ = true;
}

}  // namespace velarco
