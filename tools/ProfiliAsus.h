#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velarco {

// Matrix/shaper display profiles in the style of the ones ASUS ships with DisplayWidget
// Center, one per file name the colour management looks for, built with LittleCMS. They are
// ours, generated for the simulator and the tests: right primaries, white and tone curve for
// each gamut, nothing measured.
namespace ProfiliAsus {

struct Cromaticita {
    double x = 0;
    double y = 0;
};

struct Spazio {
    std::string file;         // e.g. "ASUS_Display_sRGB.icm"
    std::string descrizione;  // the profile's description
    Cromaticita bianco;
    Cromaticita rosso, verde, blu;
    double gamma = 0;  // a pure power curve; 0: the sRGB curve
};

// The six: sRGB, Adobe RGB, BT.2020, DCI-P3, Rec.709 and Display P3.
const std::vector<Spazio>& spazi();

// The profile of `spazio` as bytes, at ICC version `versione` (below 4 the description is a
// textDescriptionType, from 4 on a multiLocalizedUnicodeType); the three tone curves share one
// block; the same bytes on every run. None if LittleCMS fails.
std::optional<std::vector<std::uint8_t>> crea(const Spazio& spazio, double versione = 4.3);

}  // namespace ProfiliAsus
}  // namespace velarco
