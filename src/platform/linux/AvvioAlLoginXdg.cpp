#include "platform/linux/AvvioAlLoginXdg.h"

#include <algorithm>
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

}  // namespace

AvvioAlLoginXdg::AvvioAlLoginXdg(std::filesystem::path cartellaAutostart,
                                 std::filesystem::path eseguibile)
    : percorso_(std::move(cartellaAutostart) / nomeVoce), eseguibile_(std::move(eseguibile)) {}

AvvioAlLoginXdg AvvioAlLoginXdg::delSistema() {
    std::error_code errore;
    std::filesystem::path eseguibile = std::filesystem::read_symlink("/proc/self/exe", errore);
    if (errore) eseguibile = "velarco";
    return AvvioAlLoginXdg(cartellaConfigurazione() / "autostart", eseguibile);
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
    return testo && testo->find("\nHidden=true") == std::string::npos;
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
        if (scriviAtomico(percorso_, *testo, errore)) return std::nullopt;
        return "cannot write " + percorso_.string() + ": " + errore.message();
    }
    std::error_code errore;
    std::filesystem::remove(percorso_, errore);
    if (errore) return "cannot remove " + percorso_.string() + ": " + errore.message();
    return std::nullopt;
}

}  // namespace velarco
