#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velarco {

// What a display's framebuffer says about the product on the other end of the cable. Each
// field is none when the entry lacks it or holds it with another type.
struct AttributiProdotto {
    std::optional<std::int64_t> produttore{};  // EDID manufacturer code (ASUS: 1715 or 1129)
    std::optional<std::int64_t> prodotto{};    // EDID product code, the display's model number
    std::optional<std::string> nome{};         // product name, e.g. "ASUS PA27JCV"
};

// The transport state of one DisplayPort link (DisplayPort and USB-C alternate mode; an HDMI
// link has no such entry).
struct TrasportoDisplayPort {
    bool attivo = false;                   // a display is driven over it now
    std::vector<std::uint8_t> edid{};      // the EDID of the display on it, as read; may be short
    std::optional<std::int64_t> porta{};   // the computer's port the link leaves from
    std::optional<std::int64_t> corsie{};  // lanes in use (1, 2 or 4)
    bool tunnel = false;                   // carried through a Thunderbolt/USB4 tunnel
};

// The hardware registry: entries describing display connections, read on demand. Used to name
// a monitor the display services leave unnamed and to tell one cable and port from another.
// Safe from any thread; every call takes a fresh look.
class Registro {
  public:
    virtual ~Registro() = default;

    // One entry per display framebuffer, in registry order.
    virtual std::vector<AttributiProdotto> framebuffer() = 0;

    // One entry per DisplayPort link of the computer, in registry order, active or not.
    virtual std::vector<TrasportoDisplayPort> trasportiDisplayPort() = 0;
};

}  // namespace velarco
