#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velarco {

// Matrix/shaper display profiles of the standards the ASUS colour modes follow (sRGB, Adobe
// RGB, BT.2020, DCI-P3, Rec.709, Display P3), made with LittleCMS: the standard's primaries,
// white and tone curve, nothing measured. The one code that makes profiles: the simulated
// DisplayWidget Center's resources are made with it while building, and a desktop without
// DisplayWidget Center gets its ASUS mode profiles from it. Any thread.
namespace ProfiliStandard {

struct Cromaticita {
    double x = 0;
    double y = 0;
};

struct Standard {
    std::string_view file;    // the ASUS profile's file name, e.g. "ASUS_Display_sRGB.icm"
    std::string_view spazio;  // the space's name for people, e.g. "Adobe RGB"
    Cromaticita bianco;
    Cromaticita rosso, verde, blu;
    double gamma = 0;  // a pure power curve; 0: the sRGB curve
    // Whether the profile takes the monitor's current gamma in place of `gamma`: the mode
    // whose profile choice depends on the gamma (DCI-P3) is shown at whatever gamma it is set to.
    bool gammaDelMonitor = false;
};

// The six, one per ASUS profile file name.
std::span<const Standard> tutti();
// The one for an ASUS file name; none for any other name.
const Standard* perFile(std::string_view file);

// "<modello> – <spazio> (Velarco)".
std::string descrizione(std::string_view modello, const Standard& standard);

// The profile of `standard` as bytes, described as `descrizione` (UTF-8; a malformed sequence
// becomes U+FFFD), its tone curve a power of `gamma` when given (else the standard's), at ICC
// version `versione` (below 4 the description is a textDescriptionType, from 4 on a
// multiLocalizedUnicodeType). The three tone curves share one block; the creation date is
// fixed, so the same inputs give the same bytes. None if LittleCMS fails.
std::optional<std::vector<std::uint8_t>> crea(const Standard& standard,
                                              std::string_view descrizione,
                                              std::optional<double> gamma = std::nullopt,
                                              double versione = 4.3);

// Whether `profilo` is an RGB matrix/shaper profile of `standard` at its own tone curve, whatever
// its description: its colorants within 0.002 of the standard's (both adapted to D50) and each
// tone curve at 0.5 within 0.5 %. False for anything LittleCMS does not open as such a profile.
bool eDelloStandard(std::span<const std::uint8_t> profilo, const Standard& standard);

}  // namespace ProfiliStandard
}  // namespace velarco
