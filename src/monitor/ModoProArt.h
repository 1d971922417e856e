#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "monitor/Ctrl.h"

namespace velarco {

// A ProArt preset mode: its code (the high byte of VCP 0xE3), its display name (shown
// untranslated) and the controls the monitor lets the user adjust while it is active.
struct ModoProArt {
    int code = 0;
    std::string nome;
    std::set<Ctrl> ctrl;

    // HDR modes are 15...20; 30 to 32 are recognised but are not HDR.
    bool isHDR() const { return code >= 15 && code <= 20; }

    // The raw VCP 0xE3 value that selects this mode.
    int valoreVCP() const { return code * 256 + 255; }

    bool operator==(const ModoProArt& altro) const { return code == altro.code; }

    static const std::set<Ctrl>& rgb();
    static const std::set<Ctrl>& off();
    static const std::set<Ctrl>& completi();

    // The nine modes a user may choose, in the order of every mode list.
    static const std::vector<ModoProArt>& scelte();
    // Further modes the monitor may report: named, never offered.
    static const std::map<int, ModoProArt>& hdr();

    // The mode of a raw VCP 0xE3 value (the low byte is ignored); none when unknown.
    static std::optional<ModoProArt> da(std::optional<int> valore);

    // Whether a control may be adjusted: the monitor is connected, the control's value is
    // known, and it is one no mode locks, or the mode is unknown, or the mode allows it.
    // The menu and the panel both decide through this.
    static bool regolabile(Ctrl c, bool connesso, bool valoreNoto,
                           const std::optional<ModoProArt>& modo);
};

}  // namespace velarco
