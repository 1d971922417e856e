#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/IdentitaDisplay.h"

namespace velarco {

// What Velarco takes from a display's EDID (VESA E-EDID 1.3/1.4, base block): who made it,
// which model and which unit it is, and the name it gives itself.
struct Edid {
    // The base block's length; anything shorter is no EDID.
    static constexpr std::size_t lunghezzaBlocco = 128;

    // Manufacturer (bytes 8-9, big-endian: three 5-bit letters), product (10-11,
    // little-endian), serial (12-15, little-endian).
    IdentitaDisplay identita{};
    // The monitor name descriptor (tag 0xFC), printable ASCII, trimmed; none without one or
    // when it holds nothing printable.
    std::optional<std::string> nome{};
    // The serial number descriptor (tag 0xFF), read the same way.
    std::optional<std::string> serialeTesto{};

    // None for bytes that are not an EDID: shorter than a block or without the fixed header
    // 00 FF FF FF FF FF FF 00. The checksum is not required: some monitors ship it wrong and
    // drivers pass such EDIDs on.
    static std::optional<Edid> analizza(std::span<const std::uint8_t> byte);
};

}  // namespace velarco
