// velarco-ruota "id:<UUID> degree:<N>": turns one display of the X server at $DISPLAY, the
// rotation tool the app runs on Linux.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/x11/ChiamateXRandRXlib.h"
#include "platform/x11/RotazioneXRandR.h"

namespace {

constexpr const char* aiuto =
    "Usage: velarco-ruota \"id:<UUID> degree:<N>\"\n"
    "Turns the display with that UUID (as Velarco lists it) to N degrees clockwise\n"
    "(0, 90, 180 or 270) on the X server at $DISPLAY, through RandR.\n"
    "Exit codes:\n"
    "  0  done (or already so)\n"
    "  1  bad argument\n"
    "  2  no X server with RandR 1.5 at $DISPLAY\n"
    "  3  no display with that UUID is on\n"
    "  4  the display cannot take that rotation\n"
    "  5  the server refused the change\n";

}  // namespace

int main(int argc, char** argv) {
    using velarco::EsitoRotazione;
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(aiuto, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(aiuto, stderr);
        return static_cast<int>(EsitoRotazione::argomentoErrato);
    }
    const char* display = std::getenv("DISPLAY");
    auto chiamate = velarco::ChiamateXRandRXlib::apri(display != nullptr ? display : "");
    if (!chiamate) {
        std::fputs("velarco-ruota: no X server with RandR 1.5 at $DISPLAY\n", stderr);
        return static_cast<int>(EsitoRotazione::senzaServer);
    }
    const EsitoRotazione esito = velarco::ruota(*chiamate, argv[1]);
    switch (esito) {
        case EsitoRotazione::fatto: break;
        case EsitoRotazione::argomentoErrato: std::fputs(aiuto, stderr); break;
        case EsitoRotazione::senzaServer: break;
        case EsitoRotazione::displaySconosciuto:
            std::fputs("velarco-ruota: no display with that UUID is on\n", stderr);
            break;
        case EsitoRotazione::nonSupportata:
            std::fputs("velarco-ruota: the display cannot take that rotation\n", stderr);
            break;
        case EsitoRotazione::rifiutata:
            std::fputs("velarco-ruota: the X server refused the change\n", stderr);
            break;
    }
    return static_cast<int>(esito);
}
