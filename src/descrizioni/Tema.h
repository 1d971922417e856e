#pragma once

#include <algorithm>
#include <cstdint>

namespace velarco {

// The palette of the application's own windows: ten named colours, each with a value for the
// light and one for the dark appearance. Plain data here; the shell resolves them against the
// appearance in effect whenever it changes, so every view that uses them recolours itself.
namespace Tema {

enum class Aspetto { chiaro, scuro };

// One appearance-dependent colour, each value opaque sRGB as 0xRRGGBB.
struct Colore {
    std::uint32_t chiaro = 0;
    std::uint32_t scuro = 0;

    constexpr std::uint32_t in(Aspetto aspetto) const {
        return aspetto == Aspetto::scuro ? scuro : chiaro;
    }
    bool operator==(const Colore&) const = default;
};

inline constexpr Colore panel{0xEBEBE7, 0x222220};
inline constexpr Colore card{0xFFFFFF, 0x2A2A26};
inline constexpr Colore chip{0xDFDFDB, 0x4A4A45};
inline constexpr Colore line{0xE2E1DC, 0x45453F};
inline constexpr Colore text{0x141413, 0xEDEDEA};
inline constexpr Colore muted{0x6B6A66, 0xA3A29C};
inline constexpr Colore orange{0xB4561C, 0xE08A4F};
inline constexpr Colore control{0x3E8BC8, 0x6AB4E8};
inline constexpr Colore green{0x2F9A47, 0x5CC473};
inline constexpr Colore red{0xC94A4A, 0xE07B7B};

// A window background that follows the appearance by the same rule as the ten colours (the
// panel's and the white-matching window's).
constexpr Colore nsAdattivo(std::uint32_t chiaro, std::uint32_t scuro) {
    return {chiaro, scuro};
}

// The appearance a desktop is in, judged from its window background (0xRRGGBB): dark when
// that colour's lightness is below the middle (nearer to black than to white), else light.
constexpr Aspetto aspettoDi(std::uint32_t sfondoFinestre) {
    const std::uint32_t r = (sfondoFinestre >> 16) & 0xFF;
    const std::uint32_t g = (sfondoFinestre >> 8) & 0xFF;
    const std::uint32_t b = sfondoFinestre & 0xFF;
    // HSL lightness, doubled to stay in integers: (max + min) / 2 against 255 / 2.
    const std::uint32_t doppia = std::max({r, g, b}) + std::min({r, g, b});
    return doppia < 255 ? Aspetto::scuro : Aspetto::chiaro;
}

}  // namespace Tema

}  // namespace velarco
