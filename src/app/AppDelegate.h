#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/DecisioneRotazione.h"
#include "base/Orologio.h"
#include "platform/IdentitaDisplay.h"
#include "platform/Iscrizione.h"

namespace velarco {

class FinestreApp;
class Mondo;

// The application's spine: what starts at launch, the polling thread that reads the monitor
// for the whole life of the process, the requests the desktop sends (reopen, URLs) and the
// windows opened on request, which the user-interface shell draws. One per world.
class AppDelegate {
  public:
    // Starts `corpo` on a thread of its own; it never returns.
    using AvviaFilo = std::function<void(std::function<void()> corpo)>;
    // A dedicated thread, detached: it ends with the process.
    static void filoDedicato(std::function<void()> corpo);

    explicit AppDelegate(Mondo& mondo);
    static AppDelegate& shared();

    // The start-up sequence, on the main queue. `argomenti` are the command line's arguments
    // after the program name; the polling thread is started with `avviaFilo`.
    void applicationDidFinishLaunching(FinestreApp& finestre,
                                       const std::vector<std::string>& argomenti,
                                       const AvviaFilo& avviaFilo = filoDedicato);
    // The user launched the application again: the control panel comes to the front. Always
    // false (nothing else is to be opened).
    bool applicationShouldHandleReopen();
    // URLs handed to the application, in order; only the "velarco" scheme is acted on.
    void applicationOpen(const std::vector<std::string>& urls);

    void showPrefs();
    void showPannello();
    // The white-matching tool (the menu, the panel, "--apri-menu").
    void apriAbbina();
    void openDisplaySettings();
    void updateIcon();

    // The monitor the user chose to drive (menu, panel): driven at once, each of its controls
    // read in the background, and remembered.
    void scegliMonitor(const IdentitaDisplay& edid);

    // A rotation the user chose (menu, panel, shortcut): automatic rotation goes off, so the
    // sensor does not turn the picture back, and the rotation runs in the background.
    void ruotaManuale(int gradi);

    // The polling thread's life: one round after the other.
    [[noreturn]] void loop();
    // One polling round; gives how long to wait before the next. After start-up the first
    // round the monitor may be talked to reads every control once, as soon as no capability
    // read is under way.
    Durata giro();

    // What the polling thread last saw, for the menu. Any thread.
    std::optional<int> lastSensor() const;  // the last valid sensor reading (1...4)
    bool connected() const;                 // the ASUS monitor's display is known

  private:
    void polling();
    // `connected` from the identification, between rounds too.
    void notaCollegato();

    Mondo& mondo_;
    FinestreApp* finestre_ = nullptr;  // the shell, from start-up on; main queue only

    mutable std::mutex state_;
    std::optional<int> lastSensor_;  // guarded by `state_`
    bool connected_ = false;         // guarded by `state_`

    DecisioneRotazione decisione_;       // polling thread only
    bool primoPassaggioDovuto_ = false;  // set at start-up, then polling thread only
    std::uint64_t giriCollegati_ = 0;    // polling thread only
    Iscrizione schermiCambiati_;
    Iscrizione url_;
    Iscrizione appTerminata_;
};

}  // namespace velarco
