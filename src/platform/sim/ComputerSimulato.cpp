/*
 * Simulates a whole computer in memory, with displays, applications, windows, input and a few
 * command-line tools, over a folder that stands for its disk. Scripted events change the shared
 * state and then tell listeners through the notifiers, so what the application sees follows from
 * what the scenario did. Changes to the displays pass through one step that keeps a display at the
 * origin. The built-in programs act on the same state: the rotation tool turns a display, and the
 * Deskflow script writes the configuration that later key presses consult. Delays and log times
 * come from the given clock.
 */
#include "platform/sim/ComputerSimulato.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <regex>
#include <system_error>

#include "base/File.h"
#include "base/Fnv.h"
#include "platform/sim/ProfiliDisplayWidget.h"

namespace velarco {

namespace {

// A UUID in the system's text form, the same for the same name in every run.
std::string uuidPer(std::string_view nome) {
    // Two 64-bit hashes supply the 128 bits, and the buffer holds 36 characters and the
    // terminator. The digits are upper case, the form rotazione converts its argument to before
    // ruota compares it exactly.
    const std::uint64_t a = fnv1a64(nome);
    const std::uint64_t b = fnv1a64(std::string(nome) + "#");
    char testo[37];
    std::snprintf(testo, sizeof testo, "%08X-%04X-%04X-%04X-%012llX",
                  static_cast<unsigned>(a >> 32), static_cast<unsigned>((a >> 16) & 0xFFFF),
                  static_cast<unsigned>(a & 0xFFFF), static_cast<unsigned>(b >> 48),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return testo;
}

// Maps key codes to the characters they type without modifiers. Codes 13 and 46 are "w" and "m",
// the same two keys tastoDeskflow listens for.
const std::map<std::uint32_t, std::string>& layoutUSA() {
    static const std::map<std::uint32_t, std::string> tasti = {
        {0, "a"},   {1, "s"},  {2, "d"},  {3, "f"},  {4, "h"},  {5, "g"},  {6, "z"},  {7, "x"},
        {8, "c"},   {9, "v"},  {11, "b"}, {12, "q"}, {13, "w"}, {14, "e"}, {15, "r"}, {16, "y"},
        {17, "t"},  {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {22, "6"}, {23, "5"}, {24, "="},
        {25, "9"},  {26, "7"}, {27, "-"}, {28, "8"}, {29, "0"}, {30, "]"}, {31, "o"}, {32, "u"},
        {33, "["},  {34, "i"}, {35, "p"}, {37, "l"}, {38, "j"}, {39, "'"}, {40, "k"}, {41, ";"},
        {42, "\\"}, {43, ","}, {44, "/"}, {45, "n"}, {46, "m"}, {47, "."}, {50, "`"},
    };
    return tasti;
}

// A few entries as a Mac stores them: Spotlight on ⌘Space, the previous input source on
// ⌃Space, the screenshot on ⇧⌘3.
nlohmann::ordered_json abbreviazioniTipiche() {
    // The parameters are the character, the key code and the modifier mask. For the screenshot, 51
    // is the character "3", 20 is its key in layoutUSA, and 1179648 is 0x120000, Shift and Command
    // together.
    return nlohmann::ordered_json::parse(R"({
        "64": {"enabled": true, "value": {"parameters": [32, 49, 1048576], "type": "standard"}},
        "60": {"enabled": true, "value": {"parameters": [32, 49, 262144], "type": "standard"}},
        "28": {"enabled": true, "value": {"parameters": [51, 20, 1179648], "type": "standard"}}
    })");
}

bool attivo(const ComputerSimulato::DisplaySimulato& d) {
    return !d.info.dorme;
}

// Shows a picture of its own: mirroring displays follow their source. Sleep does not change
// the arrangement.
bool proprio(const ComputerSimulato::DisplaySimulato& d) {
    return !d.info.duplica.has_value();
}

// The pointer leads into the vector, so it holds only until a display is added or removed; callers
// that erase must copy what they need first.
ComputerSimulato::DisplaySimulato* trova(ComputerSimulato::Stato& s, IdDisplay id) {
    auto it = std::find_if(s.display.begin(), s.display.end(),
                           [id](const auto& d) { return d.info.id == id; });
    return it == s.display.end() ? nullptr : &*it;
}

ComputerSimulato::AppSimulata* trovaApp(ComputerSimulato::Stato& s, Pid pid) {
    auto it = std::find_if(s.app.begin(), s.app.end(),
                           [pid](const auto& a) { return a.info.pid == pid; });
    return it == s.app.end() ? nullptr : &*it;
}

}  // namespace

// The starting computer has a laptop display, this application and the Finder in front. The two
// built-in programs capture `this`, so the object must stay at its address for as long as they can
// run.
ComputerSimulato::ComputerSimulato(Orologio& orologio, Coda& principale,
                                   std::filesystem::path cartella, PreparaCartelle cartelle)
    : orologio_(orologio),
      home_(cartella / "home"),
      radice_(cartella / "sistema"),
      temporanea_(cartella / "tmp"),
      notifiche_(principale),
      serviziAV_(std::make_shared<ServiziAVSimulati>()) {
    // A folder that cannot be created is not reported; the error code only keeps
    // create_directories from throwing.
    std::error_code errore;
    if (cartelle == PreparaCartelle::subito) {
        for (const auto& c : {home_, radice_, temporanea_})
            std::filesystem::create_directories(c, errore);
    }

    stato_.questaApp = {"it.velarco.Velarco", "/Applications/Velarco.app", "0.1.0", 100};
    stato_.pacchetti = {{"/Applications/Velarco.app", "it.velarco.Velarco"},
                        {"/System/Library/CoreServices/Finder.app", "com.apple.finder"}};
    stato_.app.push_back({{100, "Velarco", "it.velarco.Velarco", "/Applications/Velarco.app",
                           PoliticaAttivazione::accessoria},
                          {},
                          true});
    stato_.app.push_back({{101, "Finder", "com.apple.finder",
                           "/System/Library/CoreServices/Finder.app", PoliticaAttivazione::normale},
                          {},
                          true});
    // Front to back, so the Finder is active and this application stands behind it. Each process
    // listed here must also be in `app`.
    stato_.pila = {101, 100};
    stato_.display.push_back(laptop());
    stato_.layout = layoutUSA();
    stato_.abbreviazioni = abbreviazioniTipiche();
    stato_.programmi[std::string(percorsoRotazione)] = {
        [this](const auto& argomenti) { return rotazione(argomenti); }, Durata{0}};
    // The key is the script's full path inside the simulated home, so it changes with the folder
    // given to the constructor.
    stato_.programmi[(home_ / "bin/deskflow-mode.sh").string()] = {
        [this](const auto& argomenti) { return deskflow(argomenti); }, Durata{0}};
}

IdentitaDisplay ComputerSimulato::identita(const DisplaySimulato& display) {
    return {display.info.produttore, display.info.modello, display.info.seriale};
}

ComputerSimulato::DisplaySimulato ComputerSimulato::laptop() {
    DisplaySimulato d;
    d.info.id = 1;
    d.info.produttore = codiceApple;
    d.info.modello = 0xA050;
    d.info.integrato = true;
    d.info.limiti = {0, 0, 1512, 982};
    d.info.uuid = uuidPer("Built-in Retina Display");
    d.nome = "Built-in Retina Display";
    d.nomeRegistro = "Color LCD";
    d.barraMenu = 37;  // the notch makes it taller
    d.luminosita = 0.8;
    return d;
}

// The name decides the model number and the UUID, so the same model is recognised as the same
// display in every run. The id is 2 each time: connecting a second display made here replaces the
// first unless its id is changed.
ComputerSimulato::DisplaySimulato ComputerSimulato::asus(std::string_view modello) {
    const std::string nome = "ASUS " + std::string(modello);
    DisplaySimulato d;
    d.info.id = 2;
    d.info.produttore = codiceASUS;
    // Cut to 16 bits because the EDID has two bytes for the product, and both places must give the
    // same number.
    d.info.modello = static_cast<std::uint32_t>(fnv1a64(modello) & 0xFFFF);
    d.info.seriale = 1;  // as its EDID says
    d.info.limiti = {0, 0, 2560, 1440};
    d.info.uuid = uuidPer(nome);
    d.nome = nome;
    d.nomeRegistro = nome;
    d.trasporto = TrasportoDisplayPort{true, edid(codiceASUS, d.info.modello, nome), 2, 4, false};
    return d;
}

ComputerSimulato::DisplaySimulato ComputerSimulato::studioDisplay() {
    DisplaySimulato d;
    d.info.id = 3;
    d.info.produttore = codiceApple;
    d.info.modello = 0xAE3A;
    d.info.limiti = {0, 0, 2560, 1440};
    d.info.uuid = uuidPer("Studio Display");
    d.nome = "Studio Display";
    d.nomeRegistro = "Studio Display";
    d.luminosita = 0.5;
    d.trasporto =
        TrasportoDisplayPort{true, edid(codiceApple, 0xAE3A, "StudioDisplay"), 1, 4, true};
    return d;
}

// Builds a 128-byte EDID base block. Bytes not set below stay zero, and the checksum has to come
// last because it covers all the others.
std::vector<std::uint8_t> ComputerSimulato::edid(std::uint32_t produttore, std::uint32_t prodotto,
                                                 std::string_view nome) {
    std::vector<std::uint8_t> e(128, 0);
    const std::uint8_t intestazione[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(intestazione), std::end(intestazione), e.begin());
    e[8] = static_cast<std::uint8_t>(produttore >> 8);  // manufacturer, big-endian
    e[9] = static_cast<std::uint8_t>(produttore);
    // The two fields differ in byte order: product 0xAE3A is stored as 0x3A, then 0xAE.
    e[10] = static_cast<std::uint8_t>(prodotto);  // product, little-endian
    e[11] = static_cast<std::uint8_t>(prodotto >> 8);
    e[12] = 1;            // serial number
    e[16] = 1;            // week
    e[17] = 2024 - 1990;  // year
    e[18] = 1;            // EDID 1.4
    e[19] = 4;
    e[20] = 0xA5;  // digital input, 10 bits, DisplayPort
    e[21] = 60;    // width and height in cm
    e[22] = 34;
    e[23] = 120;                                // gamma 2.2
    for (int i = 38; i < 54; ++i) e[i] = 0x01;  // no standard timings
    // The second descriptor carries the name: tag 0xFC, up to 13 characters, ended by a line
    // feed and padded with spaces.
    const std::size_t nomeInizio = 72;
    // Descriptors are 18 bytes long and start at byte 54, so the second is at 72; its tag is at
    // offset 3 and its text starts at offset 5. "StudioDisplay" fills all 13 places and gets no
    // line feed, and a longer name is cut.
    e[nomeInizio + 3] = 0xFC;
    for (std::size_t i = 0; i < 13; ++i) {
        std::uint8_t c = 0x20;
        if (i < nome.size())
            c = static_cast<std::uint8_t>(nome[i]);
        else if (i == nome.size())
            c = 0x0A;
        e[nomeInizio + 5 + i] = c;
    }
    // Tag 0x10 marks the last two descriptors as unused.
    for (std::size_t inizio : {std::size_t{90}, std::size_t{108}}) e[inizio + 3] = 0x10;
    // All 128 bytes must add up to 0 modulo 256. If the first 127 add up to 0x30, the last is
    // 0xD0; if they add up to 0, the cast turns 0x100 into 0.
    std::uint8_t somma = 0;
    for (int i = 0; i < 127; ++i) somma = static_cast<std::uint8_t>(somma + e[i]);
    e[127] = static_cast<std::uint8_t>(0x100 - somma);
    return e;
}

// The main display is the one at the origin that shows its own picture. The fallbacks cover an
// arrangement with none there: the first that does not mirror, then the first of all. Only a
// computer without displays gives no value.
std::optional<IdDisplay> ComputerSimulato::idPrincipale(const Stato& stato) {
    for (const auto& d : stato.display) {
        if (proprio(d) && d.info.limiti.x == 0 && d.info.limiti.y == 0) return d.info.id;
    }
    for (const auto& d : stato.display) {
        if (proprio(d)) return d.info.id;
    }
    if (stato.display.empty()) return std::nullopt;
    return stato.display.front().info.id;
}

// Whether a display is active or main is worked out on a copy at each call, so the values in the
// stored `info` are not the ones to rely on.
InfoDisplay ComputerSimulato::descrizione(const Stato& stato, const DisplaySimulato& display) {
    InfoDisplay info = display.info;
    info.attivo = attivo(display);
    info.principale = idPrincipale(stato) == info.id;
    return info;
}

// Restores the arrangement after a display comes or goes: mirrors sit where their source is, and
// some display with its own picture sits at the origin. The callers hold mutex_ while it runs.
void ComputerSimulato::sistemaDisposizione(Stato& stato) {
    for (auto& d : stato.display) {
        if (!d.info.duplica) continue;
        if (const DisplaySimulato* sorgente = trova(stato, *d.info.duplica)) {
            d.info.limiti.x = sorgente->info.limiti.x;
            d.info.limiti.y = sorgente->info.limiti.y;
        }
    }
    const bool unoAllOrigine = std::any_of(
        stato.display.begin(), stato.display.end(),
        [](const auto& d) { return proprio(d) && d.info.limiti.x == 0 && d.info.limiti.y == 0; });
    if (unoAllOrigine) return;
    auto primo = std::find_if(stato.display.begin(), stato.display.end(), proprio);
    if (primo == stato.display.end()) return;
    // Copied before the loop, because the loop moves this display too. If the laptop goes and the
    // one left is at x 1512, everything shifts left by 1512 and that display lands at 0; relative
    // positions, mirrors included, are kept.
    const Punto spostamento{primo->info.limiti.x, primo->info.limiti.y};
    for (auto& d : stato.display) {
        d.info.limiti.x -= spostamento.x;
        d.info.limiti.y -= spostamento.y;
    }
}

void ComputerSimulato::collegaDisplay(DisplaySimulato display) {
    // Every external display gets an AV service entry; one without a monitor behind it
    // answers nothing on its bus.
    std::optional<std::string> voce;
    // The entry is made before `display` is moved away on the next line, since it needs its
    // identity and name. The built-in display gets none.
    if (!display.info.integrato) voce = serviziAV_->collegaSenzaDDC(identita(display), display.nome);
    aggiungi(std::move(display), std::move(voce));
}

// Connects a monitor that answers on its bus, as the given display or as an ASUS one named after
// its model. Returns the display's id, which scollegaDisplay takes.
IdDisplay ComputerSimulato::collegaMonitor(std::shared_ptr<MonitorSimulato> monitor,
                                           std::uint8_t ingresso,
                                           std::optional<DisplaySimulato> display) {
    DisplaySimulato d = display ? std::move(*display) : asus(monitor->modello().nome);
    // Id, identity and name are copied out first because `d` is moved in the same call that uses
    // them, and the order in which arguments are evaluated is not fixed.
    const IdDisplay id = d.info.id;
    const IdentitaDisplay chi = identita(d);
    std::string nome = d.nome;
    aggiungi(std::move(d), serviziAV_->collega(std::move(monitor), ingresso, chi, std::move(nome)));
    return id;
}

// Adds a display, or replaces the one with the same id. Any mirroring it came with is dropped, and
// its position is chosen here whatever the caller set.
void ComputerSimulato::aggiungi(DisplaySimulato display, std::optional<std::string> voceAV) {
    {
        std::lock_guard blocco(mutex_);
        // The replaced display's AV entry is disconnected too; otherwise it would stay listed with
        // no display to belong to.
        if (const auto vecchia = vociAV_.find(display.info.id); vecchia != vociAV_.end()) {
            serviziAV_->scollega(vecchia->second);
            vociAV_.erase(vecchia);
        }
        if (voceAV) vociAV_[display.info.id] = *voceAV;
        std::erase_if(stato_.display, [&](const auto& d) { return d.info.id == display.info.id; });
        display.info.duplica.reset();
        // A display seen before goes back where it was when it was disconnected. It is known by
        // its UUID, so one without a UUID is placed as new each time.
        auto ricordata = display.info.uuid ? stato_.posizioniRicordate.find(*display.info.uuid)
                                           : stato_.posizioniRicordate.end();
        if (ricordata != stato_.posizioniRicordate.end()) {
            display.info.limiti.x = ricordata->second.x;
            display.info.limiti.y = ricordata->second.y;
        } else {
            // A new display goes to the right of all the others, aligned at the top: next to a
            // laptop 1512 wide at x 0, it starts at x 1512. With no other display it starts at 0.
            double destra = 0;
            for (const auto& d : stato_.display) destra = std::max(destra, d.info.limiti.maxX());
            display.info.limiti.x = destra;
            display.info.limiti.y = 0;
        }
        stato_.display.push_back(std::move(display));
        sistemaDisposizione(stato_);
    }
    // The inner block has ended, so the notice goes out with mutex_ released and the arrangement
    // already settled.
    notificaSchermiCambiati();
}

// Undoes aggiungi, but remembers the position so that the same display can return to it. An
// unknown id gives false and no notice.
bool ComputerSimulato::scollegaDisplay(IdDisplay id) {
    {
        std::lock_guard blocco(mutex_);
        const DisplaySimulato* display = trova(stato_, id);
        if (display == nullptr) return false;
        // This has to come before the erase, after which `display` no longer points at this
        // display.
        if (display->info.uuid) {
            stato_.posizioniRicordate[*display->info.uuid] = {display->info.limiti.x,
                                                              display->info.limiti.y};
        }
        std::erase_if(stato_.display, [id](const auto& d) { return d.info.id == id; });
        if (const auto voce = vociAV_.find(id); voce != vociAV_.end()) {
            serviziAV_->scollega(voce->second);
            vociAV_.erase(voce);
        }
        // Mirrors of the lost display show their own picture again. This comes before the
        // arrangement is settled, so that they can be chosen for the origin.
        for (auto& d : stato_.display) {
            if (d.info.duplica == id) d.info.duplica.reset();
        }
        sistemaDisposizione(stato_);
    }
    notificaSchermiCambiati();
    return true;
}

// Turns a display to one of the four right angles. Asking for the angle it already has succeeds
// without a notice, as nothing changed.
bool ComputerSimulato::ruota(std::string_view uuid, int gradi) {
    if (gradi != 0 && gradi != 90 && gradi != 180 && gradi != 270) return false;
    {
        std::lock_guard blocco(mutex_);
        auto it = std::find_if(stato_.display.begin(), stato_.display.end(),
                               [&](const auto& d) { return d.info.uuid == uuid; });
        if (it == stato_.display.end()) return false;
        if (it->info.rotazione == gradi) return true;
        // Width and height swap only between upright and sideways: from 0 to 90, 2560 by 1440
        // becomes 1440 by 2560, while 0 to 180 or 90 to 270 keeps the size.
        if ((it->info.rotazione / 90) % 2 != (gradi / 90) % 2) {
            std::swap(it->info.limiti.larghezza, it->info.limiti.altezza);
        }
        it->info.rotazione = gradi;
    }
    notificaSchermiCambiati();
    return true;
}

void ComputerSimulato::notificaSchermiCambiati() {
    notifiche_.schermiCambiati.notifica();
}

void ComputerSimulato::impostaSonno(bool dorme) {
    std::lock_guard blocco(mutex_);
    for (auto& d : stato_.display) d.info.dorme = dorme;
}

void ComputerSimulato::dormiSchermi() {
    impostaSonno(true);
    notifiche_.riposo.notifica(EventoRiposo::schermiDormono);
}

void ComputerSimulato::svegliaSchermi() {
    impostaSonno(false);
    notifiche_.riposo.notifica(EventoRiposo::schermiSvegli);
}

// The notice is sent before the displays are marked asleep, the reverse of dormiSchermi, where
// they are marked first.
void ComputerSimulato::dormiSistema() {
    notifiche_.riposo.notifica(EventoRiposo::sistemaDorme);
    impostaSonno(true);
}

// Without `ancheSchermi` the system wakes in the dark: the displays stay asleep and only the
// system's notice is sent. With it, the displays are marked awake before either notice.
void ComputerSimulato::svegliaSistema(bool ancheSchermi) {
    if (ancheSchermi) impostaSonno(false);
    notifiche_.riposo.notifica(EventoRiposo::sistemaSveglio);
    if (ancheSchermi) notifiche_.riposo.notifica(EventoRiposo::schermiSvegli);
}

// A process id of 0, or one already in use, is replaced by a fresh one, so the caller must use the
// returned id. The application starts at the back of the stacking order, and no activation is
// announced.
Pid ComputerSimulato::avviaApp(AppSimulata app) {
    std::lock_guard blocco(mutex_);
    if (app.info.pid == 0 || trovaApp(stato_, app.info.pid) != nullptr) {
        app.info.pid = prossimoPid_++;
    }
    // Window id 0 asks for a number to be assigned; aggiungiFinestra follows the same rule.
    for (auto& f : app.finestre) {
        if (f.id == 0) f.id = prossimaFinestra_++;
    }
    stato_.pila.push_back(app.info.pid);
    stato_.app.push_back(std::move(app));
    return stato_.app.back().info.pid;
}

// Brings an application to the front and announces it. One already in front gives true without a
// notice; an unknown one, or one whose policy forbids activation, gives false.
bool ComputerSimulato::attivaApp(Pid pid) {
    AppInEsecuzione attivata;
    {
        std::lock_guard blocco(mutex_);
        const AppSimulata* app = trovaApp(stato_, pid);
        if (app == nullptr || app->info.politica == PoliticaAttivazione::proibita) return false;
        if (!stato_.pila.empty() && stato_.pila.front() == pid) return true;
        std::erase(stato_.pila, pid);
        stato_.pila.insert(stato_.pila.begin(), pid);
        // Copied while the lock is held, because the notice is sent after it is released, when
        // `app` may no longer be valid.
        attivata = app->info;
    }
    notifiche_.appAttivata.notifica(attivata);
    return true;
}

// Removes an application and, if it was in front, hands the front to the next one that may take
// it. When a background application ends, no activation is announced.
bool ComputerSimulato::terminaApp(Pid pid) {
    AppInEsecuzione terminata;
    std::optional<AppInEsecuzione> nuova;
    {
        std::lock_guard blocco(mutex_);
        const AppSimulata* app = trovaApp(stato_, pid);
        if (app == nullptr) return false;
        terminata = app->info;
        const bool eraDavanti = !stato_.pila.empty() && stato_.pila.front() == pid;
        std::erase(stato_.pila, pid);
        std::erase_if(stato_.app, [pid](const auto& a) { return a.info.pid == pid; });
        // If the Finder quits from the starting order {101, 100}, this application takes the
        // front: its accessory policy allows it, as only forbidden ones are passed over.
        if (eraDavanti) {
            for (auto altro = stato_.pila.begin(); altro != stato_.pila.end(); ++altro) {
                const AppSimulata* candidata = trovaApp(stato_, *altro);
                if (candidata == nullptr ||
                    candidata->info.politica == PoliticaAttivazione::proibita)
                    continue;
                nuova = candidata->info;
                // Moves the chosen process to the head and keeps the others in order: {A, B, C}
                // with C chosen becomes {C, A, B}.
                std::rotate(stato_.pila.begin(), altro, std::next(altro));
                break;
            }
        }
    }
    // Listeners are told of the ending first, then of the new front application.
    notifiche_.appTerminata.notifica(terminata);
    if (nuova) notifiche_.appAttivata.notifica(*nuova);
    return true;
}

// Returns the window's id, or 0 when the process is unknown. The new window goes to the head of
// the list, ahead of those already there.
std::uint64_t ComputerSimulato::aggiungiFinestra(Pid pid, FinestraSimulata finestra) {
    std::lock_guard blocco(mutex_);
    AppSimulata* app = trovaApp(stato_, pid);
    if (app == nullptr) return 0;
    if (finestra.id == 0) finestra.id = prossimaFinestra_++;
    app->finestre.insert(app->finestre.begin(), finestra);
    return finestra.id;
}

void ComputerSimulato::clic(Punto punto) {
    // The notice carries no position, so the pointer is moved first for listeners that go on to
    // read it.
    modifica([&](Stato& s) { s.puntatore = punto; });
    notifiche_.clicSinistro.notifica();
}

// Acts as the user pressing a hot key. Key and modifiers must both match a registration exactly,
// so an extra modifier finds nothing; the result tells whether one matched.
bool ComputerSimulato::premiTasto(std::uint32_t tasto, std::uint32_t modificatori) {
    const std::optional<std::uint32_t> id =
        leggi([&](const Stato& s) -> std::optional<std::uint32_t> {
            for (const auto& [riferimento, registrato] : s.tastiRegistrati) {
                if (registrato.tasto == tasto && registrato.modificatori == modificatori) {
                    return registrato.id;
                }
            }
            return std::nullopt;
        });
    if (id) notifiche_.tastoRapido.notifica(*id);
    return id.has_value();
}

void ComputerSimulato::riceviUrl(const std::string& url) {
    notifiche_.urlRicevuto.notifica(url);
}

// A program already at that path is replaced, so a scenario can put its own in place of the
// built-in ones.
void ComputerSimulato::installaProgramma(const std::string& percorso, ProgrammaSimulato programma) {
    modifica([&](Stato& s) { s.programmi[percorso] = std::move(programma); });
}

// Gives the arguments of each recorded run of one program, in the order the runs are stored. The
// path must be spelled exactly as it was when the program was run.
std::vector<std::vector<std::string>> ComputerSimulato::argomentiDi(
    const std::string& eseguibile) const {
    return leggi([&](const Stato& s) {
        std::vector<std::vector<std::string>> argomenti;
        for (const auto& p : s.processi) {
            if (p.eseguibile == eseguibile) argomenti.push_back(p.argomenti);
        }
        return argomenti;
    });
}

// Writes the profiles under the simulated system folder. The first failed write stops it with
// false, leaving the files already written in place.
bool ComputerSimulato::installaDisplayWidgetCenter() {
    const std::filesystem::path risorse = sistema(risorseDisplayWidget);
    for (const ProfiliDisplayWidget::File& profilo : ProfiliDisplayWidget::tutti()) {
        const std::string_view byte(reinterpret_cast<const char*>(profilo.byte.data()),
                                    profilo.byte.size());
        if (!scriviAtomico(risorse / profilo.nome, byte)) return false;
    }
    return true;
}

// The root is stripped because joining an absolute path would discard radice_:
// "/Applications/Velarco.app" becomes "Applications/Velarco.app" inside it.
std::filesystem::path ComputerSimulato::sistema(const std::filesystem::path& assoluto) const {
    return radice_ / assoluto.relative_path();
}

// A path already inside the simulated home is returned unchanged, and any other is mapped into the
// simulated system folder. The comparison goes by whole path components, so a sibling folder such
// as "home2" is not taken for "home".
std::filesystem::path ComputerSimulato::file(const std::string& eseguibile) const {
    const std::filesystem::path percorso(eseguibile);
    const auto [fineHome, _] =
        std::mismatch(home_.begin(), home_.end(), percorso.begin(), percorso.end());
    return fineHome == home_.end() ? percorso : sistema(percorso);
}

// The rotation tool takes one argument, "id:<UUID> degree:<angle>", and turns that display.
EsitoProcesso ComputerSimulato::rotazione(const std::vector<std::string>& argomenti) {
    static const std::regex forma(
        "id:([0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}) "
        "degree:([0-9]{1,3})");
    std::smatch parti;
    if (argomenti.size() != 1 || !std::regex_match(argomenti[0], parti, forma)) {
        return {1, "displayplacer: invalid screen configuration\n"};
    }
    // Stored UUIDs are upper case and ruota compares them exactly, so lower case input is
    // converted here.
    std::string uuid = parti[1];
    std::transform(uuid.begin(), uuid.end(), uuid.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The pattern admits at most three digits, so stoi cannot overflow; an angle such as 45 or 999
    // passes the pattern and is refused by ruota.
    if (!ruota(uuid, std::stoi(parti[2]))) {
        return {1, "displayplacer: unable to find screen " + uuid + " or rotate it\n"};
    }
    return {0, ""};
}

// The user's Deskflow script, as such scripts go: it switches Deskflow's configuration to
// the side asked for, leaving the mode marker the system reads back.
EsitoProcesso ComputerSimulato::deskflow(const std::vector<std::string>& argomenti) {
    static const std::set<std::string> modi = {"mac", "pc", "pc2", "pbp", "acq"};
    if (argomenti.size() != 1 || !modi.contains(argomenti[0])) {
        return {2, "uso: deskflow-mode.sh mac|pc|pc2|pbp|acq\n"};
    }
    // The mode goes in a comment line of the configuration, which tastoDeskflow reads back: the
    // "modalita' " wording must stay the same in both places.
    scriviAtomico(home_ / "Library/Deskflow/deskflow-server-custom.conf",
                  "# Deskflow: configurazione attiva\n# modalita' " + argomenti[0] + "\n");
    // Switching the mode brings the pointer back to this computer, whichever side it was on.
    modifica([](Stato& s) { s.deskflow.suPC = false; });
    scriviLogDeskflow("NOTE: started server, waiting for clients");
    return {0, ""};
}

std::filesystem::path ComputerSimulato::logDeskflow() const {
    return home_ / "Library/Logs/deskflow.log";
}

// Appends one line stamped with the simulated clock's date in UTC, creating the folder if needed.
// Failures go unreported.
void ComputerSimulato::scriviLogDeskflow(const std::string& riga) {
    const std::time_t quando = std::chrono::system_clock::to_time_t(orologio_.data());
    std::tm ora{};
    gmtime_r(&quando, &ora);
    char data[32];
    std::strftime(data, sizeof data, "[%Y-%m-%dT%H:%M:%S] ", &ora);
    std::error_code errore;
    std::filesystem::create_directories(logDeskflow().parent_path(), errore);
    std::ofstream(logDeskflow(), std::ios::app | std::ios::binary) << data << riga << '\n';
}

// Records each press and release with its time, but only a press can make Deskflow switch sides.
void ComputerSimulato::postaTasto(std::uint32_t codice, bool giu, std::uint64_t modificatori) {
    const Durata quando = orologio_.adesso();
    modifica([&](Stato& s) { s.tastiPostati.push_back({codice, giu, modificatori, quando}); });
    if (giu) tastoDeskflow(codice, modificatori);
}

void ComputerSimulato::tastoDeskflow(std::uint32_t codice, std::uint64_t modificatori) {
    const Durata quando = orologio_.adesso();
    const DeskflowSimulato deskflow = leggi([](const Stato& s) { return s.deskflow; });
    constexpr std::uint64_t controlOptionCommand = 0x40000 | 0x80000 | 0x100000;
    constexpr std::uint32_t tastoW = 13, tastoM = 46;
    // Control, Option and Command must all be down; further modifiers do not matter.
    if ((modificatori & controlOptionCommand) != controlOptionCommand) return;
    if (codice != tastoW && codice != tastoM) return;
    const std::optional<std::string> configurazione =
        leggiFile(home_ / "Library/Deskflow/deskflow-server-custom.conf");
    const bool acq = configurazione && configurazione->find("modalita' acq") != std::string::npos;
    // W goes to the PC and M comes back. Nothing happens outside the "acq" mode, when Deskflow is
    // set not to respond, or when the pointer is already on the side asked for, as with W while
    // suPC is true.
    if (!acq || !deskflow.risponde || deskflow.suPC == (codice == tastoW)) return;
    // The switch takes effect only once the clock reaches the delay, so until then movements still
    // go to the old side. The action captures `this`, so the computer must still exist when it
    // runs.
    orologio_.programma(quando + deskflow.ritardo, [this, versoPC = codice == tastoW] {
        // The PC's pointer is put at its screen's centre in both directions, at 1280,720 on a 2560
        // by 1440 screen. The log gets the pointer of the side being entered, so coming back
        // reports this computer's own position.
        const Punto centro = modifica([&](Stato& s) {
            s.deskflow.suPC = versoPC;
            s.deskflow.puntatorePC = {std::floor(s.deskflow.schermo.larghezza / 2),
                                      std::floor(s.deskflow.schermo.altezza / 2)};
            return versoPC ? s.deskflow.puntatorePC : s.puntatore;
        });
        const std::string pc = leggi([](const Stato& s) { return s.deskflow.schermoPC; });
        const std::string mac = "\"Mac\"", altro = "\"" + pc + "\"";
        scriviLogDeskflow("INFO: switch from " + (versoPC ? mac : altro) + " to " +
                          (versoPC ? altro : mac) + " at " +
                          std::to_string(static_cast<long long>(centro.x)) + "," +
                          std::to_string(static_cast<long long>(centro.y)));
    });
}

// Each movement is recorded whole, but only one part of it acts: the absolute position on this
// computer, the relative motion on the PC.
void ComputerSimulato::postaMovimento(Punto verso, std::int64_t deltaX, std::int64_t deltaY) {
    const Durata quando = orologio_.adesso();
    modifica([&](Stato& s) {
        s.movimentiPostati.push_back({verso, deltaX, deltaY, quando});
        if (!s.deskflow.suPC) {
            s.puntatore = verso;
            return;
        }
        // Deskflow holds this computer's pointer still and relays the relative motion to the
        // PC's, which stops at its screen's edges.
        Punto& p = s.deskflow.puntatorePC;
        // The last reachable point is one less than the size: on a screen 2560 wide, moving 100
        // right from 2500 stops at 2559. The clamp needs a screen at least 1 by 1.
        p.x = std::clamp(p.x + static_cast<double>(deltaX), 0.0, s.deskflow.schermo.larghezza - 1);
        p.y = std::clamp(p.y + static_cast<double>(deltaY), 0.0, s.deskflow.schermo.altezza - 1);
    });
}

}  // namespace velarco
