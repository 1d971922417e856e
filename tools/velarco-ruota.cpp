// velarco-ruota "id:<UUID> degree:<N>": turns one display of sway (at $SWAYSOCK, in a Wayland
// session) or of the X server at $DISPLAY, the rotation tool the app runs on Linux.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#if VELARCO_BACKEND_WAYLAND
#include "platform/linux/ConnettoriDrm.h"
#include "platform/linux/PiattaformaLinux.h"
#include "platform/wayland/CompositoreWayland.h"
#include "platform/wayland/DisplaySway.h"
#endif
#include "platform/x11/ChiamateXRandRXlib.h"
#include "platform/x11/RotazioneXRandR.h"

namespace {

// Turns one display through whichever display server the session runs on and reports the outcome
// as an exit code. main hands the raw argument to ruotaSottoWayland first; an empty result there
// means that Wayland does not apply, and only then is the X server opened. Both routes end in the
// same EsitoRotazione, which main turns into a message on the standard error and into the
// process's exit code.
constexpr const char* aiuto =
    "Usage: velarco-ruota \"id:<UUID> degree:<N>\"\n"
    "Turns the display with that UUID (as Velarco lists it) to N degrees clockwise\n"
    "(0, 90, 180 or 270): in a Wayland session through sway's IPC socket at $SWAYSOCK,\n"
    "else on the X server at $DISPLAY, through RandR.\n"
    "Exit codes:\n"
    "  0  done (or already so)\n"
    "  1  bad argument\n"
    "  2  no sway at $SWAYSOCK in a Wayland session, nor an X server with RandR 1.5\n"
    "     at $DISPLAY outside one\n"
    "  3  no display with that UUID is on\n"
    "  4  the display cannot take that rotation\n"
    "  5  the server refused the change\n";

}  // namespace

namespace {

// Under Wayland XWayland's RandR cannot turn outputs: the compositor's own interface or none.
std::optional<velarco::EsitoRotazione> ruotaSottoWayland(const std::string& argomento) {
    using velarco::EsitoRotazione;
#if VELARCO_BACKEND_WAYLAND
    const std::optional<velarco::FamigliaWayland> famiglia = velarco::famigliaWayland();
    // Empty is not a failure: it tells main to go on to the X server. Any value returned below
    // ends the search, so X is not tried after a Wayland answer.
    if (!famiglia) return std::nullopt;
    if (famiglia != velarco::FamigliaWayland::sway) {
        std::fputs("velarco-ruota: this Wayland compositor lets no other program turn displays\n",
                   stderr);
        return EsitoRotazione::senzaServer;
    }
    // The argument is read after the compositor check, so a malformed one under a compositor other
    // than sway still gives senzaServer, not argomentoErrato.
    const std::optional<velarco::RichiestaRotazione> richiesta =
        velarco::RichiestaRotazione::leggi(argomento);
    if (!richiesta) return EsitoRotazione::argomentoErrato;
    velarco::DisplaySway sway(std::getenv("SWAYSOCK"),
                              std::make_shared<velarco::ConnettoriDrm>(velarco::radiceMacchina()));
    return sway.ruota(*richiesta);
#else
    (void)argomento;
    // Without the Wayland backend the answer is always empty, so main goes straight to X.
    return std::nullopt;
#endif
}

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
    std::optional<EsitoRotazione> esito = ruotaSottoWayland(argv[1]);
    if (!esito) {
        const char* display = std::getenv("DISPLAY");
        // getenv gives null when DISPLAY is unset, so an empty string stands in for it.
        auto chiamate = velarco::ChiamateXRandRXlib::apri(display != nullptr ? display : "");
        if (!chiamate) {
            std::fputs("velarco-ruota: no X server with RandR 1.5 at $DISPLAY\n", stderr);
            return static_cast<int>(EsitoRotazione::senzaServer);
        }
        esito = velarco::ruota(*chiamate, argv[1]);
    }
    // senzaServer prints nothing here, as the branch for other compositors has already written its
    // own line. A bad argument gets the whole help text.
    switch (*esito) {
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
            std::fputs("velarco-ruota: the display server refused the change\n", stderr);
            break;
    }
    // The enumerator's number is the exit code, so the values of EsitoRotazione and the list in
    // aiuto must change together.
    return static_cast<int>(*esito);
}
