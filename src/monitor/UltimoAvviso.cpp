/*
 * Keeps the latest callable and its clock reading under one mutex, judging expiry on read.
 */
#include "monitor/UltimoAvviso.h"

#include <utility>

#include "mondo/Mondo.h"

namespace velarco {

UltimoAvviso::UltimoAvviso(Mondo& mondo) : orologio_(mondo.orologio()) {}

UltimoAvviso& UltimoAvviso::shared() {
    return Mondo::corrente().sottosistema<UltimoAvviso>();
}

void UltimoAvviso::segnala(std::function<std::string()> riga) {
    std::lock_guard tenuto(l_);
    riga_ = std::move(riga);
    quando_ = orologio_.adesso();
}

std::optional<std::string> UltimoAvviso::riga() const {
    std::lock_guard tenuto(l_);
    if (!riga_ || orologio_.adesso() - quando_ >= durata) return std::nullopt;
    // Runs with `l_` held, so the callable must not call `segnala` or `riga` itself.
    return riga_();
}

}  // namespace velarco
