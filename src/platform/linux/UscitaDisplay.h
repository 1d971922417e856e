#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/Edid.h"

namespace velarco {

// The video output a display hangs on, by the names the desktop's programs know it by.
struct UscitaDisplay {
    std::string nome;  // the name the display's UUID was made from
    // Every name the output goes by, `nome` first: X's modesetting driver and Wayland
    // compositors call it "DP-1", DRM "card0-DP-1".
    std::vector<std::string> nomi{};
    std::vector<std::uint8_t> edid{};  // its EDID bytes, as read
    Edid datiEdid{};

    // The connected output under <radice>/sys/class/drm whose display has `uuid` (see
    // DisplayDrm::uuidDi), named as DRM ("card0-HDMI-A-1") or as X's modesetting driver
    // ("HDMI-1") names it, whichever the UUID was made from: the UUID's match proves the name,
    // so nothing is guessed. None when no connected output gives that UUID.
    static std::optional<UscitaDisplay> perUuid(const std::filesystem::path& radice,
                                                const std::string& uuid);
};

}  // namespace velarco
