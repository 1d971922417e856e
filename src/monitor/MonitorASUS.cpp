/*
 * Identifies which attached ASUS display to drive, learns which VCP codes it declares and answers
 * what it can do. aggiorna() picks the display, points DDC at it and, when needed, loads its
 * capability string from the settings, from DisplayWidget Center's file or from the monitor
 * itself. The last runs on the background queue with retries, and monitorRisponde() restarts it
 * later if it failed. Results land in a code map and a flag guarded by `l_`, which the queries
 * read; until the flag is set every code counts as supported.
 */
#include "monitor/MonitorASUS.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "base/L.h"
#include "mondo/Mondo.h"
#include "monitor/DDC.h"
#include "monitor/DisplayWidgetCenter.h"
#include "monitor/Immagine.h"
#include "monitor/Sistema.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

// The system lists at most this many online displays.
constexpr std::size_t massimoDisplay = 16;

// Three tries with a pause between them: one round takes at least 4 s when all of them fail, plus
// the reads.
constexpr int tentativiCapacita = 3;
constexpr Durata pausaCapacita = 2s;
// After a failed read with the monitor answering controls, the next one waits this long;
// after the last pause only a display change asks again.
constexpr std::array<Durata, 3> pauseRilettura = {30s, 120s, 600s};
// A monitor polling heard within this long before a failed read was answering its controls.
constexpr Durata finestraRisposta = 15s;

// The key holds the model name alone, so two monitors of one model share a stored capability
// string.
std::string chiaveCapacita(const std::string& modello) {
    return "capacita." + modello;
}

// Every occurrence of "ASUS " taken out, in one pass, then white space trimmed at both ends.
std::string senzaPrefisso(const std::string& nome) {
    constexpr std::string_view prefisso = "ASUS ";
    std::string pulito;
    std::size_t da = 0;
    for (std::size_t trovato = nome.find(prefisso); trovato != std::string::npos;
         trovato = nome.find(prefisso, da)) {
        pulito.append(nome, da, trovato - da);
        // The search resumes after the removed piece in the original text, so a prefix formed by
        // the removal itself stays: "ASASUS US X" becomes "ASUS X".
        da = trovato + prefisso.size();
    }
    pulito.append(nome, da);
    constexpr const char* spazi = " \t\n\r\f\v";
    const std::size_t primo = pulito.find_first_not_of(spazi);
    if (primo == std::string::npos) return {};
    return pulito.substr(primo, pulito.find_last_not_of(spazi) - primo + 1);
}

std::string esadecimale(std::uint8_t code) {
    // Five bytes hold "0x", two digits and the terminator; code 4 becomes "0x04".
    char testo[5];
    std::snprintf(testo, sizeof testo, "0x%02X", code);
    return testo;
}

nlohmann::json nomi(const std::vector<Opzione>& elenco) {
    nlohmann::json righe = nlohmann::json::array();
    for (const Opzione& opzione : elenco) righe.push_back(opzione.nome);
    return righe;
}

