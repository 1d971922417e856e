#pragma once

#include <optional>
#include <string>

namespace velarco {

// How turning a display ended; the numbers are velarco-ruota's exit codes.
enum class EsitoRotazione {
    fatto = 0,
    argomentoErrato = 1,     // not "id:<UUID> degree:<0|90|180|270>"
    senzaServer = 2,         // no display server or compositor Velarco can turn displays with
    displaySconosciuto = 3,  // no driven output has that UUID
    nonSupportata = 4,       // the output cannot take that rotation
    rifiutata = 5,           // the server refused the change, or the screen cannot hold it
};

// The rotation tool's single argument "id:<UUID> degree:<N>": the display's UUID (upper case,
// as the display services give it) and N clockwise degrees.
struct RichiestaRotazione {
    std::string uuid;
    int gradi = 0;

    // None for anything else, or for degrees other than 0, 90, 180 and 270.
    static std::optional<RichiestaRotazione> leggi(const std::string& argomento);
};

}  // namespace velarco
