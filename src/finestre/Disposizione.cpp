/*
 * Takes the monitor out of the desktop by making it mirror another display, and later gives it
 * back with the earlier arrangement. adatta() runs either step on the main queue: togli() stores
 * display origins and window frames in the settings, then mirrors; rimetti() ends the mirroring,
 * restores the origins and, after a delay, the windows. The stored text goes through codifica()
 * and the strict decodifica(). State kept for the world, under a mutex, counts recent mirrorings
 * and suspends them after a burst; the hook given to impostaAllineamento() is called once the
 * suspension is over.
 */
#include "finestre/Disposizione.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "mondo/Mondo.h"
#include "monitor/Monitor.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

using json = nlohmann::json;

// The display services list at most this many displays.
constexpr std::size_t massimoDisplay = 16;
// Narrower windows (palettes, strips) are not worth bringing back.
constexpr double larghezzaMinima = 50;
// Wait between ending the mirroring and moving the windows, which leaves the displays time to
// settle into their new places.
constexpr Durata ritardoFinestre = 2s;

// Mirroring guard: more than this many mirrorings within the window suspend it.
constexpr std::size_t duplicazioniAmmesse = 3;
constexpr Durata finestraDuplicazioni = 20s;
constexpr Durata sospensione = 60s;
// One second longer than the suspension, so the guard is open again when the hook is called; an
// earlier request to mirror would be refused.
constexpr Durata ritardoAllineamento = 61s;

// The arrangement's JSON holds three levels; deeper input is not an arrangement, and keeping
// it would only feed the recursive parts of the JSON library.
constexpr int profonditaMassima = 8;

// The guard's state and the hook to the connection logic, for one world.
struct StatoDisposizione {
    explicit StatoDisposizione(Mondo& mondo) : mondo(mondo) {}
    Mondo& mondo;
    // Held only while the three fields below are read or changed. The hook is called after
    // releasing it, so it may call back into this code without a deadlock.
    std::mutex l;
    std::function<void()> richiediAllineamento;  // guarded by `l`
    std::deque<Durata> duplicazioni;             // guarded by `l`; oldest first
    std::optional<Durata> sospesaFino;           // guarded by `l`; none: never suspended
};

// Queued work captures this reference, so the state must outlive that work.
StatoDisposizione& stato() {
    return Mondo::corrente().sottosistema<StatoDisposizione>();
}

// --- Decoding -------------------------------------------------------------------------------

std::optional<double> numero(const json& v) {
    // is_number() covers integers and floats alike, so 10 and 10.0 read the same.
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// A whole number within [minimo, massimo], written as an integer or as a float with no
// fraction.
std::optional<std::int64_t> intero(const json& v, std::int64_t minimo, std::int64_t massimo) {
    // The parser stores integers of zero or more as unsigned. minimo is not checked here because
    // the callers pass a minimum of zero or below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(massimo)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < minimo || i > massimo) return std::nullopt;
        return i;
    }
    // Text, null and other types end here too, as numero() refuses them. 3.0 gives 3, while 3.5
    // gives none.
    const std::optional<double> d = numero(v);
    // Compared as doubles, the upper bound one past it: 2^63 (where INT64_MAX rounds to) is
    // then out, so the cast below stays defined.
    if (!d || std::trunc(*d) != *d || *d < static_cast<double>(minimo) ||
        *d >= static_cast<double>(massimo) + 1.0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*d);
}

// The pointer leads into oggetto and is valid only as long as it is. A field holding JSON null is
// found, so callers still have to check the type.
const json* campo(const json& oggetto, const char* nome) {
    const auto it = oggetto.find(nome);
    return it == oggetto.end() ? nullptr : &*it;
}

// All seven fields are required with the right type; extra ones are ignored.
std::optional<Disposizione::Finestra> finestraDa(const json& v) {
    if (!v.is_object()) return std::nullopt;
    const json* pid = campo(v, "pid");
    const json* indice = campo(v, "indice");
    const json* titolo = campo(v, "titolo");
    const json* x = campo(v, "x");
    const json* y = campo(v, "y");
    const json* w = campo(v, "w");
    const json* h = campo(v, "h");
    if (!pid || !indice || !titolo || !titolo->is_string() || !x || !y || !w || !h) {
        return std::nullopt;
    }
    // Limiting the number to the range of Pid keeps the cast below from changing it. indice may be
    // any 64-bit value, even negative, because rimettiFinestre() checks it against the actual
    // list.
    const auto p = intero(*pid, std::numeric_limits<Pid>::min(), std::numeric_limits<Pid>::max());
    const auto i = intero(*indice, std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max());
    const auto nx = numero(*x), ny = numero(*y), nw = numero(*w), nh = numero(*h);
    if (!p || !i || !nx || !ny || !nw || !nh) return std::nullopt;
    return Disposizione::Finestra{.pid = static_cast<Pid>(*p),
                                  .indice = *i,
                                  .titolo = titolo->get<std::string>(),
                                  .x = *nx,
                                  .y = *ny,
                                  .w = *nw,
                                  .h = *nh};
}