bool esadecimale(char c) {
    // Setting bit 0x20 turns an upper-case letter into its lower-case one, so 'F' (0x46) is tested
    // as 'f' (0x66).
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Expects a character that esadecimale() accepted; anything else gives a meaningless number. 'C'
// becomes 'c', then 2 + 10 = 12.
int cifra(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Most significant digit first: "1A" gives 1 * 16 + 10 = 26. Callers pass at most four digits, so
// the int cannot overflow.
int numero(std::string_view cifre) {
    int valore = 0;
    for (char c : cifre) valore = valore * 16 + cifra(c);
    return valore;
}

// Reads text from `pos` on, one character at a time.
struct Lettore {
    std::string_view testo;
    std::size_t pos = 0;

    bool finito() const { return pos >= testo.size(); }
    // Call only while finito() is false: the index is not checked.
    char corrente() const { return testo[pos]; }
    void saltaSpazi() {
        while (!finito() && corrente() == ' ') ++pos;
    }
    // Returns an empty view and does not move when the current character is no hex digit. The
    // caller must then step on by itself, or its loop would never end.
    std::string_view cifre() {
        const std::size_t inizio = pos;
        while (!finito() && esadecimale(corrente())) ++pos;
        return testo.substr(inizio, pos - inizio);
    }
};

// Skips a bracketed list from just after its "(" to its matching ")" (or the end of the
// text), lists nested in it included: some firmwares nest lists inside a code's values.
void saltaLista(Lettore& lettore) {
    // The caller has already passed the opening bracket, hence 1. For "1(2)3)" the depth goes 1,
    // 2, 1, 0, and the position ends just after the last bracket.
    std::size_t profondita = 1;
    while (!lettore.finito() && profondita > 0) {
        if (lettore.corrente() == '(') ++profondita;
        if (lettore.corrente() == ')') --profondita;
        ++lettore.pos;
    }
}

// A value list, from after its "(" to its ")" (or the end of the text). A run of four
// digits is one 16-bit value; any other run is a sequence of bytes. A list nested inside
// belongs to a value, not to the code, and is left out.
std::vector<int> listaValori(Lettore& lettore) {
    std::vector<int> valori;
    while (true) {
        lettore.saltaSpazi();
        if (lettore.finito()) break;
        if (lettore.corrente() == ')') {
            ++lettore.pos;
            break;
        }
        if (lettore.corrente() == '(') {
            ++lettore.pos;
            saltaLista(lettore);
            continue;
        }
        const std::string_view cifre = lettore.cifre();
        if (cifre.empty()) {
            // Neither space, bracket nor digit: step over it, because cifre() did not move and the
            // loop would otherwise stall here.
            ++lettore.pos;
        } else if (cifre.size() == 4) {
            valori.push_back(numero(cifre));
        } else {
            for (std::size_t i = 0; i + 1 < cifre.size(); i += 2) {
                valori.push_back(numero(cifre.substr(i, 2)));
            }
        }
    }
    return valori;
}

}  // namespace

std::string_view MonitorASUS::rawValue(Serie serie) {
    switch (serie) {
        case Serie::proArt:
            return "ProArt";
        case Serie::rog:
            return "ROG";
        case Serie::tuf:
            return "TUF";
        case Serie::standard:
            return "ASUS";
    }
    return "ASUS";
}

MonitorASUS::Serie MonitorASUS::serieDi(std::string_view modello) {
    // Matching ignores case. It looks at the first two letters only, so the name must already have
    // lost its "ASUS " prefix, or it would fall to the standard series.
    std::string maiuscolo(modello);
    std::transform(maiuscolo.begin(), maiuscolo.end(), maiuscolo.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (maiuscolo.starts_with("PA")) return Serie::proArt;
    if (maiuscolo.starts_with("PG") || maiuscolo.starts_with("XG")) return Serie::rog;
    if (maiuscolo.starts_with("VG")) return Serie::tuf;
    return Serie::standard;
}

const std::vector<Opzione>& MonitorASUS::tutteLeTemperature() {
    static const std::vector<Opzione> elenco{
        {"4000K", 3}, {"5000K", 4}, {"5500K", 14}, {"DCI-P3 (6300K)", 15}, {"6500K", 5},
        {"7500K", 6}, {"8200K", 7}, {"9300K", 8},  {"10000K", 9},          {"M Model", 17},
    };
    return elenco;
}

const std::vector<Opzione>& MonitorASUS::tuttiIGamma() {
    static const std::vector<Opzione> elenco{
        {"1.8", 0x5000}, {"2.0", 0x6400}, {"2.2", 0x7800}, {"2.4", 0x8C00}, {"2.6", 0xA000},
    };
    return elenco;
}

const std::vector<Opzione>& MonitorASUS::tuttiGliIngressi() {
    static const std::vector<Opzione> elenco{
        {"USB-C", 0x1A},  {"USB-C 2", 0x1B},     {"HDMI", 0x11},
        {"HDMI 2", 0x12}, {"DisplayPort", 0x0F}, {"DisplayPort 2", 0x10},
    };
    return elenco;
}

// Walks the first "vcp(" section and maps each code to its declared values: "vcp(02 14(05 08) 60)"
// gives 0x02 with none, 0x14 with 5 and 8, and 0x60 with none. The result is none without such a
// section and an empty map when it lists no codes; callers treat both as unusable text.
std::optional<MappaVCP> MonitorASUS::analizza(std::string_view text) {
    const std::size_t inizio = text.find("vcp(");
    if (inizio == std::string_view::npos) return std::nullopt;

    MappaVCP mappa;
    Lettore lettore{text, inizio + 4};
    while (true) {
        lettore.saltaSpazi();
        // The end of the text closes the section too, so a string cut short still yields the codes
        // read up to there.
        if (lettore.finito() || lettore.corrente() == ')') break;
        if (lettore.corrente() == '(') {
            // A list with no code before it declares nothing.
            ++lettore.pos;
            saltaLista(lettore);
            continue;
        }
        const std::string_view cifre = lettore.cifre();
        if (cifre.empty()) {
            ++lettore.pos;
            continue;
        }
        // Many firmwares pack codes without spaces ("02030405"): an even run is a row of
        // two-digit codes. An odd run of three or more is no code at all; a single digit is
        // one written without its leading zero.
        if (cifre.size() > 1 && cifre.size() % 2 == 1) continue;
        std::vector<std::uint8_t> codici;
        for (std::size_t i = 0; i < cifre.size(); i += 2) {
            // substr stops at the end of the run, so a lone "2" is read as 0x02.
            codici.push_back(static_cast<std::uint8_t>(numero(cifre.substr(i, 2))));
        }
        lettore.saltaSpazi();
        std::vector<int> valori;
        if (!lettore.finito() && lettore.corrente() == '(') {
            ++lettore.pos;
            valori = listaValori(lettore);
        }
        // The list that follows a packed run belongs to its last code. Monitors list codes in
        // ascending order: the end is the right place, usually.
        for (std::size_t i = 0; i < codici.size(); ++i) {
            // A code that appears twice keeps its last list. The values are moved out only on the
            // final turn, so no earlier code can take them.
            mappa.insert_or_assign(mappa.end(), codici[i],
                                   i + 1 == codici.size() ? std::move(valori)
                                                          : std::vector<int>{});
        }
    }
    return mappa;
}

MonitorASUS::MonitorASUS(Mondo& mondo) : mondo_(mondo) {}

MonitorASUS& MonitorASUS::shared() {
    return Mondo::corrente().sottosistema<MonitorASUS>();
}

bool MonitorASUS::eASUS(std::uint32_t produttore) {
    return produttore == codiceASUS || produttore == codiceACI;
}

// Looks for a product name by manufacturer and model number, for displays the desktop gives no
// name. The first entry with a name that is not empty wins.
std::optional<std::string> MonitorASUS::nomeDaRegistro(std::uint32_t modello) const {
    for (const AttributiProdotto& voce : mondo_.piattaforma().registro->framebuffer()) {
        // The range is tested before the cast, so a negative or oversized number is not wrapped
        // into a valid manufacturer code.
        const bool asus = voce.produttore && *voce.produttore >= 0 &&
                          *voce.produttore <= 0xFFFF &&
                          eASUS(static_cast<std::uint32_t>(*voce.produttore));
        if (asus && voce.prodotto == modello && voce.nome &&
            !voce.nome->empty()) {
            return voce.nome;
        }
    }
    return std::nullopt;
}

std::vector<MonitorASUS::Candidato> MonitorASUS::candidati() const {
    Piattaforma& piattaforma = mondo_.piattaforma();
    std::vector<IdDisplay> online = piattaforma.display->online();
    if (online.size() > massimoDisplay) online.resize(massimoDisplay);
    std::vector<Candidato> trovati;
    for (IdDisplay id : online) {
        const std::optional<InfoDisplay> info = piattaforma.display->info(id);
        // Displays that cannot be described, come from another maker or are built in are no
        // candidates.
        if (!info || !eASUS(info->produttore) || info->integrato) continue;

        std::string nome;
        // The name comes from the desktop's screen with the same number, else from the registry,
        // else from the product number.
        for (const SchermoDesktop& schermo : piattaforma.schermi->elenco()) {
            if (schermo.numero == id) {
                nome = schermo.nome;
                break;
            }
        }
        if (nome.empty()) nome = nomeDaRegistro(info->modello).value_or("");
        nome = senzaPrefisso(nome);
        // Tested again after the prefix is removed, since a name made only of "ASUS " is empty by
        // now. Later code takes an empty model to mean that no monitor was found.
        if (nome.empty()) nome = "ASUS " + std::to_string(info->modello);
        trovati.push_back({id, IdentitaDisplay{info->produttore, info->modello, info->seriale},
                           std::move(nome), info->connettore});
    }
    return trovati;
}

std::optional<IdentitaDisplay> MonitorASUS::scelto() const {
    const std::optional<std::vector<std::int64_t>> n = mondo_.impostazioni().interi(chiaveScelto);
    return n ? IdentitaDisplay::daNumeri(*n) : std::nullopt;
}

// The choice is stored before aggiorna() runs, because identifica() reads it back from the
// settings.
void MonitorASUS::scegli(const IdentitaDisplay& edid) {
    mondo_.impostazioni().imposta(chiaveScelto, edid.numeri());
    aggiorna();
}

// Overrides the stored choice without changing it; passing none lifts the override. The lock
// covers just the assignment, since aggiorna() takes `l_` itself.
void MonitorASUS::imponi(std::optional<IdentitaDisplay> edid) {
    {
        std::lock_guard tenuto(l_);
        imposto_ = edid;
    }
    aggiorna();
}

// The imposed display or nothing; else the chosen one when it is there, else the first.
std::optional<MonitorASUS::Candidato> MonitorASUS::identifica() const {
    const std::vector<Candidato> trovati = candidati();
    std::optional<IdentitaDisplay> imposto;
    {
        std::lock_guard tenuto(l_);
        imposto = imposto_;
    }
    const std::optional<IdentitaDisplay> voluto = imposto ? imposto : scelto();
    const auto quello = std::find_if(trovati.begin(), trovati.end(),
                                     [&](const Candidato& c) { return c.edid == voluto; });
    if (quello != trovati.end()) return *quello;
    // An imposed display that is absent gives none. Only a stored choice that is absent may give
    // way to the first candidate.
    if (imposto || trovati.empty()) return std::nullopt;
    return trovati.front();
}

// Makes the identified display the current one. State changes happen under `l_` in one step, while
// the calls to DDC, Immagine and the capability loading stay outside it, as loading locks `l_`
// again.
void MonitorASUS::aggiorna() {
    const std::optional<Candidato> trovato = identifica();
    const std::optional<IdentitaDisplay> edid =
        trovato ? std::optional(trovato->edid) : std::nullopt;
    // Every DDC/CI operation from now on goes to this display's connection.
    DDC::scegliDisplay(edid);
    bool daCaricare = false;
    bool altroDisplay = false;
    {
        std::lock_guard tenuto(l_);
        const std::string modello = trovato ? trovato->modello : std::string();
        // This compares models, not displays: swapping one unit for another of the same model
        // keeps the capability map, though the cached control values are still dropped below.
        const bool cambiato = modello != modello_;
        // The last driven display is remembered while none is attached. Unplugging A and plugging
        // it back keeps its cached values; plugging in B instead discards them.
        altroDisplay = edid && ultimoGuidato_ && *edid != *ultimoGuidato_;
        if (edid) ultimoGuidato_ = edid;
        id_ = trovato ? std::optional(trovato->id) : std::nullopt;
        edid_ = edid;
        modello_ = modello;
        if (cambiato) {
            vcp_.clear();
            lette_ = false;
            daRileggere_ = false;
            falliteConRisposta_ = 0;
        }
        // The same model is loaded again as long as no capability string has been accepted for it,
        // so a display change also revives a read that had been given up.
        daCaricare = id_ && (cambiato || !lette_);
    }
    // What was read or asked of the last display is not this one's.
    if (altroDisplay) Immagine::shared().dimentica();
    if (daCaricare) caricaCapacita();
}

// Tries the stored string, then the other application's file, then the monitor. A text that
// applica() refuses counts as absent, so a damaged stored string does not block the later sources.
void MonitorASUS::caricaCapacita() {
    const std::string nome = modello();
    const std::string chiave = chiaveCapacita(nome);
    Impostazioni& impostazioni = mondo_.impostazioni();
    if (const auto salvata = impostazioni.testo(chiave); salvata && applica(*salvata)) return;

    const auto dati = DisplayWidgetCenter::dati(nome);
    if (dati && dati->capabilityString && applica(*dati->capabilityString)) {
        // Stored only once applica() has accepted it, so the next start finds it in the settings.
        impostazioni.imposta(chiave, *dati->capabilityString);
        return;
    }

    {
        std::lock_guard tenuto(l_);
        if (!iniziaLettura()) return;
    }
    // The model's name travels with the read, so that its end can tell whether the same model is
    // still attached.
    mondo_.code().sfondo().esegui([this, nome] { leggiDalMonitor(nome, 1); });
}

// Claims the single read slot; call with `l_` held, so that test and claim are one step. False
// means a read is already under way and the request is dropped. Claiming also cancels a planned
// re-read, which this one replaces.
bool MonitorASUS::iniziaLettura() {
    if (inLettura_) return false;
    inLettura_ = true;
    daRileggere_ = false;
    return true;
}

// Starts the planned re-read once its time has come. It keeps no timer of its own: without calls
// to this method a planned read does not start.
void MonitorASUS::monitorRisponde() {
    const Durata adesso = mondo_.orologio().adesso();
    std::string nome;
    {
        std::lock_guard tenuto(l_);
        // Noted even when no read is due, because letturaFallita() uses it to tell a silent
        // monitor from one that only withholds its capabilities.
        ultimaRisposta_ = adesso;
        const bool dovuta = daRileggere_ && id_ && !lette_ && adesso >= prossimaLettura_;
        if (!dovuta || !iniziaLettura()) return;
        nome = modello_.empty() ? "ASUS" : modello_;
    }
    mondo_.code().sfondo().esegui([this, nome] { leggiDalMonitor(nome, 1); });
}

// One try of a read. The slot claimed by iniziaLettura() stays taken through the pauses between
// tries and is freed on success or in letturaFallita(), so two rounds cannot overlap.
void MonitorASUS::leggiDalMonitor(const std::string& nome, int prova) {
    {
        const std::optional<DDC::TestoCapacita> letto = DDC::capabilities().valore();
        std::optional<MappaVCP> mappa;
        if (letto) mappa = analizza(letto->testo);
        // A text without usable codes counts as a failed try, just like no text at all.
        if (mappa && !mappa->empty()) {
            bool proprio = false;
            bool daSalvare = false;
            bool ancoraDaLeggere = false;
            {
                std::lock_guard tenuto(l_);
                inLettura_ = false;
                // Only what came through the identified display's own connection is that
                // model's, to be kept for good. Through a connection whose display the
                // platform cannot tell it serves this run and is never stored.
                const bool stessoModello = (modello_.empty() ? "ASUS" : modello_) == nome;
                proprio = stessoModello && (!letto->display || letto->display == edid_);
                daSalvare = proprio && letto->display.has_value();
                if (proprio) {
                    vcp_ = std::move(*mappa);
                    lette_ = true;
                }
                ancoraDaLeggere = id_ && !lette_;
            }
            if (daSalvare) {
                mondo_.impostazioni().imposta(chiaveCapacita(nome), letto->testo);
            } else if (ancoraDaLeggere) {
                // Another monitor was plugged in during the read: what was read may belong to
                // either, so it is dropped and the one there now is asked again.
                caricaCapacita();
            }
            return;
        }
    }
    if (prova < tentativiCapacita) {
        // The pause between tries leaves the bus, and the background queue, to others.
        mondo_.code().sfondo().dopo(pausaCapacita,
                                    [this, nome, prova] { leggiDalMonitor(nome, prova + 1); });
        return;
    }
    letturaFallita();
}

// Ends a round whose tries all failed and decides when monitorRisponde() may start another.
// Nothing is planned when the monitor is gone or its capabilities have come from elsewhere
// meanwhile.
void MonitorASUS::letturaFallita() {
    const Durata adesso = mondo_.orologio().adesso();
    std::lock_guard tenuto(l_);
    inLettura_ = false;
    if (!id_ || lette_) return;
    // Silent (another input shown, DisplayWidget Center, asleep): worth asking as soon as it
    // answers again. Answering controls but not this: wait longer each time.
    const bool rispondeva = ultimaRisposta_ && adesso - *ultimaRisposta_ <= finestraRisposta;
    if (!rispondeva) {
        daRileggere_ = true;
        // Due at once, so the next answer from the monitor starts the read. This case does not use
        // up one of the growing pauses.
        prossimaLettura_ = adesso;
        return;
    }
    // The first three such failures plan a read after 30, 120 and 600 seconds. A fourth returns
    // here with nothing planned, as iniziaLettura() had cleared the flag; the count restarts when
    // the model changes.
    if (falliteConRisposta_ >= static_cast<int>(pauseRilettura.size())) return;
    daRileggere_ = true;
    prossimaLettura_ = adesso + pauseRilettura[static_cast<std::size_t>(falliteConRisposta_)];
    ++falliteConRisposta_;
}

// Parses before taking the lock, then replaces map and flag together, so no reader sees one
// without the other. Text that yields no codes leaves the present state untouched.
bool MonitorASUS::applica(const std::string& text) {
    std::optional<MappaVCP> mappa = analizza(text);
    if (!mappa || mappa->empty()) return false;
    std::lock_guard tenuto(l_);
    vcp_ = std::move(*mappa);
    lette_ = true;
    return true;
}

std::optional<IdDisplay> MonitorASUS::displayID() const {
    std::lock_guard tenuto(l_);
    return id_;
}

std::optional<IdentitaDisplay> MonitorASUS::edid() const {
    std::lock_guard tenuto(l_);
    return edid_;
}

std::string MonitorASUS::modello() const {
    std::lock_guard tenuto(l_);
    return modello_.empty() ? "ASUS" : modello_;
}

MonitorASUS::Serie MonitorASUS::serie() const {
    return serieDi(modello());
}

std::string MonitorASUS::nomeCompleto() const {
    return nomeCompletoDi(modello());
}

// Adds a distinguishing part only when another candidate has the same model: the connector if
// known, else the serial number.
std::string MonitorASUS::nomeDistinto(const Candidato& candidato,
                                      const std::vector<Candidato>& tutti) {
    const std::string nome = nomeCompletoDi(candidato.modello);
    const bool gemello = std::any_of(tutti.begin(), tutti.end(), [&](const Candidato& altro) {
        return altro.id != candidato.id && altro.modello == candidato.modello;
    });
    if (!gemello) return nome;
    if (!candidato.connettore.empty()) return nome + " · " + candidato.connettore;
    return nome + " · " + L("seriale %d", candidato.edid.seriale);
}

// "PA1" becomes "ASUS ProArt PA1"; a model of no known series gets just "ASUS " before it.
std::string MonitorASUS::nomeCompletoDi(const std::string& modello) {
    const Serie tipo = serieDi(modello);
    std::string completo = "ASUS ";
    if (tipo != Serie::standard) completo += std::string(rawValue(tipo)) + " ";
    return completo + modello;
}

bool MonitorASUS::capacitaLette() const {
    std::lock_guard tenuto(l_);
    return lette_;
}

bool MonitorASUS::letturaInCorso() const {
    std::lock_guard tenuto(l_);
    return inLettura_;
}

// Before the capabilities are read every code passes, so controls are not refused merely because
// the list has not arrived.
bool MonitorASUS::supporta(std::uint8_t code) const {
    std::lock_guard tenuto(l_);
    return !lette_ || vcp_.contains(code);
}

// None covers both a code that is not declared and one declared without a list. Callers read it as
// no restriction, so ask supporta() when the difference matters.
std::optional<std::vector<int>> MonitorASUS::valori(std::uint8_t code) const {
    std::lock_guard tenuto(l_);
    const auto trovato = vcp_.find(code);
    if (trovato == vcp_.end() || trovato->second.empty()) return std::nullopt;
    return trovato->second;
}

bool MonitorASUS::haModiProArt() const {
    return serie() == Serie::proArt && supporta(0xE3);
}
bool MonitorASUS::haPBP() const {
    return supporta(0xF4) && supporta(0xF7);
}
bool MonitorASUS::haSensoreRotazione() const {
    return supporta(0xAA);
}
bool MonitorASUS::haRGB() const {
    return supporta(0x16) && supporta(0x18) && supporta(0x1A);
}
bool MonitorASUS::haOffset() const {
    return supporta(0x6C) && supporta(0x6E) && supporta(0x70);
}
bool MonitorASUS::haRipristino() const {
    return supporta(0x04);
}

// Keeps the order of scelte(), whatever order the monitor declares. Declared numbers are compared
// with the bare mode code, not with the value written to select it: 1, 5 and 8 give Native, sRGB
// and Adobe RGB.
std::vector<ModoProArt> MonitorASUS::modiProArt() const {
    if (!haModiProArt()) return {};
    const std::optional<std::vector<int>> dichiarati = valori(0xE3);
    if (!dichiarati) return ModoProArt::scelte();
    std::vector<ModoProArt> modi;
    for (const ModoProArt& modo : ModoProArt::scelte()) {
        if (std::find(dichiarati->begin(), dichiarati->end(), modo.code) != dichiarati->end()) {
            modi.push_back(modo);
        }
    }
    return modi;
}

// Keeps the options whose value the monitor declares, in the order of `elenco`; without a declared
// list all of them stay. `trasforma`, when given, converts an option's value to the form used in
// the declaration. Declared inputs 0x0F and 0x11 leave HDMI, then DisplayPort.
std::vector<Opzione> MonitorASUS::filtra(const std::vector<Opzione>& elenco, std::uint8_t chiave,
                                         const std::function<int(int)>& trasforma) const {
    const std::optional<std::vector<int>> dichiarati = valori(chiave);
    if (!dichiarati) return elenco;
    std::vector<Opzione> tenute;
    for (const Opzione& opzione : elenco) {
        const int valore = trasforma ? trasforma(opzione.valore) : opzione.valore;
        if (std::find(dichiarati->begin(), dichiarati->end(), valore) != dichiarati->end()) {
            tenute.push_back(opzione);
        }
    }
    return tenute;
}

std::vector<Opzione> MonitorASUS::temperature() const {
    return filtra(tutteLeTemperature(), 0x14);
}

std::vector<Opzione> MonitorASUS::ingressi() const {
    return filtra(tuttiGliIngressi(), 0x60);
}

std::vector<Opzione> MonitorASUS::gamma() const {
    // Not filtered by what the monitor declares, unlike temperatures and inputs.
    return tuttiIGamma();
}

MappaVCP MonitorASUS::vcp() const {
    std::lock_guard tenuto(l_);
    return vcp_;
}

// Gathers the state through the public getters, each of which locks `l_` for itself, so it must
// not be called with `l_` held.
nlohmann::json MonitorASUS::descrivi() const {
    nlohmann::json codici = nlohmann::json::object();
    // The loop runs over a copy of the map, so the lock is not held while the JSON is built.
    for (const auto& [code, valori] : vcp()) codici[esadecimale(code)] = valori;
    nlohmann::json modi = nlohmann::json::array();
    for (const ModoProArt& modo : modiProArt()) modi.push_back(modo.nome);
    const std::optional<IdDisplay> id = displayID();
    return {
        {"displayID", id ? nlohmann::json(*id) : nlohmann::json()},
        {"modello", modello()},
        {"serie", rawValue(serie())},
        {"nomeCompleto", nomeCompleto()},
        {"capacitaLette", capacitaLette()},
        {"vcp", codici},
        {"haModiProArt", haModiProArt()},
        {"haPBP", haPBP()},
        {"haRGB", haRGB()},
        {"haOffset", haOffset()},
        {"haSensoreRotazione", haSensoreRotazione()},
        {"haRipristino", haRipristino()},
        {"modiProArt", modi},
        {"temperature", nomi(temperature())},
        {"gamma", nomi(gamma())},
        {"ingressi", nomi(ingressi())},
        {"lingue", nomi(filtra(Sistema::lingue(), 0xCC))},
    };
}

}  // namespace velarco
