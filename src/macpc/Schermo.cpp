#include "macpc/Schermo.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <system_error>

#include "base/File.h"
#include "base/Utf8.h"
#include "finestre/Disposizione.h"
#include "macpc/Collegamenti.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace fs = std::filesystem;

namespace {

// The busy file's path, made once per world: every polling round looks for the file.
struct PercorsoOccupato {
    explicit PercorsoOccupato(Mondo& mondo)
        : percorso(mondo.piattaforma().cartelle->home() / ".monitor-busy") {}
    const fs::path percorso;
};

const fs::path& percorsoOccupato() {
    return Mondo::corrente().sottosistema<PercorsoOccupato>().percorso;
}

// The shared files hold a word or a few lines; anything larger is not one of them.
constexpr std::uintmax_t massimaDimensione = 1024 * 1024;

constexpr auto durataOccupato = std::chrono::seconds(60);

constexpr std::string_view marcatoreDeskflow = "modalita' ";

fs::path configurazioneDeskflow(std::string_view nome) {
    return Schermo::home() / "Library/Deskflow" / nome;
}

// Only regular files of plausible size are read: a folder, a pipe or a huge file in their
// place reads as no file at all.
std::optional<std::string> leggiCondiviso(const fs::path& percorso) {
    std::error_code errore;
    if (!fs::is_regular_file(percorso, errore)) return std::nullopt;
    const std::uintmax_t dimensione = fs::file_size(percorso, errore);
    if (errore || dimensione > massimaDimensione) return std::nullopt;
    return leggiFile(percorso);
}

std::optional<std::string> leggiTesto(const fs::path& percorso) {
    std::optional<std::string> testo = leggiCondiviso(percorso);
    if (!testo || !Utf8::utf16(*testo)) return std::nullopt;
    return testo;
}

bool spazio(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool lettera(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool eseguibile(const fs::path& percorso) {
    std::error_code errore;
    return fs::is_regular_file(percorso, errore) && ::access(percorso.c_str(), X_OK) == 0;
}

bool esiste(const fs::path& percorso) {
    std::error_code errore;
    return fs::exists(percorso, errore);
}

}  // namespace

namespace Schermo {

fs::path home() {
    return Mondo::corrente().piattaforma().cartelle->home();
}
fs::path stateFile() {
    return home() / ".monitor-mode";
}
fs::path busyFile() {
    return percorsoOccupato();
}
fs::path ingressiFile() {
    return home() / ".monitor-ingressi";
}
fs::path script() {
    return home() / "bin/monitor-set-mode.sh";
}
fs::path deskflowScript() {
    return home() / "bin/deskflow-mode.sh";
}

std::optional<std::string> mode() {
    const std::optional<std::string> testo = leggiTesto(stateFile());
    if (!testo) return std::nullopt;
    std::string_view parola = *testo;
    while (!parola.empty() && spazio(parola.front())) parola.remove_prefix(1);
    while (!parola.empty() && spazio(parola.back())) parola.remove_suffix(1);
    return std::string(parola);
}

bool busy() {
    std::error_code errore;
    const fs::file_time_type data = fs::last_write_time(percorsoOccupato(), errore);
    if (errore) return false;
    const Istante creato = std::chrono::file_clock::to_sys(data);
    const auto eta = Mondo::corrente().orologio().data() - creato;
    // A date far ahead (a clock set back, a file from another machine) would otherwise hold
    // the mark for good: beyond the expiry it is as stale as an old one.
    return eta < durataOccupato && eta >= -durataOccupato;
}

bool available() {
    const MonitorASUS& monitor = MonitorASUS::shared();
    return monitor.supporta(Ctrl::ingresso) && monitor.ingressi().size() > 1;
}

bool scriptPresenti() {
    return eseguibile(script());
}
bool deskflowPresente() {
    return eseguibile(deskflowScript());
}

std::optional<std::string> modoDeskflowDa(std::string_view configurazione) {
    const std::size_t inizio = configurazione.find(marcatoreDeskflow);
    if (inizio == std::string_view::npos) return std::nullopt;
    std::string_view resto = configurazione.substr(inizio + marcatoreDeskflow.size());
    std::size_t lunghezza = 0;
    while (lunghezza < resto.size() && lettera(resto[lunghezza])) ++lunghezza;
    return std::string(resto.substr(0, lunghezza));
}

std::optional<std::string> deskflowMode() {
    const std::optional<std::string> testo =
        leggiTesto(configurazioneDeskflow("deskflow-server-custom.conf"));
    if (!testo) return std::nullopt;
    return modoDeskflowDa(*testo);
}

bool acquisizione() {
    return deskflowMode() == "acq";
}

bool acquisizioneDisponibile() {
    return esiste(configurazioneDeskflow("deskflow-mode-acq.conf"));
}

void run(const fs::path& path, const std::string& argument) {
    Mondo::corrente().piattaforma().processi->avvia(path.string(), {argument});
}

void set(const std::string& modo, std::optional<int> ingresso,
         std::function<void(bool riuscito)> fatto) {
    Collegamenti::passa(modo, ingresso, std::move(fatto));
}

void scriviModo(const std::string& modo) {
    if (mode() == modo) return;
    scriviAtomico(stateFile(), modo + "\n");
}

void segnaOccupato(bool on) {
    std::error_code errore;
    if (!on) {
        fs::remove(busyFile(), errore);
        return;
    }
    if (!scriviAtomico(busyFile(), "")) return;
    // Dated by the world's clock, which busy() reads: the same as the file system's own date
    // on a real machine, and consistent with virtual time on a simulated one.
    fs::last_write_time(
        busyFile(), std::chrono::file_clock::from_sys(Mondo::corrente().orologio().data()), errore);
}

void deskflow(const std::string& modo) {
    if (!deskflowPresente()) return;
    deskflow(modo, Disposizione::dueSchermi());
}

void deskflow(const std::string& modo, bool dueSchermi) {
    if (!deskflowPresente()) return;
    const bool pc2 =
        modo == "pc" && dueSchermi && esiste(configurazioneDeskflow("deskflow-mode-pc2.conf"));
    run(deskflowScript(), pc2 ? "pc2" : modo);
}

void impostaAcquisizione(bool on) {
    run(deskflowScript(), on ? "acq" : "mac");
}

void resetMouse() {
    run(deskflowScript(), "mac");
}

void toggleAcquisizione() {
    impostaAcquisizione(!acquisizione());
}

void scriviIngressi(std::optional<int> mac, std::optional<int> pc) {
    std::string testo;
    if (mac) testo += "MAC=" + std::to_string(*mac) + "\n";
    if (pc) testo += "PC=" + std::to_string(*pc) + "\n";
    scriviAtomico(ingressiFile(), testo);
}

}  // namespace Schermo

}  // namespace velarco
