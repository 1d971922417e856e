#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AreaDiLavoro.h"
#include "platform/Display.h"

namespace velarco {

// The Mac's displays and windows around a switch of the monitor. For "pc" the monitor leaves
// the desktop: the arrangement of the displays and of the windows on the monitor is saved,
// then the monitor mirrors the Mac's other display, so the desktop gathers everything there.
// For any other mode the mirroring ends, the displays go back where they were and, 2 s later,
// so do the saved windows. Nothing happens while a display calibration application runs, and
// mirroring stops for a minute after three mirrorings in 20 s.
namespace Disposizione {

// One window that was on the monitor.
struct Finestra {
    Pid pid = 0;
    std::int64_t indice = 0;  // its position in its application's window list when saved
    std::string titolo{};     // empty when it had none
    double x = 0;             // position (top-left origin) and size, in points
    double y = 0;
    double w = 0;
    double h = 0;
    bool operator==(const Finestra&) const = default;
};

// What the switch to "pc" saved.
struct Salvata {
    // Each active display, its identifier in decimal → [x, y] of its origin (global
    // coordinates, top-left origin). Read back leniently: an entry that is not a display
    // identifier with exactly two numbers is skipped when restoring.
    std::map<std::string, std::vector<double>> origini{};
    std::vector<Finestra> finestre{};
    bool operator==(const Salvata&) const = default;
};

// The user default holding the saved arrangement as JSON text, and where a stored value that
// does not decode is kept before the next save replaces it.
inline constexpr std::string_view chiave = "disposizioneSalvata";
inline constexpr std::string_view chiaveIlleggibile = "disposizioneSalvata.illeggibile";

// Arranges for screen mode `modo`: "pc" takes the monitor off the desktop, any other word
// gives it back. The work runs on the main queue, and the call returns once it has run there
// (Coda::eseguiEAttendi): from another thread (the switching queue, the polling thread) it
// waits for the main queue; on the main queue itself it runs at once. On a test world's manual
// main queue the work runs on the caller's thread (see CodaManuale).
void adatta(const std::string& modo);

// The Mac's other display: among the online displays (at most 16), not the monitor, not
// mirroring another, active, the widest (the first of equal widths). None without the
// monitor's display or without such a display. Any thread.
std::optional<IdDisplay> altroSchermo();

// The Mac drives two displays: altroSchermo() exists, or the monitor mirrors another display
// now. Any thread.
bool dueSchermi();

// A display calibration application: bundle identifier "com.apple.displaycalibrator", or a
// bundle named "Pro Display Calibrator.app" or "Display Calibrator.app"; on Linux DisplayCAL
// and its tools, ArgyllCMS's dispcal and dispread, or GNOME's gcm-calibrate, known by the
// process or executable name or the desktop entry.
bool eCalibratore(const AppInEsecuzione& app);

// How the connection logic is asked to realign its record, which rearranges for the current
// mode; the guard asks 61 s after it suspended mirroring. Installed by the switching code at
// start-up; empty (the default) asks nobody.
void impostaAllineamento(std::function<void()> richiediAllineamento);

// The arrangement as stored (JSON text), and back. Encoding fails on a number that is not
// finite (JSON has none). Decoding needs every key with its type; anything else (not JSON,
// wrong types, numbers out of range) gives none.
std::optional<std::string> codifica(const Salvata& salvata);
std::optional<Salvata> decodifica(std::string_view testo);

// The stored arrangement (text, or bytes, holding the JSON); none when absent or when it does
// not decode.
std::optional<Salvata> salvata();

// For reports: the stored arrangement (null when none, "illeggibile" when it does not
// decode), the recent mirrorings' count and, while suspended, until when (virtual ms).
nlohmann::ordered_json descrivi();

}  // namespace Disposizione

}  // namespace velarco
