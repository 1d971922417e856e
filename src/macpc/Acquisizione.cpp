/*
 * Turns a click on an OBS projector window into a switch to the PC through Deskflow, with the
 * pointer walked to the matching point of the PC's screen. A self-renewing timer on the main queue
 * checks whether the feature may run and follows Deskflow's log, which tells on which side the
 * pointer is and where it entered. A click that passes the checks starts a background task that
 * sends the shortcut, waits for the log to confirm the switch and then moves the pointer in steps.
 * That task goes back to the main queue whenever it touches the shared log state.
 */
#include "macpc/Acquisizione.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>

#include "base/Impostazioni.h"
#include "macpc/LogDeskflow.h"
#include "macpc/PuntoSulPC.h"
#include "macpc/ScenaOBS.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

constexpr Durata periodoTick = 250ms;
// Both the least time between two permission checks and the timer's period while inactive.
constexpr Durata periodoControllo = 1s;
// Only the tail of the log is read at start: older lines say nothing about now.
constexpr std::uint64_t codaIniziale = 65536;
constexpr double titoloAlto = 30;    // points of a windowed projector's title bar
constexpr double latoMinimo = 50;    // smaller windows are not projectors
constexpr double tolleranza = 3;     // between the window list's frame and OBS's own
constexpr int tentativiAttesa = 30;  // of attesaLog each, for Deskflow to switch
constexpr Durata attesaLog = 25ms;
constexpr Durata attesaTasto = 20ms;
constexpr Durata primaDeiPassi = 60ms;
constexpr Durata attesaPasso = 16ms;
constexpr std::uint32_t tastoW = 13;
// Control, Option and Command in the event-flag layout.
constexpr std::uint64_t modificatoriAcquisizione = 0x40000 | 0x80000 | 0x100000;
constexpr Dimensione risoluzionePredefinita{1920, 1080};

const char* vero(bool b) {
    return b ? "true" : "false";
}

