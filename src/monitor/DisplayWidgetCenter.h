#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velarco {

// ASUS's own monitor application. It is never started, stopped or driven from here: while it
// runs this program stays off the I2C channel they would share, and it reads the files the
// application leaves on disk. A machine without it behaves as if it never ran and left no files.
namespace DisplayWidgetCenter {

// What the application's capability data file says about one model. Each field is none when
// the entry lacks it or holds something other than a string.
struct Dati {
    std::optional<std::string> capabilityString;  // "CapabilityString"
    std::optional<std::string> fwVersion;         // "FWVersion"
    std::optional<std::string> seriesNumber;      // "SeriesNumber"
};

// Whether a running application is called "DisplayWidget Center"; never on a system it does
// not belong to.
bool inEsecuzione();

// The capability data file under the user's home folder.
std::filesystem::path fileDati();

// The first entry of the data file whose "ModelName" is `modello`; none when the file is
// missing, not JSON, not an array of objects, or has no such entry.
std::optional<Dati> dati(const std::string& modello);

// The application's resource folder (it holds ASUS colour profiles).
std::filesystem::path cartellaRisorse();

}  // namespace DisplayWidgetCenter

}  // namespace velarco
