#pragma once

#include <cstdint>

namespace velarco {

// Who a display is, as its EDID tells: the same three numbers wherever the platform reads
// them (the display services, a display connection's entry), so two views of one display can
// be matched and two monitors of one model told apart.
struct IdentitaDisplay {
    std::uint32_t produttore = 0;  // EDID manufacturer code (ASUS: 1715 "AUS" or 1129 "ACI")
    std::uint32_t prodotto = 0;    // EDID product code, the display's model number
    std::uint32_t seriale = 0;     // EDID serial number; 0 when the display gives none

    bool operator==(const IdentitaDisplay&) const = default;
};

}  // namespace velarco
