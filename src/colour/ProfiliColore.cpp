#include "colour/ProfiliColore.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <span>
#include <system_error>
#include <utility>

#include "base/File.h"
#include "base/L.h"
#include "base/Testo.h"
#include "colour/ProfiliStandard.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/Immagine.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco::ProfiliColore {

namespace {

namespace fs = std::filesystem;

constexpr Durata ritardoDopoScelta = 3s;
constexpr const char* chiaveFabbrica = "fabbrica";
constexpr const char* fileDisplayP3 = "ASUS_Display_DisplayP3.icm";

// The periodic check's confirmation state of one world: a choice is assigned only once two
// checks in a row agree on it.
struct StatoProfili {
    explicit StatoProfili(Mondo&) {}
    std::mutex l;
    std::optional<Scelta> candidato;  // guarded by `l`
    int conferme = 0;                 // guarded by `l`
};

StatoProfili& stato() {
    return Mondo::corrente().sottosistema<StatoProfili>();
}

Impostazioni& impostazioni() {
    return Mondo::corrente().impostazioni();
}

std::optional<int> valoreCorrente(Ctrl c) {
    const std::optional<ValoreVCP> v = Immagine::shared().valore(c);
    if (!v) return std::nullopt;
    return v->cur;
}

bool haDisplayWidgetCenter() {
    return Mondo::corrente().piattaforma().haDisplayWidgetCenter;
}

std::string_view testo(std::span<const std::uint8_t> byte) {
    return {reinterpret_cast<const char*>(byte.data()), byte.size()};
}

// `byte` as the file `destinazione`, written whole and only when the file is missing or holds
// anything else (a profile of another gamma or model, one cut short by someone else).
std::optional<fs::path> scriviSeDiverso(const fs::path& destinazione,
                                        std::span<const std::uint8_t> byte) {
    if (leggiFile(destinazione) == testo(byte)) return destinazione;
    if (!scriviAtomico(destinazione, testo(byte))) return std::nullopt;
    return destinazione;
}

// The monitor's current gamma as a power, when the cache holds one of the gamma choices (the
// high byte is gamma × 100 − 100).
std::optional<double> gammaCorrente() {
    const std::optional<int> valore = valoreCorrente(Ctrl::gamma);
    if (!valore) return std::nullopt;
    const int alto = *valore / 256;
    const std::vector<Opzione>& scelte = MonitorASUS::tuttiIGamma();
    if (std::none_of(scelte.begin(), scelte.end(),
                     [&](const Opzione& o) { return o.valore / 256 == alto; }))
        return std::nullopt;
    return (alto + 100) / 100.0;
}

// The profile of an ASUS mode as we make it from the mode's standard, where no DisplayWidget
// Center ships ASUS's own.
std::optional<std::vector<std::uint8_t>> profiloGenerato(const std::string& file) {
    const ProfiliStandard::Standard* standard = ProfiliStandard::perFile(file);
    if (!standard) return std::nullopt;
    const std::optional<double> gamma = standard->gammaDelMonitor ? gammaCorrente() : std::nullopt;
    return ProfiliStandard::crea(
        *standard, ProfiliStandard::descrizione(MonitorASUS::shared().modello(), *standard), gamma);
}

// An ASUS profile in the user's folder. From DisplayWidget Center's, copied once: an existing
// copy is kept as it is. Elsewhere ours, rewritten when it differs from what the mode needs now.
std::optional<fs::path> copiaInProfili(const std::string& file) {
    const fs::path destinazione = cartella() / file;
    if (!haDisplayWidgetCenter()) {
        const std::optional<std::vector<std::uint8_t>> generato = profiloGenerato(file);
        if (!generato) return std::nullopt;
        return scriviSeDiverso(destinazione, *generato);
    }
    std::error_code errore;
    if (fs::exists(destinazione, errore)) return destinazione;
    const std::optional<std::string> sorgente = leggiFile(sorgentiASUS() / file);
    // Written whole or not at all (the folder made on the way): a copy cut short would be
    // taken for the existing one and kept in use for good.
    if (!sorgente || !scriviAtomico(destinazione, *sorgente)) return std::nullopt;
    return destinazione;
}

// A Display P3 profile the system has installed where colour managers keep theirs, the first in
// path order; none when there is none.
std::optional<std::string> displayP3DelSistema() {
    const ProfiliStandard::Standard& p3 = *ProfiliStandard::perFile(fileDisplayP3);
    constexpr std::uintmax_t dimensioneMassima = 4 * 1024 * 1024;
    Cartelle& cartelle = *Mondo::corrente().piattaforma().cartelle;
    for (const char* radice : {"/usr/share/color/icc", "/usr/local/share/color/icc"}) {
        std::error_code errore;
        std::vector<fs::path> file;
        for (auto voce = fs::recursive_directory_iterator(cartelle.sistema(radice), errore);
             !errore && voce != fs::recursive_directory_iterator(); voce.increment(errore)) {
            std::string estensione = voce->path().extension().string();
            std::transform(estensione.begin(), estensione.end(), estensione.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::error_code e;
            if ((estensione == ".icc" || estensione == ".icm") && voce->is_regular_file(e) &&
                voce->file_size(e) <= dimensioneMassima)
                file.push_back(voce->path());
        }
        std::sort(file.begin(), file.end());
        for (const fs::path& percorso : file) {
            std::optional<std::string> byte = leggiFile(percorso);
            if (!byte) continue;
            const auto* inizio = reinterpret_cast<const std::uint8_t*>(byte->data());
            if (ProfiliStandard::eDelloStandard({inizio, byte->size()}, p3)) return byte;
        }
    }
    return std::nullopt;
}

}  // namespace

Scelta Scelta::asus(std::string file) {
    Scelta s;
    s.tipo = Tipo::asus;
    s.file = std::move(file);
    return s;
}

Scelta Scelta::fabbrica() {
    return Scelta{};
}

Scelta Scelta::copiaStudio() {
    Scelta s;
    s.tipo = Tipo::copiaStudio;
    return s;
}

std::string Scelta::chiave() const {
    switch (tipo) {
        case Tipo::asus:
            return file;
        case Tipo::fabbrica:
            return chiaveFabbrica;
        case Tipo::copiaStudio:
            return fileCustom();
    }
    return chiaveFabbrica;
}

std::string Scelta::nome() const {
    switch (tipo) {
        case Tipo::asus: {
            std::string n = file;
            sostituisciTutti(n, "ASUS_Display_", "");
            sostituisciTutti(n, ".icm", "");
            sostituisciTutti(n, "DisplayP3", "Display P3");
            sostituisciTutti(n, "DCIP3", "DCI-P3");
            sostituisciTutti(n, "AdobeRGB", "Adobe RGB");
            sostituisciTutti(n, "Rec2020", "BT.2020");
            sostituisciTutti(n, "Rec709", "Rec.709");
            return n + " (ASUS)";
        }
        case Tipo::fabbrica:
            return L("%@ (predefinito del monitor)", MonitorASUS::shared().modello());
        case Tipo::copiaStudio:
            return nomeCustom();
    }
    return {};
}

bool automatico() {
    return impostazioni().booleano(chiaveAutomatico).value_or(true);
}

void impostaAutomatico(bool on) {
    impostazioni().imposta(chiaveAutomatico, on);
    if (on) allinea(true);
}

std::optional<std::string> assegnato() {
    return impostazioni().testo(chiaveAssegnato);
}

void impostaAssegnato(std::optional<std::string> chiave) {
    if (chiave) {
        impostazioni().imposta(chiaveAssegnato, std::move(*chiave));
    } else {
        impostazioni().rimuovi(chiaveAssegnato);
    }
}

std::string nomeAssegnato() {
    // The colour manager's own word for the profile it gives the display, where it tells.
    if (std::optional<std::string> descrizione =
            Mondo::corrente().piattaforma().gestioneColore->descrizioneAssegnata()) {
        return std::move(*descrizione);
    }
    const std::optional<std::string> chiave = assegnato();
    if (!chiave) return "\u2014";
    if (*chiave == chiaveFabbrica) return Scelta::fabbrica().nome();
    if (*chiave == fileCustom()) return nomeCustom();
    return Scelta::asus(*chiave).nome();
}

std::string fileCustom() {
    // The model name is the monitor's own text: a slash (or a NUL) in it would put the file in
    // another folder, or cut its name short.
    std::string modello = MonitorASUS::shared().modello();
    std::replace_if(
        modello.begin(), modello.end(), [](char c) { return c == '/' || c == '\0'; }, '_');
    return modello + "-Copia-Studio-Display-Velarco.icc";
}

std::string nomeCustom() {
    return MonitorASUS::shared().modello() + " \u2013 Copia Studio Display (Velarco)";
}

fs::path cartella() {
    return Mondo::corrente().piattaforma().cartelle->profiliColore();
}

fs::path sorgentiASUS() {
    return Mondo::corrente().piattaforma().cartelle->sistema(
        "/Applications/DisplayWidget Center.app/Contents/Resources");
}

std::optional<Scelta> sceltaPer(std::optional<int> modo, std::optional<int> temperatura,
                                std::optional<int> gamma) {
    if (!modo) return std::nullopt;
    switch ((*modo / 256) % 256) {
        case 5:
            return Scelta::asus("ASUS_Display_sRGB.icm");
        case 8:
            return Scelta::asus("ASUS_Display_AdobeRGB.icm");
        case 9:
            return Scelta::asus("ASUS_Display_Rec2020.icm");
        case 14:
            return Scelta::asus("ASUS_Display_Rec709.icm");
        case 10:
            // DCI-P3 is either ASUS's profile or, at 6500 K and gamma 2.2, the copy: no
            // decision until both are known.
            if (!temperatura || !gamma) return std::nullopt;
            if (*temperatura == 5 && *gamma / 256 == 120) return Scelta::copiaStudio();
            return Scelta::asus("ASUS_Display_DCIP3.icm");
        default:
            return Scelta::fabbrica();
    }
}

void allinea(bool forza) {
    if (!forza && !automatico()) return;
    const std::optional<Scelta> scelta = sceltaPer(
        valoreCorrente(Ctrl::modo), valoreCorrente(Ctrl::temperatura), valoreCorrente(Ctrl::gamma));
    if (!scelta) return;
    // Read before the lock, which guards the confirmation alone (the key of the copy asks the
    // monitor's identity for its model name).
    const bool giaAssegnata = scelta->chiave() == assegnato();
    {
        StatoProfili& s = stato();
        std::lock_guard tenuto(s.l);
        if (s.candidato == scelta) {
            ++s.conferme;
            if (!forza && (s.conferme <= 1 || giaAssegnata)) return;
        } else {
            // A choice seen for the first time waits for the next periodic check.
            s.candidato = scelta;
            s.conferme = 1;
            if (!forza) return;
        }
    }
    assegna(*scelta);
}

void allineaDopoScelta() {
    if (!automatico()) return;
    // The monitor takes a moment to move to the new mode; the cache follows it meanwhile.
    Mondo::corrente().code().sfondo().dopo(ritardoDopoScelta, [] { allinea(true); });
}

bool assegna(const Scelta& scelta) {
    const std::optional<IdDisplay> id = Monitor::displayID();
    if (!id) return false;
    Piattaforma& piattaforma = Mondo::corrente().piattaforma();
    const std::optional<InfoDisplay> info = piattaforma.display->info(*id);
    if (!info || !info->uuid) return false;
    std::optional<fs::path> profilo;
    switch (scelta.tipo) {
        case Scelta::Tipo::fabbrica:
            break;
        case Scelta::Tipo::copiaStudio:
            profilo = creaCustom();
            if (!profilo) return false;
            break;
        case Scelta::Tipo::asus:
            profilo = copiaInProfili(scelta.file);
            if (!profilo) return false;
            break;
    }
    if (!piattaforma.gestioneColore->assegnaProfilo(*info->uuid, profilo)) return false;
    impostaAssegnato(scelta.chiave());
    return true;
}

std::optional<fs::path> creaCustom() {
    const fs::path destinazione = cartella() / fileCustom();
    std::optional<std::string> sorgente;
    if (haDisplayWidgetCenter()) {
        std::error_code errore;
        if (fs::exists(destinazione, errore)) return destinazione;
        sorgente = leggiFile(sorgentiASUS() / fileDisplayP3);
    } else {
        // The system's Display P3 where one is installed, else ours.
        sorgente = displayP3DelSistema();
        if (!sorgente) {
            const std::optional<std::vector<std::uint8_t>> generato =
                profiloGenerato(fileDisplayP3);
            if (generato) sorgente.emplace(testo(*generato));
        }
    }
    if (!sorgente) return std::nullopt;
    const auto* inizio = reinterpret_cast<const std::uint8_t*>(sorgente->data());
    const std::optional<std::vector<std::uint8_t>> rinominato =
        rinomina({inizio, sorgente->size()}, nomeCustom());
    if (!rinominato) return std::nullopt;
    // Whole or not at all, as the ASUS copies.
    if (!haDisplayWidgetCenter()) return scriviSeDiverso(destinazione, *rinominato);
    if (!scriviAtomico(destinazione, testo(*rinominato))) return std::nullopt;
    return destinazione;
}

}  // namespace velarco::ProfiliColore