// All or nothing: one bad number or window rejects the whole arrangement, so a half-read one is
// never applied.
std::optional<Disposizione::Salvata> salvataDa(const json& radice) {
    if (!radice.is_object()) return std::nullopt;
    const json* origini = campo(radice, "origini");
    const json* finestre = campo(radice, "finestre");
    if (!origini || !origini->is_object() || !finestre || !finestre->is_array()) {
        return std::nullopt;
    }
    Disposizione::Salvata salvata;
    for (const auto& [chiave, valore] : origini->items()) {
        if (!valore.is_array()) return std::nullopt;
        // Keys and list lengths are not judged here. An empty list stays as an empty entry, which
        // rimetti() passes over.
        std::vector<double>& numeri = salvata.origini[chiave];
        for (const json& n : valore) {
            const std::optional<double> d = numero(n);
            if (!d) return std::nullopt;
            numeri.push_back(*d);
        }
    }
    for (const json& f : *finestre) {
        std::optional<Disposizione::Finestra> finestra = finestraDa(f);
        if (!finestra) return std::nullopt;
        salvata.finestre.push_back(std::move(*finestra));
    }
    return salvata;
}

// A stored value of any type: text or bytes holding the JSON.
std::optional<Disposizione::Salvata> decodificaValore(const Valore& valore) {
    if (const auto* testo = std::get_if<std::string>(&valore)) {
        return Disposizione::decodifica(*testo);
    }
    if (const auto* byte = std::get_if<Bytes>(&valore)) {
        return Disposizione::decodifica(
            std::string_view(reinterpret_cast<const char*>(byte->data()), byte->size()));
    }
    // Any other type counts as unreadable, so salva() sets it aside before overwriting it.
    return std::nullopt;
}

// A display identifier written in decimal: digits only, within 32 bits.
std::optional<IdDisplay> idDa(const std::string& testo) {
    // from_chars accepts neither leading spaces nor a plus sign and reports overflow in errore.
    // "12a" yields 12 but stops before the end, so it is refused.
    IdDisplay id = 0;
    const char* fine = testo.data() + testo.size();
    const auto [resto, errore] = std::from_chars(testo.data(), fine, id);
    if (testo.empty() || errore != std::errc() || resto != fine) return std::nullopt;
    return id;
}

// --- Taking the monitor away ----------------------------------------------------------------

bool calibratoreInEsecuzione(Piattaforma& piattaforma) {
    for (const AppInEsecuzione& app : piattaforma.areaDiLavoro->inEsecuzione()) {
        if (Disposizione::eCalibratore(app)) return true;
    }
    return false;
}

// The guard, consulted last before mirroring: true refuses. Refusing for a burst suspends
// mirroring for a minute, then the connection logic is asked to bring the displays in line
// with the mode again.
bool troppeDuplicazioni(StatoDisposizione& s) {
    // An accepted call is recorded at once, so this has a side effect and must be asked only when
    // mirroring is about to follow. Mirrorings at 0, 5 and 10 s pass; a fourth at 15 s is refused
    // and suspends until 75 s, and the hook runs at about 76 s.
    const Durata adesso = s.mondo.orologio().adesso();
    {
        std::lock_guard tenuto(s.l);
        // Refusals during the suspension neither extend it nor queue another request, so one burst
        // leads to one call of the hook.
        if (s.sospesaFino && adesso < *s.sospesaFino) return true;
        // The oldest come first, so dropping can stop at the first recent one. An entry exactly 20
        // s old no longer counts.
        while (!s.duplicazioni.empty() && adesso - s.duplicazioni.front() >= finestraDuplicazioni) {
            s.duplicazioni.pop_front();
        }
        if (s.duplicazioni.size() < duplicazioniAmmesse) {
            s.duplicazioni.push_back(adesso);
            return false;
        }
        // Emptied so that counting starts from zero after the suspension.
        s.duplicazioni.clear();
        s.sospesaFino = adesso + sospensione;
    }
    s.mondo.code().principale().dopo(ritardoAllineamento, [&s] {
        // The hook is read when the delay ends, so one set in the meantime is used. It is copied
        // under the lock and called outside it.
        std::function<void()> richiedi;
        {
            std::lock_guard tenuto(s.l);
            richiedi = s.richiediAllineamento;
        }
        if (richiedi) richiedi();
    });
    return true;
}

