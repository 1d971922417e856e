#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometria.h"
#include "platform/linux/Edid.h"

namespace velarco {

// One DRM connector, as its sysfs folder <root>/sys/class/drm/card<C>-<type>-<n> describes
// it at the moment it is read. Plain data: every call reads afresh.
struct ConnettoreDrm {
    // What the folder holds, as read; each attribute none when missing or unreadable. Of an
    // empty connector (status not "connected") only the status and the bus are read.
    struct File {
        std::string nome;  // the folder's name, "card0-DP-1"
        std::optional<std::string> status{}, enabled{}, dpms{}, modes{}, edid{};
        std::optional<std::string> ddc{};  // the target of the `ddc` link
        std::vector<std::string> figli{};  // the names in the folder, sorted
    };

    std::string nome;  // "card0-DP-1"
    int scheda = 0;    // C: the graphics card
    std::string tipo;  // the kernel's connector type: "DP", "eDP", "HDMI-A", "LVDS", "DSI", ...
    int numero = 0;    // n: the port among the card's connectors of that type
    bool collegato = false;  // `status` reads "connected"
    bool abilitato = false;  // `enabled` reads "enabled": a picture is driven out of it
    bool dorme = false;      // `dpms` reads something other than "On" (Standby, Suspend, Off)
    std::vector<std::uint8_t> edid{};           // the `edid` bytes as read: maybe short or empty
    std::optional<Edid> datiEdid{};             // when those bytes are an EDID
    std::optional<int> busI2c{};                // its DDC bus: /dev/i2c-<busI2c>
    std::optional<int> aux{};                   // its DisplayPort AUX channel: /dev/drm_dp_aux<aux>
    std::optional<Dimensione> modoPreferito{};  // the first of `modes`, in pixels

    // The computer's own panel: eDP, LVDS and DSI connectors.
    bool integrato() const;
    // The name without its card, as the desktop tools show it: "DP-1", "HDMI-A-1".
    std::string nomePorta() const;

    // The connector the folder describes; none when its name is not a connector's.
    static std::optional<ConnettoreDrm> da(const File& file);

    // The names of the connector folders under <radice>/sys/class/drm, in order of card,
    // type and number.
    static std::vector<std::string> nomi(const std::filesystem::path& radice);
    // Every connector, in that order.
    static std::vector<ConnettoreDrm> elenca(const std::filesystem::path& radice);
    // Whether each connected connector is asleep (`dpms` other than "On"), in that order:
    // only `status` and, of a connected one, `dpms` are read.
    static std::vector<bool> sonnoDeiCollegati(const std::filesystem::path& radice);
    // One connector by its folder name; none when it is not there.
    static std::optional<ConnettoreDrm> leggi(const std::filesystem::path& radice,
                                              std::string_view nome);

    // <radice>/sys/class/drm.
    static std::filesystem::path cartellaDrm(const std::filesystem::path& radice);
};

}  // namespace velarco