// A coordinate as a decimal number that always shows its fraction: 812.0, 433.5.
std::string decimale(double valore) {
    char testo[64];
    const auto [fine, errore] = std::to_chars(testo, testo + sizeof testo, valore);
    std::string s(testo, errore == std::errc{} ? fine : testo);
    // The shortest form of 812 is "812", so the fraction is added here; exponent forms, infinities
    // and NaN stay as they are.
    if (std::isfinite(valore) && s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string minuscolo(std::string testo) {
    // Only ASCII letters change, so the bytes of accented UTF-8 characters pass through intact.
    for (char& c : testo) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return testo;
}

bool eOBS(const AppInEsecuzione& app) {
    // Its bundle on the Mac, its desktop entry on Linux, else its process.
    return app.bundle == "com.obsproject.obs-studio" || app.bundle == "com.obsproject.Studio" ||
           app.nome == "obs";
}

std::string percento(double frazione) {
    // The cast truncates rather than rounds: 0.567 gives 56.
    return std::to_string(static_cast<int>(frazione * 100));
}

}  // namespace

Acquisizione::Acquisizione(Mondo& mondo) : mondo_(mondo) {
    // The PC's name is read here at construction, whereas the PC's height and the on/off setting
    // are read at each use. An empty name counts as missing.
    const std::optional<std::string> nome = mondo_.impostazioni().testo(std::string(chiaveNomePC));
    pc_ = nome && !nome->empty() ? *nome : std::string(nomePCPredefinito);
    log_ = percorsoLog();
}

Acquisizione& Acquisizione::shared() {
    return Mondo::corrente().sottosistema<Acquisizione>();
}

bool Acquisizione::finestraAttiva() {
    return Mondo::corrente().impostazioni().booleano(std::string(chiaveFinestra)).value_or(true);
}

std::filesystem::path Acquisizione::percorsoLog() const {
    return mondo_.piattaforma().cartelle->home() / "Library/Logs/deskflow.log";
}

std::filesystem::path Acquisizione::percorsoRegistro() const {
    return mondo_.piattaforma().cartelle->home() / "Library/Logs/Velarco-acquisizione.log";
}

double Acquisizione::altezzaPC() const {
    const std::optional<double> altezza =
        mondo_.impostazioni().decimale(std::string(chiaveAltezzaPC));
    // A missing, non-finite or below 1 height gives the default, so the computation of the PC's
    // space gets a usable number.
    if (!altezza || !std::isfinite(*altezza) || *altezza < 1) return altezzaPCPredefinita;
    return *altezza;
}

void Acquisizione::avvia() {
    // A second call would start another timer chain and register the click handler twice.
    if (std::exchange(avviata_, true)) return;
    const std::uint64_t dimensione = LogDeskflow::dimensione(log_).value_or(0);
    // A log of 100000 bytes is read from 34464; one of 65536 or less, or a missing one, from 0.
    offsetLog_ = dimensione > codaIniziale ? dimensione - codaIniziale : 0;
    // Replaying the tail in order leaves suPC_ as the last relevant line puts it. An accepted
    // connection counts as the pointer being on the Mac.
    for (const std::string& riga : LogDeskflow::righeNuove(log_, offsetLog_)) {
        if (const auto p = LogDeskflow::passaggio(riga, pc_)) {
            suPC_ = p->versoPC;
        } else if (LogDeskflow::connessioneAccettata(riga)) {
            suPC_ = false;
        }
    }
    programmaTick();
    // Registered once whatever the state; clic() itself ignores clicks while attiva_ is false.
    monitorClic_ = mondo_.piattaforma().eventi->suClicSinistro([this] { clic(); });
}

// Each run schedules the next only after tick() returns, so ticks never overlap and a change of
// attiva_ picks the new period at once.
void Acquisizione::programmaTick() {
    // While clicks are not watched only the check has work, once a second: the quarter-second
    // timer does not wake the process meanwhile. Work pending on the main queue is dropped with
    // the world, never run against it half taken apart.
    mondo_.code().principale().dopo(attiva_ ? periodoTick : periodoControllo, [this] {
        tick();
        programmaTick();
    });
}

void Acquisizione::tick() {
    const Durata adesso = mondo_.orologio().adesso();
    // The first tick always checks, since no earlier time is recorded. At the 250 ms period, later
    // checks fall on about every fourth tick.
    if (!ultimoControllo_ || adesso - *ultimoControllo_ >= periodoControllo) {
        ultimoControllo_ = adesso;
        Accessibilita& accessibilita = *mondo_.piattaforma().accessibilita;
        const bool acq = Schermo::acquisizione();
        const bool voluta = finestraAttiva() && acq;
        const bool permesso = accessibilita.autorizzato(false);
        const bool prima = attiva_;
        attiva_ = voluta && permesso;
        // On activation reading jumps to the log's present end, so old passages written while
        // inactive are not taken for new ones.
        if (attiva_ && !prima) offsetLog_ = LogDeskflow::dimensione(log_).value_or(0);
        const std::string riga = std::string("attiva=") + vero(attiva_) + " (acq=" + vero(acq) +
                                 " accessibilita=" + vero(permesso) + ")";
        // Entered when the feature stops, or when it is wanted but lacks permission and no warning
        // was given yet. Without avvisato_ the system's request would come back at every check;
        // losing the permission while active still asks again.
        if ((prima && !attiva_) || (voluta && !permesso && !avvisato_)) {
            if (!permesso) {
                avvisato_ = true;
                accessibilita.autorizzato(true);
            }
            registra(riga);
        } else if (attiva_ && !prima) {
            registra(riga);
        }
    }
    if (attiva_) leggiLog();
}

void Acquisizione::leggiLog() {
    for (const std::string& riga : LogDeskflow::righeNuove(log_, offsetLog_)) {
        if (const auto p = LogDeskflow::passaggio(riga, pc_)) {
            // A passage to the PC without an entry point leaves the previous one in place;
            // passaAlPC() clears it before each switch.
            if (p->versoPC && p->entrata) entrata_ = p->entrata;
            if (suPC_ && !p->versoPC) {
                suPC_ = false;
                registra("di nuovo sul Mac");
            } else {
                suPC_ = p->versoPC;
            }
        } else if (LogDeskflow::ripartito(riga)) {
            suPC_ = false;
        }
    }
}

// Clicks are ignored during a switch and while the pointer is on the PC. For a projector at y 200,
// a click must be below y 230 to miss the title bar.
void Acquisizione::clic() {
    if (!attiva_ || inCorso_ || suPC_) return;
    const Punto p = mondo_.piattaforma().eventi->puntatore();
    for (const Rettangolo& r : finestreProiettore()) {
        if (!r.contiene(p)) continue;
        // The first projector containing the click decides; one covering a screen has no title bar.
        if (inPrimoPiano(p, r) && (p.y > r.y + titoloAlto || r.y <= 0)) {
            registra("clic sul proiettore in (" + decimale(p.x) + ", " + decimale(p.y) + ")");
            passaAlPC(p, r);
        }
        return;
    }
}

std::optional<AppInEsecuzione> Acquisizione::obs() {
    for (const AppInEsecuzione& app : mondo_.piattaforma().areaDiLavoro->inEsecuzione()) {
        if (eOBS(app)) return app;
    }
    return std::nullopt;
}

// Gives an empty list when OBS is not running or its windows cannot be read. A window without a
// title, position or size is left out, while an unknown minimised state counts as not minimised.
std::vector<Rettangolo> Acquisizione::finestreProiettore() {
    const std::optional<AppInEsecuzione> app = obs();
    if (!app) return {};
    Accessibilita& accessibilita = *mondo_.piattaforma().accessibilita;
    const auto finestre = accessibilita.finestre(app->pid);
    if (!finestre) return {};
    std::vector<Rettangolo> proiettori;
    for (const RiferimentoFinestra& f : *finestre) {
        const std::string titolo = minuscolo(accessibilita.titolo(f).value_or(""));
        if (titolo.find("proiettore") == std::string::npos &&
            titolo.find("projector") == std::string::npos)
            continue;
        if (accessibilita.ridotta(f).value_or(false)) continue;
        const std::optional<Punto> posizione = accessibilita.posizione(f);
        const std::optional<Dimensione> dimensione = accessibilita.dimensione(f);
        if (!posizione || !dimensione) continue;
        if (dimensione->larghezza <= latoMinimo || dimensione->altezza <= latoMinimo) continue;
        proiettori.push_back(
            {posizione->x, posizione->y, dimensione->larghezza, dimensione->altezza});
    }
    return proiettori;
}

bool Acquisizione::inPrimoPiano(Punto punto, Rettangolo proiettore) {
    const std::optional<AppInEsecuzione> app = obs();
    if (!app) return false;
    // The first window under the point that is not fully transparent decides, so this relies on
    // the list running from front to back. The height is not compared; an x of 100 matches 103 but
    // not 104.
    for (const FinestraASchermo& f : mondo_.piattaforma().eventi->finestre()) {
        if (!f.limiti.contiene(punto) || f.alpha == 0.0) continue;
        return f.proprietario == app->pid && std::abs(f.limiti.x - proiettore.x) <= tolleranza &&
               std::abs(f.limiti.y - proiettore.y) <= tolleranza &&
               std::abs(f.limiti.larghezza - proiettore.larghezza) <= tolleranza;
    }
    return false;
}

Dimensione Acquisizione::risoluzionePC() {
    return ScenaOBS::risoluzioneIn(mondo_.piattaforma().scenaOBS).value_or(risoluzionePredefinita);
}

// Blocks for 40 ms in all, so it is called from the background task and not from the main queue.
void Acquisizione::scorciatoia(std::uint32_t tasto) {
    Eventi& eventi = *mondo_.piattaforma().eventi;
    Orologio& orologio = mondo_.orologio();
    eventi.tasto(tasto, true, modificatoriAcquisizione);
    orologio.attendi(attesaTasto);
    eventi.tasto(tasto, false, modificatoriAcquisizione);
    orologio.attendi(attesaTasto);
}

void Acquisizione::passaAlPC(Punto punto, Rettangolo proiettore) {
    const Dimensione pc = risoluzionePC();
    const Punto f = PuntoSulPC::frazioni(punto, PuntoSulPC::immagineIn(proiettore, pc));
    const Dimensione spazio = PuntoSulPC::spazio(pc, altezzaPC());
    // Set before the task is queued, so that a second click cannot start another switch meanwhile.
    inCorso_ = true;
    // Only an entry point logged after this moment may serve as the start of the walk.
    entrata_.reset();
    mondo_.code().sfondo().esegui([this, f, spazio] {
        Coda& principale = mondo_.code().principale();
        Orologio& orologio = mondo_.orologio();
        Eventi& eventi = *mondo_.piattaforma().eventi;
        scorciatoia(tastoW);
        bool passato = false;
        // Waits at most 30 × 25 ms = 750 ms, plus the time spent reading, and stops as soon as the
        // log shows the switch.
        for (int i = 0; i < tentativiAttesa && !passato; ++i) {
            orologio.attendi(attesaLog);
            // The log state belongs to the main queue, where tick() uses it too. Capturing by
            // reference works because the call returns only after the block has run.
            principale.eseguiEAttendi([&] {
                leggiLog();
                passato = suPC_;
            });
        }
        std::string esito = "Deskflow non è passato al PC";
        if (passato) {
            std::optional<Punto> entrata;
            principale.eseguiEAttendi([&] { entrata = entrata_; });
            if (entrata) {
                orologio.attendi(primaDeiPassi);
                // The distance from the entry point to the target. With a space 1920 wide, f.x 0.5
                // and an entry at x 0, it is 0.5 × 1919 = 959.5.
                const Punto d{f.x * (spazio.larghezza - 1) - entrata->x,
                              f.y * (spazio.altezza - 1) - entrata->y};
                const PuntoSulPC::Passi passi = PuntoSulPC::passi(d);
                const double n = static_cast<double>(passi.numero);
                for (std::int64_t i = 0; i < passi.numero; ++i) {
                    // The position is read again at each step, so each adds its share to where the
                    // pointer is now: a distance of 960 in 8 steps adds 120 each time. With zero
                    // steps the division is never reached.
                    const Punto q = eventi.puntatore();
                    eventi.muoviPuntatore({q.x + d.x / n, q.y + d.y / n}, passi.dx, passi.dy);
                    orologio.attendi(attesaPasso);
                }
            }
            // Also reported when no entry point was logged, in which case the pointer was not
            // walked.
            esito = "sul PC (" + percento(f.x) + "%, " + percento(f.y) + "%)";
        }
        // Runs after success and failure alike; if inCorso_ stayed true, every later click would
        // be ignored.
        principale.eseguiEAttendi([&] {
            registra(esito);
            inCorso_ = false;
        });
    });
}

void Acquisizione::registra(const std::string& messaggio) {
    const std::time_t adesso = std::chrono::system_clock::to_time_t(mondo_.orologio().data());
    std::tm ora{};
    localtime_r(&adesso, &ora);
    char orario[16];
    std::strftime(orario, sizeof orario, "%H:%M:%S", &ora);
    const std::filesystem::path percorso = percorsoRegistro();
    std::error_code errore;
    // The error_code form does not throw, and a stream that fails to open drops the line quietly,
    // so a log that cannot be written does not stop a switch.
    std::filesystem::create_directories(percorso.parent_path(), errore);
    std::ofstream(percorso, std::ios::app | std::ios::binary) << orario << ' ' << messaggio << '\n';
}

}  // namespace velarco