// The windows of the regular applications whose centre lies on the monitor.
std::vector<Disposizione::Finestra> finestreSul(Piattaforma& piattaforma,
                                                const Rettangolo& monitor) {
    Accessibilita& accessibilita = *piattaforma.accessibilita;
    std::vector<Disposizione::Finestra> trovate;
    for (const AppInEsecuzione& app : piattaforma.areaDiLavoro->inEsecuzione()) {
        if (app.politica != PoliticaAttivazione::normale) continue;
        const std::optional<std::vector<RiferimentoFinestra>> finestre =
            accessibilita.finestre(app.pid);
        if (!finestre) continue;
        // i counts every window of the application, also those skipped below, because
        // rimettiFinestre() uses it as a position in the full list.
        for (std::size_t i = 0; i < finestre->size(); ++i) {
            const RiferimentoFinestra& f = (*finestre)[i];
            const Punto p = accessibilita.posizione(f).value_or(Punto{});
            const Dimensione d = accessibilita.dimensione(f).value_or(Dimensione{});
            // The centre assigns a window that straddles two displays: at x 1800 and 400 wide its
            // centre is at 2000, on a monitor that starts at 1920.
            const Punto centro{p.x + d.larghezza / 2, p.y + d.altezza / 2};
            // Written as a negated comparison so that a width that is not a number is skipped too.
            // A width of exactly 50 is also left out.
            if (!(d.larghezza > larghezzaMinima) || !monitor.contiene(centro)) continue;
            trovate.push_back({.pid = app.pid,
                               .indice = static_cast<std::int64_t>(i),
                               .titolo = accessibilita.titolo(f).value_or(""),
                               .x = p.x,
                               .y = p.y,
                               .w = d.larghezza,
                               .h = d.altezza});
        }
    }
    return trovate;
}

// Replaces the stored arrangement; one that does not decode is kept aside first, so the user
// (or a bug report) still has it.
void salva(Impostazioni& impostazioni, const Disposizione::Salvata& salvata) {
    // Encoding comes first: if it fails, the stored arrangement stays untouched.
    const std::optional<std::string> testo = Disposizione::codifica(salvata);
    if (!testo) return;
    const std::string chiave(Disposizione::chiave);
    if (const std::optional<Valore> vecchio = impostazioni.valore(chiave)) {
        if (!decodificaValore(*vecchio)) {
            impostazioni.imposta(std::string(Disposizione::chiaveIlleggibile), *vecchio);
        }
    }
    impostazioni.imposta(chiave, *testo);
}

// Each check that fails leaves displays and settings as they were. The arrangement is stored
// before the mirroring, which changes the very positions to be remembered.
void togli(StatoDisposizione& s) {
    Piattaforma& piattaforma = s.mondo.piattaforma();
    Display& display = *piattaforma.display;
    const std::optional<IdDisplay> monitor = Monitor::displayID();
    if (!monitor) return;
    const std::optional<IdDisplay> altro = Disposizione::altroSchermo();
    if (!altro) return;
    const std::optional<InfoDisplay> info = display.info(*monitor);
    // With the monitor already mirroring, storing now would replace the good arrangement with the
    // mirrored one.
    if (!info || info->duplica) return;
    // The order matters: the guard records the calls it accepts, so it is asked last and an
    // attempt stopped by a calibration program is not counted.
    if (calibratoreInEsecuzione(piattaforma) || troppeDuplicazioni(s)) return;

    Disposizione::Salvata salvata;
    std::vector<IdDisplay> attivi = display.attivi();
    if (attivi.size() > massimoDisplay) attivi.resize(massimoDisplay);
    for (const IdDisplay id : attivi) {
        if (const std::optional<InfoDisplay> d = display.info(id)) {
            // Keyed by the decimal identifier, which idDa() reads back: display 5 at (1920, 0)
            // becomes "5" with 1920 and 0.
            salvata.origini[std::to_string(id)] = {d->limiti.x, d->limiti.y};
        }
    }
    // Without the permission the window list stays empty, and the mirroring goes ahead with the
    // origins alone.
    if (piattaforma.accessibilita->autorizzato(false)) {
        salvata.finestre = finestreSul(piattaforma, info->limiti);
    }
    salva(s.mondo.impostazioni(), salvata);

    const std::unique_ptr<ConfigurazioneDisplay> configurazione = display.configura();
    if (!configurazione) return;
    configurazione->duplica(*monitor, *altro);
    if (!configurazione->completa(DurataConfigurazione::sessione)) configurazione->annulla();
}

