#pragma once

#include <mutex>

#include "base/Orologio.h"

namespace velarco {

class Mondo;
class Impostazioni;
class AvvioAlLogin;

// The rotation preferences: automatic rotation on or off, how often the monitor is polled,
// and whether the application opens at login. One instance per world, created on first use.
// Read by the polling thread, written from the main thread: safe from any thread.
class Prefs {
  public:
    static constexpr double intervalPredefinito = 0.25;  // seconds

    explicit Prefs(Mondo& mondo);
    static Prefs& shared();

    // Automatic rotation; stored under "enabled" at once.
    bool enabled() const;
    void setEnabled(bool valore);

    // Seconds between polling rounds; stored under "interval" at once.
    double interval() const;
    void setInterval(double valore);

    // Registered as a login item. Changing it registers or unregisters the application; a
    // failure is logged as "Login item: " + the system's reason, and the new value is kept.
    bool launchAtLogin() const;
    void setLaunchAtLogin(bool valore);

    // The picture rotation, in degrees, for an orientation-sensor value: 2 → 90, 3 → 180,
    // 4 → 270, anything else 0.
    static int degrees(int sensor);

    // The pause after a polling round: the interval, never under 0.1 s.
    Durata attesa() const;

  private:
    Impostazioni& d_;
    AvvioAlLogin& login_;
    mutable std::mutex l_;
    bool enabled_;
    double interval_;
    bool launchAtLogin_;
};

}  // namespace velarco
