#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velarco {

// The colour profiles in the simulated DisplayWidget Center's resource folder: one ASUS-style
// profile for each file name the colour management looks for (sRGB, Adobe RGB, BT.2020,
// DCI-P3, Rec.709, Display P3). Ours, made by the colour library's generator while building
// (tools/velarco-profili-asus): right primaries, white and tone curve, nothing measured.
namespace ProfiliDisplayWidget {

struct File {
    std::string_view nome;  // e.g. "ASUS_Display_sRGB.icm"
    std::span<const std::uint8_t> byte;
};

std::span<const File> tutti();

}  // namespace ProfiliDisplayWidget
}  // namespace velarco
