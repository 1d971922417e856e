#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velarco {

// Who a display is, as its EDID tells: the same three numbers wherever the platform reads
// them (the display services, a display connection's entry), so two views of one display can
// be matched and two monitors of one model told apart.
struct IdentitaDisplay {
    std::uint32_t produttore = 0;  // EDID manufacturer code (ASUS: 1715 "AUS" or 1129 "ACI")
    std::uint32_t prodotto = 0;    // EDID product code, the display's model number
    std::uint32_t seriale = 0;     // EDID serial number; 0 when the display gives none

    bool operator==(const IdentitaDisplay&) const = default;

    // The three numbers in that order, as settings and actions carry them.
    std::vector<std::int64_t> numeri() const { return {produttore, prodotto, seriale}; }
    // From them; none unless there are three, each an unsigned 32-bit number.
    static std::optional<IdentitaDisplay> daNumeri(const std::vector<std::int64_t>& n) {
        const auto campo = [](std::int64_t v) { return v >= 0 && v <= 0xFFFFFFFF; };
        if (n.size() != 3 || !campo(n[0]) || !campo(n[1]) || !campo(n[2])) return std::nullopt;
        return IdentitaDisplay{static_cast<std::uint32_t>(n[0]), static_cast<std::uint32_t>(n[1]),
                               static_cast<std::uint32_t>(n[2])};
    }
};

// The three letters of an EDID manufacturer code ("AUS" for 1715): five bits each, 1 standing
// for "A"; "?" for a value that is no letter.
inline std::string lettereProduttore(std::uint32_t codice) {
    std::string lettere;
    for (const int spostamento : {10, 5, 0}) {
        const std::uint32_t n = (codice >> spostamento) & 0x1F;
        lettere += n >= 1 && n <= 26 ? static_cast<char>('A' + n - 1) : '?';
    }
    return lettere;
}

}  // namespace velarco
