#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometria.h"

namespace velarco {

// A display's identifier: stable while the display stays connected and usually across
// reconnections of the same display; never 0 for a real display.
using IdDisplay = std::uint32_t;

// One display as the display services see it at the moment of the call.
struct InfoDisplay {
    IdDisplay id = 0;
    std::uint32_t produttore = 0;  // vendor number, the EDID manufacturer code
    std::uint32_t modello = 0;     // model number, the EDID product code
    std::uint32_t seriale = 0;     // serial number, the EDID serial; 0 when it gives none
    bool integrato = false;        // built into the computer (a laptop's panel)
    // Bounds in the global display space: points, origin at the top-left corner of the main
    // display, y growing downwards. They follow the rotation: a display turned by 90 or 270
    // degrees is taller than wide.
    Rettangolo limiti{};
    int rotazione = 0;  // degrees, clockwise: 0, 90, 180 or 270
    // Upper-case hexadecimal in the 8-4-4-4-12 form; none when the system cannot give one.
    std::optional<std::string> uuid{};
    bool attivo = false;                 // drawable: part of the desktop (an asleep display is not)
    std::optional<IdDisplay> duplica{};  // the display whose picture this one mirrors; none if own
    bool dorme = false;                  // asleep (display sleep or system sleep)
    bool principale = false;  // the main display: at the global origin, with the menu bar
    // The port it is plugged into, as the system names it to the user ("DP-1", "HDMI-A-1");
    // empty where the system names none.
    std::string connettore{};
};

// How long a completed configuration lasts.
enum class DurataConfigurazione {
    sessione,    // until logout
    permanente,  // survives logout and restart
};

// One display configuration transaction. The changes take effect together on completa(); a
// transaction destroyed without a successful completa() is cancelled and changes nothing.
class ConfigurazioneDisplay {
  public:
    virtual ~ConfigurazioneDisplay() = default;

    // Moves `display` so that its bounds start at (x, y), in the global display space (whole
    // points, top-left origin). False for an unknown display.
    virtual bool origine(IdDisplay display, int x, int y) = 0;

    // Makes `display` mirror `sorgente`; with none, ends its mirroring. False for an unknown
    // display.
    virtual bool duplica(IdDisplay display, std::optional<IdDisplay> sorgente) = 0;

    // Applies the changes. False when the system refused them: nothing changed, and the
    // transaction is still open (annulla() or destroying it ends it).
    virtual bool completa(DurataConfigurazione durata) = 0;

    virtual void annulla() = 0;
};

// Why this machine's displays cannot be arranged by Velarco (configura() gives none there).
enum class MotivoDisplayFissi {
    // A Wayland session: the compositor arranges the displays and lets no other program do it.
    sessioneWayland,
    // No display server Velarco can ask (a console, DRM alone, another machine's files).
    senzaServer,
};

// The display services: every connected display, its properties and its arrangement.
// Safe from any thread.
class Display {
  public:
    virtual ~Display() = default;

    // Every connected display in the system's order, mirroring and asleep ones included.
    virtual std::vector<IdDisplay> online() = 0;

    // The drawable displays, in the system's order.
    virtual std::vector<IdDisplay> attivi() = 0;

    // The display's properties; none for an identifier not connected (any more).
    virtual std::optional<InfoDisplay> info(IdDisplay display) = 0;

    // The display's rotation, as info() gives it; none for an identifier not connected. Asked
    // every polling round: a backend that keeps its displays' properties answers it without
    // copying them all.
    virtual std::optional<int> rotazione(IdDisplay display) {
        const std::optional<InfoDisplay> proprieta = info(display);
        return proprieta ? std::optional<int>(proprieta->rotazione) : std::nullopt;
    }

    // The main display; none only when nothing is connected.
    virtual std::optional<IdDisplay> principale() = 0;

    // Begins a configuration transaction; none when one cannot begin.
    virtual std::unique_ptr<ConfigurazioneDisplay> configura() = 0;

    // Why the displays can never be arranged or rotated here, for the user to know; none where
    // they can (a configuration may still fail now and then).
    virtual std::optional<MotivoDisplayFissi> motivoFissi() { return std::nullopt; }
};

}  // namespace velarco
