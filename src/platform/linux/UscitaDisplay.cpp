/*
 * Finds the connected output whose display yields a given UUID, by computing the UUID from each
 * connector's EDID under X's name and then under the DRM name until one matches.
 */
#include "platform/linux/UscitaDisplay.h"

#include <utility>

#include "platform/linux/ConnettoreDrm.h"
#include "platform/linux/DisplayDrm.h"

namespace velarco {

namespace {

// "card0-HDMI-A-1" → "HDMI-1", "card1-DP-2" → "DP-2": the names X's modesetting driver and
// the Wayland compositors give.
std::string nomeX(const ConnettoreDrm& c) {
    return (c.tipo == "HDMI-A" ? std::string("HDMI") : c.tipo) + "-" + std::to_string(c.numero);
}

}  // namespace

std::optional<UscitaDisplay> UscitaDisplay::perUuid(const std::filesystem::path& radice,
                                                    const std::string& uuid) {
    for (const ConnettoreDrm& c : ConnettoreDrm::elenca(radice)) {
        if (!c.collegato || !c.datiEdid) continue;
        const std::string perX = nomeX(c);
        for (const std::string& nome : {perX, c.nome}) {
            if (DisplayDrm::uuidDi(nome, c.edid) != uuid) continue;
            // The matching name goes first and the other follows: a match on "DP-1" gives {"DP-1",
            // "card0-DP-1"}, a match on the DRM name gives the reverse.
            std::vector<std::string> nomi{nome, nome == perX ? c.nome : perX};
            return UscitaDisplay{nome, std::move(nomi), c.edid, *c.datiEdid};
        }
    }
    return std::nullopt;
}

}  // namespace velarco
