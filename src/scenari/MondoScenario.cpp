/*
 * Builds a simulated machine from a scenario, then changes it as the timeline and callers ask.
 * crea() settles the folder, and prepara() fills it in a fixed order: computer, files, settings,
 * applications, displays, the world on top of them, and last the timeline. Scheduled events come
 * back in through collega(), scollega(), cambiaCavo() and the like. What must outlast an unplugged
 * display, its cable and the Studio Display's brightness, is kept in this object and applied again
 * at the next plugging. The destructor takes the world down before the folder.
 */
#include "scenari/MondoScenario.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/File.h"
#include "base/ImpostazioniFile.h"
#include "base/ImpostazioniMemoria.h"
#include "platform/sim/PiattaformaSimulata.h"
#include "shortcuts/Combinazione.h"
#include "update/Aggiornamenti.h"

namespace velarco {

namespace {

using Stato = ComputerSimulato::Stato;

// `modello` matters only for the monitor; the other two displays ignore it, so callers may pass an
// empty name when the scenario has none.
ComputerSimulato::DisplaySimulato displayDi(MondoScenario::QualeDisplay quale,
                                            const std::string& modello) {
    switch (quale) {
        case MondoScenario::QualeDisplay::laptop:
            return ComputerSimulato::laptop();
        case MondoScenario::QualeDisplay::monitor:
            return ComputerSimulato::asus(modello);
        case MondoScenario::QualeDisplay::studioDisplay:
            break;
    }
    return ComputerSimulato::studioDisplay();
}

}  // namespace

std::unique_ptr<MondoScenario> MondoScenario::crea(const Scenario& scenario, Opzioni opzioni,
                                                   std::string& errore) {
    std::string modello =
        (std::filesystem::temp_directory_path() / "velarco-scenario-XXXXXX").string();
    std::string alBisogno;
    if (opzioni.cartellaAlBisogno) {
        // The process id separates running programs, and the atomic counter separates worlds made
        // within one, even from several threads. In process 4321 the first name ends in "-4321-0"
        // and the next in "-4321-1".
        static std::atomic<unsigned> creati = 0;
        alBisogno = modello.substr(0, modello.size() - std::string_view("XXXXXX").size()) +
                    std::to_string(::getpid()) + "-" + std::to_string(creati++);
    }
    // A name made up in a folder everyone writes to is taken only while nothing is there: what
    // someone else put in its place is neither written into nor removed.
    std::error_code assente;
    // symlink_status looks at the link itself, so even a link leading nowhere counts as something
    // there. When the name is taken, mkdtemp below picks another and makes the folder at once,
    // replacing the six X's in place.
    if (!alBisogno.empty() &&
        !std::filesystem::exists(std::filesystem::symlink_status(alBisogno, assente))) {
        modello = alBisogno;
    } else if (::mkdtemp(modello.data()) == nullptr) {
        errore = "cannot create a folder for the simulation under " +
                 std::filesystem::temp_directory_path().string();
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<MondoScenario> mondo(
        new MondoScenario(scenario, modello, opzioni.conservaCartella));
    // From here the object owns the folder: when preparation fails, its destructor takes down
    // whatever was already set up.
    if (!mondo->prepara(std::move(opzioni), errore)) return nullptr;
    return mondo;
}

// The scenario is copied, and the scheduled events later refer to this copy, so the caller's may
// go away. Nothing that reports failure happens here; that is left to prepara(), which can return
// a reason.
MondoScenario::MondoScenario(const Scenario& scenario, std::filesystem::path cartella,
                             bool conserva)
    : scenario_(scenario),
      cartella_(std::move(cartella)),
      conserva_(conserva),
      luminositaStudio_(scenario.luminositaStudio) {}

MondoScenario::~MondoScenario() {
    // Null when preparation failed before the world was built, and then nothing was installed.
    // Otherwise the world stops being the current one before it is destroyed, so the current-world
    // pointer is not left dangling, and its folder is still there while it shuts down.
    if (mondo_) {
        Mondo::installa(nullptr);
        mondo_.reset();
    }
    if (!conserva_) {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignorato;
        std::filesystem::remove_all(cartella_, ignorato);
    }
}

bool MondoScenario::prepara(Opzioni opzioni, std::string& errore) {
    // Both the clock and the queues must be given, as they are dereferenced unchecked. Moving the
    // unique_ptr further down hands over ownership but leaves the clock where it is, so this
    // reference stays good.
    Orologio& orologio = *opzioni.orologio;
    computer_ = std::make_shared<ComputerSimulato>(
        orologio, opzioni.code->principale(), cartella_,
        opzioni.cartellaAlBisogno ? ComputerSimulato::PreparaCartelle::allaPrimaScrittura
                                  : ComputerSimulato::PreparaCartelle::subito);
    if (scenario_.displayWidgetCenter && !computer_->installaDisplayWidgetCenter()) {
        errore = "cannot install DisplayWidget Center's colour profiles";
        return false;
    }

    for (const Scenario::File& file : scenario_.file) {
        if (!scriviAtomico(home() / file.percorso, file.contenuto)) {
            errore = "cannot write " + file.percorso.generic_string() + " in the home folder";
            return false;
        }
        // Dated by the scenario's clock, as the app dates what it writes: there since the start.
        std::error_code senzaData;
        // Set after the contents, because writing the file would date it anew. A failure to set
        // the date does not stop the preparation.
        std::filesystem::last_write_time(
            home() / file.percorso, std::chrono::file_clock::from_sys(orologio.data()), senzaData);
        // The user's own scripts live in ~/bin, ready to run.
        if (file.percorso.begin() != file.percorso.end() && *file.percorso.begin() == "bin") {
            // Only the first path component counts: "bin/prova" gets these bits, "altro/bin/prova"
            // does not. They are added to the file's present permissions.
            std::error_code ignorato;
            std::filesystem::permissions(home() / file.percorso,
                                         std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add, ignorato);
        }
    }
    std::unique_ptr<Impostazioni> impostazioni;
    if (scenario_.impostazioniSuFile) {
        impostazioni =
            std::make_unique<ImpostazioniFile>(home() / ".config/velarco/preferenze.json");
    } else {
        impostazioni = std::make_unique<ImpostazioniMemoria>();
    }
    // Stored before the world is built, so that its parts find the scenario's values from their
    // first reading.
    for (const auto& [chiave, valore] : scenario_.impostazioni)
        impostazioni->imposta(chiave, valore);

    if (!scenario_.laptop) scollega(QualeDisplay::laptop);
    for (const ComputerSimulato::AppSimulata& app : scenario_.app) computer_->avviaApp(app);
    // The applications must be started by now, since pid() searches the running ones. A name that
    // matches none leaves the foreground as it is.
    if (scenario_.primoPiano) {
        if (const std::optional<Pid> davanti = pid(*scenario_.primoPiano))
            computer_->attivaApp(*davanti);
    }

    if (const std::optional<Scenario::Monitor>& m = scenario_.monitor) {
        // The monitor gets its whole initial state before it is plugged in, so the computer never
        // sees it half set up. The log's limit comes first, to hold from the earliest transfer.
        monitor_ = std::make_shared<MonitorSimulato>(orologio, m->modello);
        monitor_->impostaCapienzaRegistro(opzioni.capienzaRegistroBus);
        for (std::uint8_t ingresso : m->computerAccesi) monitor_->impostaComputer(ingresso, true);
        monitor_->giraSupporto(m->orientamento);
        monitor_->impostaAlimentazione(m->acceso);
        monitor_->impostaGuasti(m->guasti);
        collega(QualeDisplay::monitor);
    }
    if (scenario_.studioDisplay) collega(QualeDisplay::studioDisplay);

    mondo_ =
        std::make_unique<Mondo>(creaPiattaformaSimulata(computer_), std::move(opzioni.orologio),
                                std::move(opzioni.code), std::move(impostazioni));
    // Installed before the remaining steps because reading a key combination depends on the
    // current world.
    Mondo::installa(mondo_.get());
    if (scenario_.aggiornamenti) {
        scenario_.aggiornamenti->pubblica(*computer_, mondo_->sottosistema<Aggiornamenti>());
    }
    // Key names come from the world's keyboard layout and language.
    for (const std::string& testo : scenario_.tastiAltrui) {
        const std::optional<Combinazione> c = Combinazione::daTesto(testo);
        if (!c) {
            errore = "tastiAltrui: no key combination \"" + testo + "\"";
            return false;
        }
        computer_->modifica(
            [&](ComputerSimulato::Stato& s) { s.tastiAltrui.insert({c->tasto, c->carbon()}); });
    }
    // Last, so that a preparation that fails leaves no timeline event scheduled on a world about
    // to be destroyed.
    programmaCronologia();
    return true;
}

void MondoScenario::programmaCronologia() {
    Orologio& orologio = mondo_->orologio();
    // Read once, so that all events count from the same instant even if a real clock advances
    // during the loop. An event at 1.5 seconds is due 1500000 microseconds after it.
    const Durata inizio = orologio.adesso();
    for (const EventoScenario& evento : scenario_.cronologia) {
        // The callback refers to the event inside scenario_, so the timeline must not be altered
        // once scheduled. cambiato_ is looked up when the event runs, which lets an observer be
        // set after this point.
        orologio.programma(inizio + evento.quando, [this, &evento] {
            evento.esegui(*this);
            if (cambiato_) cambiato_();
        });
    }
}

void MondoScenario::osservaCambi(std::function<void()> cambiato) {
    // Copied here first, because the monitor then takes the callback by move.
    cambiato_ = cambiato;
    if (monitor_) monitor_->osserva(std::move(cambiato));
}

bool MondoScenario::collega(QualeDisplay quale) {
    if (quale == QualeDisplay::monitor && !monitor_) return false;
    const std::string modello = monitor_ ? monitor_->modello().nome : std::string();
    ComputerSimulato::DisplaySimulato display = displayDi(quale, modello);
    const IdDisplay id = display.info.id;
    // Presence is judged by display id, taken from a freshly made description of that display, so
    // plugging it in twice does nothing the second time.
    const bool presente = computer_->leggi([id](const Stato& s) {
        return std::any_of(s.display.begin(), s.display.end(),
                           [id](const auto& d) { return d.info.id == id; });
    });
    if (presente) return false;
    if (quale == QualeDisplay::monitor) {
        std::uint8_t ingresso = scenario_.monitor->ingressoMac;
        // Until the cable is moved, the scenario's input and the link that comes with the model
        // apply. Afterwards cavo_ decides both: a port fills in the link's details, and no port
        // removes the link, as for HDMI.
        if (cavo_) {
            ingresso = cavo_->ingresso;
            if (cavo_->porta) {
                display.trasporto->porta = cavo_->porta;
                display.trasporto->corsie = cavo_->corsie;
                display.trasporto->tunnel = cavo_->tunnel;
            } else {
                display.trasporto.reset();
            }
        }
        computer_->collegaMonitor(monitor_, ingresso, std::move(display));
    } else {
        // Brings back the brightness last saved by scollega() or impostaLuminositaStudio(), or the
        // scenario's own at the first plugging.
        if (quale == QualeDisplay::studioDisplay) display.luminosita = luminositaStudio_;
        computer_->collegaDisplay(std::move(display));
    }
    return true;
}

bool MondoScenario::scollega(QualeDisplay quale) {
    const std::string modello = monitor_ ? monitor_->modello().nome : std::string();
    const IdDisplay id = displayDi(quale, modello).info.id;
    if (quale == QualeDisplay::studioDisplay) {
        // Saved before the display is removed, because its brightness leaves the computer's state
        // with it. If it is not plugged in, the value saved earlier stands.
        computer_->leggi([&](const Stato& s) {
            for (const auto& d : s.display) {
                if (d.info.id == id && d.luminosita) luminositaStudio_ = *d.luminosita;
            }
        });
    }
    return computer_->scollegaDisplay(id);
}

// Changes the plugged display and the saved copy together. When the display is absent neither
// changes.
bool MondoScenario::impostaLuminositaStudio(double valore) {
    const IdDisplay id = ComputerSimulato::studioDisplay().info.id;
    return computer_->modifica([&](Stato& s) {
        for (auto& d : s.display) {
            if (d.info.id != id) continue;
            d.luminosita = valore;
            luminositaStudio_ = valore;
            return true;
        }
        return false;
    });
}

bool MondoScenario::cambiaCavo(const Cavo& cavo) {
    if (!monitor_) return false;
    // Taken before cavo_ is overwritten below. Moving from input 1 to input 3 turns the computer
    // on 1 off and the one on 3 on; when the input stays the same, nothing is turned off.
    const std::uint8_t prima = cavo_ ? cavo_->ingresso : scenario_.monitor->ingressoMac;
    const bool collegato = scollega(QualeDisplay::monitor);
    // The Mac's picture goes where its cable goes, and the monitor finds it there.
    if (prima != cavo.ingresso) monitor_->impostaComputer(prima, false);
    monitor_->impostaComputer(cavo.ingresso, true);
    monitor_->premiTastoIngresso(cavo.ingresso);
    // Must be set before collega() runs again, which reads the input and the link from it.
    cavo_ = cavo;
    // A display that was not plugged in stays so; the new cable is only remembered for the next
    // collega().
    if (!collegato) return true;
    // The Mac sees the display again once the monitor shows its picture.
    Orologio& orologio = mondo_->orologio();
    // A second move during this wait finds the display already unplugged and schedules nothing
    // more. The pending call reads cavo_ only when it runs, so it uses the latest cable.
    orologio.programma(orologio.adesso() + monitor_->modello().ritardi.aggancioIngresso,
                       [this] { collega(QualeDisplay::monitor); });
    return true;
}

std::optional<Pid> MondoScenario::pid(std::string_view nomeOBundle) const {
    return computer_->leggi([&](const Stato& s) -> std::optional<Pid> {
        // Name and bundle identifier are compared exactly, and with several matches the first in
        // the computer's list wins.
        for (const auto& app : s.app) {
            if (app.info.nome == nomeOBundle || app.info.bundle == nomeOBundle) return app.info.pid;
        }
        return std::nullopt;
    });
}

void MondoScenario::checkpoint(const std::string& nome) {
    if (suCheckpoint) suCheckpoint(nome);
}

void MondoScenario::errore(const std::string& evento, const std::string& messaggio) {
    if (suErrore) {
        suErrore(evento, messaggio);
        return;
    }
    std::fprintf(stderr, "velarco: scenario event \"%s\": %s\n", evento.c_str(), messaggio.c_str());
}

}  // namespace velarco
