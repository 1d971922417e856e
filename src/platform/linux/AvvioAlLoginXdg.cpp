#include "platform/linux/AvvioAlLoginXdg.h"

#include <system_error>

#include "base/File.h"

namespace velarco {

namespace {

constexpr const char* nomeVoce = "velarco.desktop";

// Desktop entries quote an Exec argument in double quotes, with ", `, $ and \ escaped by a
// backslash; the value itself then escapes each backslash once more.
std::string argomentoExec(const std::string& argomento) {
    std::string citato = "\"";
    for (const char c : argomento) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') citato += '\\';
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

std::string AvvioAlLoginXdg::voce(const std::filesystem::path& eseguibile) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Velarco\n"
           "Comment=Control an ASUS monitor over DDC/CI\n"
           "Exec=" +
           argomentoExec(eseguibile.string()) +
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
        if (scriviAtomico(percorso_, voce(eseguibile_))) return std::nullopt;
        return "cannot write " + percorso_.string();
    }
    std::error_code errore;
    std::filesystem::remove(percorso_, errore);
    if (errore) return "cannot remove " + percorso_.string() + ": " + errore.message();
    return std::nullopt;
}

}  // namespace velarco
