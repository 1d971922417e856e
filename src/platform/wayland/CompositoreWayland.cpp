/*
 * Decides from the environment whether the session runs under sway, and if so installs the
 * sway-backed display and workspace services in the platform. The checks come first, so a refusal
 * changes nothing.
 */
#include "platform/wayland/CompositoreWayland.h"

#include "platform/linux/ConnettoriDrm.h"
#include "platform/linux/PiattaformaLinux.h"
#include "platform/wayland/AreaDiLavoroWayland.h"
#include "platform/wayland/ClienteIpcSway.h"
#include "platform/wayland/DisplaySway.h"

namespace velarco {

std::optional<FamigliaWayland> famigliaWayland(const Ambiente& ambiente) {
    const std::optional<std::string> wayland = ambiente("WAYLAND_DISPLAY");
    if (!wayland || wayland->empty()) return std::nullopt;
    const std::optional<std::string> sway = ambiente("SWAYSOCK");
    // The connection is only a probe, closed at once; a stale $SWAYSOCK thus gives altra.
    if (sway && ClienteIpcSway::apri(*sway)) return FamigliaWayland::sway;
    return FamigliaWayland::altra;
}

bool usaCompositoreWayland(Piattaforma& piattaforma, const Ambiente& ambiente) {
    const std::filesystem::path radice = radiceMacchina(ambiente);
    if (radice != "/" || famigliaWayland(ambiente) != FamigliaWayland::sway) return false;
    // The sway answer above implies that both variables are set, so they are dereferenced
    // unchecked.
    const std::string percorso = *ambiente("SWAYSOCK");
    piattaforma.display = std::make_unique<DisplaySway>(
        percorso, std::make_shared<ConnettoriDrm>(radice, ConnettoriDrm::validitaMacchina));
    // The existing workspace is moved into the new one, which takes its place.
    piattaforma.areaDiLavoro = std::make_unique<AreaDiLavoroWayland>(
        std::move(piattaforma.areaDiLavoro), *ambiente("WAYLAND_DISPLAY"));
    return true;
}

}  // namespace velarco
