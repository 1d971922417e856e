#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Display.h"
#include "platform/linux/ConnettoreDrm.h"

namespace velarco {

// One output as sway's get_outputs describes it.
struct UscitaSway {
    std::string nome;     // the DRM connector's port name: "DP-1", "HDMI-A-1"
    std::string marca;    // from the EDID: the vendor's name, or its three letters
    std::string modello;  // the EDID's monitor name, else its product code as "0x%04X"
    std::string seriale;  // the EDID's serial text, else its serial as "0x%08X"; may be empty
    bool attiva = false;
    bool dorme = false;       // DPMS off
    Rettangolo rettangolo{};  // in sway's layout coordinates, already turned
    int rotazione = 0;        // clockwise degrees; a flip is ignored

    // The outputs of a get_outputs reply; none for a reply that is no list of outputs.
    // Entries without a name are left out.
    static std::optional<std::vector<UscitaSway>> analizza(std::string_view json);

    // The connector this output is, among `connettori`: the one with its port name whose EDID
    // gives the same model and serial as sway read from it (sway reads the same bytes), and,
    // when sway gives the vendor as three letters, the same vendor. A vendor's full name is
    // taken as it comes: sway names vendors from a table of its own. None when no connector
    // agrees: the output is then no known display.
    const ConnettoreDrm* connettore(const std::vector<ConnettoreDrm>& connettori) const;

    // sway's transform for clockwise degrees; none for any other number.
    static std::optional<std::string> trasformazioneDi(int gradi);
};

// The displays of sway's outputs, in sway's order. Each matched connector gives the identifier,
// EDID numbers and UUID DisplayDrm gives it; an unmatched output has no EDID numbers, and its
// identifier and UUID come from its name alone. There is no main display in sway: the one at
// the layout's top-left corner is taken (the first active one when none is there), and the
// bounds are measured from its corner. sway cannot mirror.
std::vector<InfoDisplay> infosSway(const std::vector<UscitaSway>& uscite,
                                   const std::vector<ConnettoreDrm>& connettori);

}  // namespace velarco
