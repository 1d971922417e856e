#include "platform/linux/AvvioAlLoginXdg.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <system_error>

#include "base/File.h"

namespace velarco {

namespace {

constexpr const char* nomeVoce = "velarco.desktop";

bool carattereDiControllo(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The value of an Exec key that runs `eseguibile` with no arguments, by the desktop entry
// rules, innermost first: "%" doubled, since field codes are expanded after unquoting; the
// whole path in double quotes, with ", `, $ and \ escaped by a backslash (every other
// reserved character only needs the quotes); then each backslash doubled, as in every string
// value. None for a path with control characters: a newline or a carriage return would start
// a line of its own in the entry, and the rest have no place in an Exec line.
std::optional<std::string> valoreExec(const std::string& eseguibile) {
    if (std::any_of(eseguibile.begin(), eseguibile.end(), carattereDiControllo))
        return std::nullopt;
    std::string citato = "\"";
    for (const char c : eseguibile) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') citato += '\\';
        if (c == '%') citato += '%';
        citato += c;
    }
    citato += '"';
    std::string valore;
    for (const char c : citato) {
        if (c == '\\') valore += '\\';
        valore += c;
    }
    return valore;
}

// The path as one line a person can read, control characters written as escapes.
std::string leggibile(const std::string& testo) {
    std::string riga;
    for (const char c : testo) {
        if (c == '\n') {
            riga += "\\n";
        } else if (c == '\t') {
            riga += "\\t";
        } else if (carattereDiControllo(c)) {
            constexpr char cifre[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            riga += std::string("\\x") + cifre[byte >> 4] + cifre[byte & 0xF];
        } else {
            riga += c;
        }
    }
    return riga;
}

// Whether the entry's own group turns it off: Hidden=true (the freedesktop way, what a
// desktop's startup settings write) or X-GNOME-Autostart-enabled=false (GNOME's switch).
bool spenta(const std::string& testo) {
    std::istringstream righe(testo);
    std::string riga;
    bool nelGruppo = false;
    while (std::getline(righe, riga)) {
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga.starts_with("[")) {
            nelGruppo = riga == "[Desktop Entry]";
            continue;
        }
        const auto uguale = riga.find('=');
        if (!nelGruppo || uguale == std::string::npos) continue;
        const auto senzaSpazi = [](std::string t) {
            t.erase(0, t.find_first_not_of(" \t"));
            t.erase(t.find_last_not_of(" \t") + 1);
            return t;
        };
        const std::string chiave = senzaSpazi(riga.substr(0, uguale));
        const std::string valore = senzaSpazi(riga.substr(uguale + 1));
        if ((chiave == "Hidden" && valore == "true") ||
            (chiave == "X-GNOME-Autostart-enabled" && valore == "false")) {
            return true;
        }
    }
    return false;
}

}  // namespace

AvvioAlLoginXdg::AvvioAlLoginXdg(std::filesystem::path cartellaAutostart,
                                 std::filesystem::path eseguibile)
    : percorso_(std::move(cartellaAutostart) / nomeVoce), eseguibile_(std::move(eseguibile)) {}

AvvioAlLoginXdg AvvioAlLoginXdg::delSistema(Cartelle& cartelle) {
    std::error_code errore;
    std::filesystem::path eseguibile = std::filesystem::read_symlink("/proc/self/exe", errore);
    if (errore) eseguibile = "velarco";
    // The kernel's mark on a program replaced while it runs (a package upgrade): the entry is
    // for the new one, at the same path.
    constexpr std::string_view sostituito = " (deleted)";
    if (eseguibile.native().ends_with(sostituito)) {
        std::string percorso = eseguibile.native();
        percorso.resize(percorso.size() - sostituito.size());
        eseguibile = percorso;
    }
    return AvvioAlLoginXdg(cartelle.configurazione() / "autostart", eseguibile);
}

bool AvvioAlLoginXdg::daAlberoDiCompilazione(const std::filesystem::path& eseguibile) {
    // CMake leaves its cache at the top of every build folder, the program beside or below it.
    std::error_code errore;
    for (std::filesystem::path cartella = eseguibile.parent_path();
         !cartella.empty() && cartella != cartella.root_path(); cartella = cartella.parent_path()) {
        if (std::filesystem::exists(cartella / "CMakeCache.txt", errore)) return true;
    }
    return false;
}

std::optional<std::string> AvvioAlLoginXdg::voce(const std::filesystem::path& eseguibile) {
    const std::optional<std::string> exec = valoreExec(eseguibile.string());
    if (!exec) return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Velarco\n"
           "Comment=Control an ASUS monitor over DDC/CI\n"
           "Exec=" +
           *exec +
           "\n"
           "Icon=video-display\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AvvioAlLoginXdg::registrato() {
    const std::optional<std::string> testo = leggiFile(percorso_);
    return testo && !spenta(*testo);
}

std::optional<std::string> AvvioAlLoginXdg::imposta(bool attivo) {
    if (attivo) {
        const std::optional<std::string> testo = voce(eseguibile_);
        if (!testo) {
            return "not writing " + percorso_.string() + ": the program's path \"" +
                   leggibile(eseguibile_.string()) +
                   "\" has control characters, which an Exec line cannot hold safely";
        }
        std::error_code errore;
        if (!scriviAtomico(percorso_, *testo, errore)) {
            return "cannot write " + percorso_.string() + ": " + errore.message();
        }
        // Written all the same: whoever runs the app from a build wants that build at login.
        if (daAlberoDiCompilazione(eseguibile_)) {
            std::fprintf(stderr,
                         "Login item: %s starts %s, a program in a build tree, not an installed "
                         "one\n",
                         percorso_.c_str(), eseguibile_.c_str());
        }
        return std::nullopt;
    }
    std::error_code errore;
    std::filesystem::remove(percorso_, errore);
    if (errore) return "cannot remove " + percorso_.string() + ": " + errore.message();
    return std::nullopt;
}

}  // namespace velarco
