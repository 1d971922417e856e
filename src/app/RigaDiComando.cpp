/*
 * Reads the command line in one pass from left to right and sorts each argument into a field of
 * RigaDiComando, a tolerated option, a URL or an error. The order of the tests is the grammar: the
 * program's options come first, then Qt's, then URLs, and what remains is refused. An option that
 * takes a value advances the index itself, so its value is not examined as an argument. The first
 * error ends the pass with its reason in errore.
 */
#include "app/RigaDiComando.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "base/L.h"
#include "base/Testo.h"

namespace velarco {

namespace {

// Options the running app acts on (AppDelegate; the launchers' "--apri-pannello" and "--esci",
// the shell), without a value.
constexpr std::array<std::string_view, 5> opzioniApp = {
    "--apri-menu", "--apri-scorciatoie", "--aggiorna-subito", "--apri-pannello", "--esci"};

// Qt's own options, which QGuiApplication and QApplication take out of the line; with one
// dash or two, as Qt accepts them.
constexpr std::array<std::string_view, 15> qtConValore = {"platform",
                                                          "platformpluginpath",
                                                          "platformtheme",
                                                          "plugin",
                                                          "qwindowgeometry",
                                                          "geometry",
                                                          "qwindowtitle",
                                                          "title",
                                                          "qwindowicon",
                                                          "icon",
                                                          "session",
                                                          "display",
                                                          "name",
                                                          "style",
                                                          "stylesheet"};
// These stand alone. A name listed here by mistake instead of among those with a value would leave
// its value to be read as a separate argument.
constexpr std::array<std::string_view, 6> qtSenzaValore = {"reverse", "widgetcount", "testability",
                                                           "nograb",  "dograb",      "sync"};

template <std::size_t N>
bool tra(const std::array<std::string_view, N>& nomi, std::string_view nome) {
    return std::find(nomi.begin(), nomi.end(), nome) != nomi.end();
}

// The name of a Qt option without its dashes; empty for anything else.
std::string_view nomeQt(std::string_view arg) {
    // The double dash is tested first, since "--style" also starts with a single dash and would
    // keep one of the two.
    if (arg.starts_with("--"))
        arg.remove_prefix(2);
    else if (arg.starts_with("-"))
        arg.remove_prefix(1);
    else
        return {};
    return arg;
}

}  // namespace

bool RigaDiComando::eUrl(const std::string& testo) {
    const auto dueP = testo.find(':');
    // A one-letter "scheme" is more likely a drive or a typo than a URL.
    if (dueP == std::string::npos || dueP < 2) return false;
    // The colon is at 2 or later here, so the first character exists. It must be a letter, which
    // also keeps anything starting with a dash from passing as a URL.
    if (!std::isalpha(static_cast<unsigned char>(testo[0]))) return false;
    for (std::size_t i = 1; i < dueP; ++i) {
        const auto c = static_cast<unsigned char>(testo[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::optional<RigaDiComando> RigaDiComando::analizza(const std::vector<std::string>& argomenti,
                                                     std::string& errore) {
    RigaDiComando riga;
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        const std::string& arg = argomenti[i];
        const bool segue = i + 1 < argomenti.size();
        // Used for the program's own options, where a following dash means another option and not
        // a value. Qt's options with a value use the looser test above.
        const bool segueValore = segue && !argomenti[i + 1].starts_with("-");
        const std::string_view qt = nomeQt(arg);
        if (arg == "--simula") {
            riga.simula = true;
            if (segueValore && !eUrl(argomenti[i + 1])) riga.scenario = argomenti[++i];
        } else if (arg == "--istantanee") {
            if (!segueValore) {
                errore = L("%@ vuole un valore", arg);
                return std::nullopt;
            }
            // Given twice, the last directory wins.
            riga.istantanee = argomenti[++i];
        } else if (tra(opzioniApp, arg)) {
            // Acted on by the app once it runs.
        } else if (tra(qtConValore, qt)) {
            if (!segue) {
                errore = L("%@ vuole un valore", arg);
                return std::nullopt;
            }
            // Steps over the value whatever it looks like, so "-geometry -10+10" passes. Without
            // this the value would be refused as an unknown option. Forms such as "-style=x" carry
            // theirs in the same argument and skip nothing.
            ++i;
        } else if (tra(qtSenzaValore, qt) || qt.starts_with("qmljsdebugger=") ||
                   qt.starts_with("style=") || qt.starts_with("stylesheet=")) {
            // Qt's.
        } else if (eUrl(arg)) {
            riga.url.push_back(arg);
        } else if (arg.starts_with("-")) {
            // Reached by misspelled options and also by a bare "--", whose name without dashes is
            // empty and matches no list.
            errore = L("opzione sconosciuta: %@", citato(arg));
            return std::nullopt;
        } else {
            errore = L("argomento inatteso: %@", citato(arg));
            return std::nullopt;
        }
    }
    return riga;
}

std::optional<RigaDiComando> RigaDiComando::analizza(const std::vector<std::string>& argomenti) {
    std::string ignorato;
    return analizza(argomenti, ignorato);
}

}  // namespace velarco