// --- Giving the monitor back ----------------------------------------------------------------

void rimettiFinestre(Mondo& mondo, const std::vector<Disposizione::Finestra>& salvate) {
    // Runs after a delay, so the permission is asked for again and processes may have ended since
    // the windows were saved.
    Accessibilita& accessibilita = *mondo.piattaforma().accessibilita;
    if (!accessibilita.autorizzato(false)) return;
    // Grouped by process so that each window list is fetched once and the marks in presa cover all
    // of that process's saved windows. The pointers lead into salvate, which outlives them.
    std::map<Pid, std::vector<const Disposizione::Finestra*>> perProcesso;
    for (const Disposizione::Finestra& f : salvate) perProcesso[f.pid].push_back(&f);

    for (const auto& [pid, sue] : perProcesso) {
        const std::optional<std::vector<RiferimentoFinestra>> L = accessibilita.finestre(pid);
        if (!L) continue;  // the application quit
        // A window taken stays in its place, so the others keep their positions in the list,
        // and is never used twice.
        std::vector<bool> presa(L->size(), false);
        // Title first, position second. With two windows called "Note", the first saved takes the
        // first match and the second moves on to the next, because the first is marked.
        for (const Disposizione::Finestra* f : sue) {
            std::optional<std::size_t> scelta;
            if (!f->titolo.empty()) {
                for (std::size_t i = 0; i < L->size() && !scelta; ++i) {
                    if (!presa[i] && accessibilita.titolo((*L)[i]) == f->titolo) scelta = i;
                }
            }
            // Used for an empty or changed title. The sign is checked before the cast, since a
            // negative index would become a huge unsigned one.
            if (!scelta && f->indice >= 0 && static_cast<std::uint64_t>(f->indice) < L->size() &&
                !presa[static_cast<std::size_t>(f->indice)]) {
                scelta = static_cast<std::size_t>(f->indice);
            }
            // Neither title nor position leads to a free window, for example because it was
            // closed; the others are still restored.
            if (!scelta) continue;
            presa[*scelta] = true;
            const RiferimentoFinestra& finestra = (*L)[*scelta];
            // Position again after the size: an application may shift the window while
            // resizing.
            accessibilita.impostaPosizione(finestra, {f->x, f->y});
            accessibilita.impostaDimensione(finestra, {f->w, f->h});
            accessibilita.impostaPosizione(finestra, {f->x, f->y});
        }
    }
}

// Does nothing unless the monitor is mirroring, so it can be called repeatedly.
void rimetti(StatoDisposizione& s) {
    Display& display = *s.mondo.piattaforma().display;
    const std::optional<IdDisplay> monitor = Monitor::displayID();
    if (!monitor) return;
    const std::optional<InfoDisplay> info = display.info(*monitor);
    if (!info || !info->duplica) return;

    const std::optional<Disposizione::Salvata> salvata = Disposizione::salvata();
    const std::unique_ptr<ConfigurazioneDisplay> configurazione = display.configura();
    if (!configurazione) return;
    // Ending the mirroring does not depend on a stored arrangement: without a readable one the
    // monitor is given back all the same, only with no origins set.
    configurazione->duplica(*monitor, std::nullopt);
    if (salvata) {
        for (const auto& [chiave, origine] : salvata->origini) {
            const std::optional<IdDisplay> id = idDa(chiave);
            // An entry that is not an identifier with exactly two coordinates is skipped, and the
            // rest still apply.
            if (!id || origine.size() != 2) continue;
            configurazione->origine(*id, puntiInteri(origine[0]), puntiInteri(origine[1]));
        }
    }
    // On failure the stored arrangement is kept, so a later call can try again with it.
    if (!configurazione->completa(DurataConfigurazione::sessione)) {
        configurazione->annulla();
        return;
    }
    if (!salvata || salvata->finestre.empty()) return;
    Mondo& mondo = s.mondo;
    // The windows are copied into the task because salvata ends with this function; mondo is held
    // by reference and must still exist when the task runs.
    mondo.code().principale().dopo(ritardoFinestre, [&mondo, finestre = salvata->finestre] {
        rimettiFinestre(mondo, finestre);
    });
    // Can go before the task has run, as the task owns its copy.
    mondo.impostazioni().rimuovi(std::string(Disposizione::chiave));
}

