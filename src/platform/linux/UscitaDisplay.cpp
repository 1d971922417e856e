#include "platform/linux/UscitaDisplay.h"

#include "platform/linux/ConnettoreDrm.h"
#include "platform/linux/DisplayDrm.h"

namespace velarco {

namespace {

// "card0-HDMI-A-1" → "HDMI-1", "card1-DP-2" → "DP-2": the names X's modesetting driver gives.
std::string nomeX(const ConnettoreDrm& c) {
    const std::string tipo = c.tipo == "HDMI-A" ? "HDMI" : c.tipo == "HDMI-B" ? "HDMI-B" : c.tipo;
    return tipo + "-" + std::to_string(c.numero);
}

}  // namespace

std::optional<UscitaDisplay> UscitaDisplay::perUuid(const std::filesystem::path& radice,
                                                    const std::string& uuid) {
    for (const ConnettoreDrm& c : ConnettoreDrm::elenca(radice)) {
        if (!c.collegato || !c.datiEdid) continue;
        for (const std::string& nome : {nomeX(c), c.nome}) {
            if (DisplayDrm::uuidDi(nome, c.edid) == uuid)
                return UscitaDisplay{nome, c.edid, *c.datiEdid};
        }
    }
    return std::nullopt;
}

}  // namespace velarco
