/*
 * Holds the rotation preferences in memory behind one mutex. The constructor loads them, getters
 * answer from memory, and setters change the field first, then pass the value on with the mutex
 * released. The enabled flag and the interval go to the settings store, while the login flag goes
 * to the login service. attesa() derives the bounded polling pause from the stored interval.
 */
#include "app/Prefs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/Impostazioni.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

constexpr double intervalloMinimo = 0.1;
// An interval beyond an hour is a typing slip, not a wish: it would stop polling for good.
constexpr double intervalloMassimo = 3600;

}  // namespace

Prefs::Prefs(Mondo& mondo) : d_(mondo.impostazioni()), login_(*mondo.piattaforma().avvioAlLogin) {
    // Defaults are registered before the first read; value_or covers a lookup that still yields
    // nothing.
    d_.registraPredefiniti({{"enabled", true}, {"interval", intervalPredefinito}});
    enabled_ = d_.booleano("enabled").value_or(true);
    interval_ = d_.decimale("interval").value_or(intervalPredefinito);
    launchAtLogin_ = login_.registrato();
}

Prefs& Prefs::shared() {
    return Mondo::corrente().sottosistema<Prefs>();
}

bool Prefs::enabled() const {
    std::lock_guard tenuto(l_);
    return enabled_;
}

void Prefs::setEnabled(bool valore) {
    {
        std::lock_guard tenuto(l_);
        enabled_ = valore;
    }
    d_.imposta("enabled", valore);
}

double Prefs::interval() const {
    std::lock_guard tenuto(l_);
    return interval_;
}

void Prefs::setInterval(double valore) {
    {
        std::lock_guard tenuto(l_);
        interval_ = valore;
    }
    d_.imposta("interval", valore);
}

bool Prefs::launchAtLogin() const {
    std::lock_guard tenuto(l_);
    return launchAtLogin_;
}

void Prefs::setLaunchAtLogin(bool valore) {
    {
        std::lock_guard tenuto(l_);
        launchAtLogin_ = valore;
    }
    // Compares with the system's registration, not the old field, so a call that finds them
    // already in agreement registers nothing.
    if (valore == login_.registrato()) return;
    if (const std::optional<std::string> errore = login_.imposta(valore)) {
        std::fprintf(stderr, "Login item: %s\n", errore->c_str());
    }
}

int Prefs::degrees(int sensor) {
    switch (sensor) {
        case 2:
            return 90;
        case 3:
            return 180;
        case 4:
            return 270;
        default:
            return 0;
    }
}

Durata Prefs::attesa() const {
    // interval() takes the mutex itself; holding it here too would deadlock, since std::mutex is
    // not recursive.
    double secondi = interval();
    // A stored value that is not a number polls at the default pace.
    if (std::isnan(secondi)) secondi = intervalPredefinito;
    // NaN had to go first because clamp compares, and comparisons with NaN are false. So 0 becomes
    // 0.1 and 7200 becomes 3600.
    secondi = std::clamp(secondi, intervalloMinimo, intervalloMassimo);
    return std::chrono::duration_cast<Durata>(std::chrono::duration<double>(secondi));
}

}  // namespace velarco