// The arrangement as its JSON document; none for a number JSON cannot hold.
std::optional<nlohmann::ordered_json> documentoDi(const Disposizione::Salvata& salvata) {
    using ordered_json = nlohmann::ordered_json;
    ordered_json origini = ordered_json::object();
    for (const auto& [chiave, numeri] : salvata.origini) {
        ordered_json elenco = ordered_json::array();
        for (const double n : numeri) {
            // The library would write such a number as null, which decodifica() refuses, so the
            // whole document is given up here instead.
            if (!std::isfinite(n)) return std::nullopt;
            elenco.push_back(n);
        }
        origini[chiave] = std::move(elenco);
    }
    ordered_json finestre = ordered_json::array();
    for (const Disposizione::Finestra& f : salvata.finestre) {
        for (const double n : {f.x, f.y, f.w, f.h}) {
            if (!std::isfinite(n)) return std::nullopt;
        }
        finestre.push_back({{"pid", f.pid},
                            {"indice", f.indice},
                            {"titolo", f.titolo},
                            {"x", f.x},
                            {"y", f.y},
                            {"w", f.w},
                            {"h", f.h}});
    }
    return ordered_json{{"origini", std::move(origini)}, {"finestre", std::move(finestre)}};
}

// The calibration programs of Linux desktops, by any of the names a process carries.
bool nomeDiCalibratoreLinux(std::string nome) {
    // tolower() is undefined for negative values, hence the unsigned char for bytes above 127.
    std::ranges::transform(nome, nome.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // DisplayCAL's profile loader stays running from login and calibrates nothing (its
    // process name is cut to 15 characters).
    constexpr std::string_view strumento = "displaycal-";
    constexpr std::string_view caricatore = "displaycal-apply-profiles";
    // Any prefix longer than "displaycal-" counts as the loader, so the cut form "displaycal-appl"
    // is excluded as well. This must come before the starts_with test below, which would accept
    // it.
    if (nome.size() > strumento.size() && caricatore.starts_with(nome)) return false;
    return nome == "displaycal" || nome.starts_with(strumento) || nome == "dispcal" ||
           nome == "dispread" || nome == "gcm-calibrate";
}

bool calibratoreLinux(const AppInEsecuzione& app) {
    if (nomeDiCalibratoreLinux(app.nome)) return true;
    if (app.percorso && nomeDiCalibratoreLinux(std::filesystem::path(*app.percorso).filename()))
        return true;
    if (!app.bundle) return false;
    // A desktop entry's id, with or without its extension, plain ("displaycal") or
    // reverse-DNS ("net.displaycal.DisplayCAL").
    std::string id = *app.bundle;
    // Without this, the part after the last dot would be "desktop".
    // "net.displaycal.DisplayCAL.desktop" becomes "DisplayCAL", which is then compared in lower
    // case.
    if (id.ends_with(".desktop")) id.resize(id.size() - std::string_view(".desktop").size());
    // With no dot, rfind() gives npos, and adding one wraps to 0, so the whole id is used.
    return nomeDiCalibratoreLinux(id.substr(id.rfind('.') + 1));
}

long long millisecondi(Durata d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

}  // namespace

namespace Disposizione {

// Any mode other than "pc" gives the monitor back. The call waits for the queue, so on return the
// displays have been dealt with, while windows may still be waiting for their delay.
void adatta(const std::string& modo) {
    StatoDisposizione& s = stato();
    s.mondo.code().principale().eseguiEAttendi([&s, modo] {
        if (modo == "pc") {
            togli(s);
        } else {
            rimetti(s);
        }
    });
}

// Chooses the widest active display that is not itself mirroring. On equal widths the first listed
// wins: 1920, 2560, 2560 gives the second.
std::optional<IdDisplay> altroSchermo() {
    const std::optional<IdDisplay> monitor = Monitor::displayID();
    if (!monitor) return std::nullopt;
    Display& display = *Mondo::corrente().piattaforma().display;
    std::vector<IdDisplay> online = display.online();
    if (online.size() > massimoDisplay) online.resize(massimoDisplay);
    std::optional<InfoDisplay> scelto;
    for (const IdDisplay id : online) {
        if (id == *monitor) continue;
        const std::optional<InfoDisplay> info = display.info(id);
        if (!info || info->duplica || !info->attivo) continue;
        if (!scelto || info->limiti.larghezza > scelto->limiti.larghezza) scelto = info;
    }
    if (!scelto) return std::nullopt;
    return scelto->id;
}

// A monitor that is already mirroring counts as two screens, even if altroSchermo() finds none.
bool dueSchermi() {
    if (altroSchermo()) return true;
    const std::optional<IdDisplay> monitor = Monitor::displayID();
    if (!monitor) return false;
    const std::optional<InfoDisplay> info = Mondo::corrente().piattaforma().display->info(*monitor);
    return info && info->duplica;
}

bool eCalibratore(const AppInEsecuzione& app) {
    if (app.bundle == "com.apple.displaycalibrator") return true;
    if (calibratoreLinux(app)) return true;
    if (!app.percorso) return false;
    // A bundle's location may come with the trailing separator of a folder.
    std::string percorso = *app.percorso;
    while (percorso.size() > 1 && percorso.back() == '/') percorso.pop_back();
    // filename() of a path ending in a separator is empty, so the name can be compared only after
    // the loop above.
    const std::string nome = std::filesystem::path(percorso).filename().string();
    return nome == "Pro Display Calibrator.app" || nome == "Display Calibrator.app";
}

// Replaces any earlier hook. An empty function switches the request off, since it is tested before
// the call.
void impostaAllineamento(std::function<void()> richiediAllineamento) {
    StatoDisposizione& s = stato();
    std::lock_guard tenuto(s.l);
    s.richiediAllineamento = std::move(richiediAllineamento);
}

// None when a coordinate is not finite; salva() then writes nothing.
std::optional<std::string> codifica(const Salvata& salvata) {
    const std::optional<nlohmann::ordered_json> documento = documentoDi(salvata);
    if (!documento) return std::nullopt;
    // A title that is not valid UTF-8 (another application's bytes) is stored with the
    // replacement character: that window then comes back by its place in the list.
    return documento->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<Salvata> decodifica(std::string_view testo) {
    // The flag is needed besides is_discarded(): a nested value refused by the callback is merely
    // left out, and the outer document would still look valid.
    bool troppoProfondo = false;
    const auto misura = [&](int profondita, json::parse_event_t, json&) {
        troppoProfondo = troppoProfondo || profondita > profonditaMassima;
        return !troppoProfondo;
    };
    const json radice = json::parse(testo, misura, /*allow_exceptions=*/false);
    if (troppoProfondo || radice.is_discarded()) return std::nullopt;
    return salvataDa(radice);
}

// None both when nothing is stored and when it cannot be read; descrivi() tells the two apart.
std::optional<Salvata> salvata() {
    const std::optional<Valore> valore =
        Mondo::corrente().impostazioni().valore(std::string(chiave));
    if (!valore) return std::nullopt;
    return decodificaValore(*valore);
}

// Reports the stored arrangement and the guard without changing either: null when nothing is
// stored, "illeggibile" when it does not decode.
nlohmann::ordered_json descrivi() {
    using ordered_json = nlohmann::ordered_json;
    StatoDisposizione& s = stato();
    ordered_json memorizzata;  // null: none stored
    if (const std::optional<Valore> valore = s.mondo.impostazioni().valore(std::string(chiave))) {
        const std::optional<Salvata> letta = decodificaValore(*valore);
        const std::optional<ordered_json> documento = letta ? documentoDi(*letta) : std::nullopt;
        memorizzata = documento ? *documento : ordered_json("illeggibile");
    }
    const Durata adesso = s.mondo.orologio().adesso();
    std::size_t recenti = 0;
    std::optional<Durata> sospesaFino;
    {
        std::lock_guard tenuto(s.l);
        // Counts with the same limit as troppeDuplicazioni() but removes nothing; each true
        // comparison adds one.
        for (const Durata t : s.duplicazioni) recenti += adesso - t < finestraDuplicazioni;
        // A suspension already over is reported as null, like one that never was.
        if (s.sospesaFino && adesso < *s.sospesaFino) sospesaFino = s.sospesaFino;
    }
    return {{"salvata", std::move(memorizzata)},
            {"duplicazioniRecenti", recenti},
            {"sospesaFino", sospesaFino ? ordered_json(millisecondi(*sospesaFino)) : ordered_json()}};
}

}  // namespace Disposizione

}  // namespace velarco
