#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../base/CartellaTemporanea.h"

namespace velarco {

// A machine's sys/ and dev/ made by the test in a temporary folder, shaped as the kernel lays
// them out: each connector a folder under sys/devices/.../drm/card<C>/, linked from
// sys/class/drm, with its attributes, its DDC bus (a `ddc` link or an i2c-N child, with its
// name and device, listed in sys/bus/i2c/devices and sys/class/i2c-dev) and optionally a
// DisplayPort AUX child; the device nodes plain files under dev/.
class RadiceFinta {
  public:
    struct Connettore {
        std::string nome;  // "card0-DP-1"
        std::string stato = "connected";
        std::string abilitato = "enabled";
        std::optional<std::vector<std::uint8_t>> edid{};  // none: the attribute is empty
        std::optional<int> bus{};    // DDC bus N; its node dev/i2c-N is made too
        bool busComeFiglio = false;  // an i2c-N child folder instead of the ddc link
        std::string modi = "2560x1440\n1920x1080\n1280x720\n";
        std::string dpms = "On";
        std::optional<int> aux{};              // drm_dp_auxN child and dev/drm_dp_auxN
        std::optional<std::uint8_t> corsie{};  // DPCD 0x101 in that node; none: empty node
        bool thunderbolt = false;              // the card hangs below a Thunderbolt device
    };

    RadiceFinta();

    const std::filesystem::path& percorso() const { return cartella_.percorso(); }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return percorso() / p; }

    void aggiungi(const Connettore& connettore);
    // Replaces one attribute of a connector.
    void scrivi(const std::string& connettore, const std::string& file, std::string_view testo);
    // The display goes away: status disconnected, no EDID.
    void scollega(const std::string& connettore);
    // The connector disappears altogether (its driver went away).
    void rimuovi(const std::string& connettore);

    // The folder the connector's class link points to.
    std::filesystem::path cartella(const std::string& connettore) const;

  private:
    CartellaTemporanea cartella_;
};

}  // namespace velarco
