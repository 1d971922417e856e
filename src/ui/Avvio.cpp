#include "ui/Avvio.h"

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/EsecuzioneComando.h"
#include "app/RichiesteUrl.h"
#include "app/RigaDiComando.h"
#include "app/VoceMenu.h"
#include "base/BloccoBus.h"
#include "base/CartellaRuntime.h"
#include "base/CodeManuali.h"
#include "base/CodeReali.h"
#include "base/File.h"
#include "base/ImpostazioniFile.h"
#include "base/ImpostazioniMemoria.h"
#include "base/L.h"
#include "base/MessaggioAvvio.h"
#include "base/OrologioReale.h"
#include "mondo/Mondo.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"
#include "platform/macchina/PiattaformaDellaMacchina.h"
#include "scenari/EventoScenario.h"
#include "scenari/MondoScenario.h"
#include "scenari/Scenario.h"
#include "scenari/Simulazione.h"
#include "ui/Applicazione.h"
#include "ui/CodaQt.h"
#include "ui/DialoghiQt.h"
#include "ui/FinestraMonitorSimulato.h"
#include "ui/IconaStato.h"
#include "ui/Istantanee.h"
#include "ui/IstanzaUnica.h"
#include "ui/RigaDiComandoMonitor.h"
#include "update/Aggiornamenti.h"

namespace velarco {

namespace {

// The simulated monitor's bus log in the app: the latest transfers only, since the app may
// run for days and only what just happened on the bus is worth a look.
constexpr std::size_t trasferimentiTenuti = 2000;

bool haDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Snapshots are drawn on the offscreen platform, on a screen tall enough for the whole menu
// (menus never grow past their screen). Gives the screen's description file, to remove once
// the application has read it; empty when another platform was asked for.
std::filesystem::path schermoPerIstantanee() {
    const QByteArray chiesta = qgetenv("QT_QPA_PLATFORM");
    if (!chiesta.isEmpty() && chiesta != "offscreen") return {};
    std::error_code errore;
    const std::filesystem::path file = std::filesystem::temp_directory_path(errore) /
                                       ("velarco-schermo-" + std::to_string(::getpid()) + ".json");
    const bool scritto = !errore && scriviAtomico(file, R"({"screens": [{"name": "istantanee",
        "x": 0, "y": 0, "width": 1600, "height": 2000, "logicalDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM",
            scritto ? "offscreen:configfile=" + QByteArray::fromStdString(file.string())
                    : QByteArray("offscreen"));
    return scritto ? file : std::filesystem::path();
}

// The scenario file's, else the built-in one; none, after saying why, for a bad file.
std::optional<Scenario> scenarioDi(const RigaDiComando& riga) {
    if (!riga.scenario) return Scenario{};
    LetturaScenario lettura = Scenario::leggi(*riga.scenario);
    if (!lettura.scenario) std::fprintf(stderr, "velarco: %s\n", lettura.errore.c_str());
    return std::move(lettura.scenario);
}

// SIGINT and SIGTERM leave the event loop as "Esci" does, so the process ends the same way.
// The handler only writes a byte to a pipe, which the event loop watches.
// The updater learns how the process ends once the replacement script has taken over and, on
// this machine, where this copy is installed (a simulated one has it from its scenario).
void preparaAggiornamenti(Mondo& mondo, bool simulato) {
    Aggiornamenti& aggiornamenti = mondo.sottosistema<Aggiornamenti>();
    if (!simulato) {
        Aggiornamenti::Configurazione configurazione = Aggiornamenti::configurazioneDiBuild();
        std::error_code errore;
        configurazione.installazione = Installazione::di(
            std::filesystem::read_symlink("/proc/self/exe", errore), *mondo.piattaforma().processi);
        aggiornamenti.configura(std::move(configurazione));
    }
    aggiornamenti.impostaUscita(
        [] { QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection); });
}

void esciSuSegnale(QObject& contesto) {
    static int tubo[2] = {-1, -1};
    if (::pipe(tubo) != 0) return;
    auto* notifica = new QSocketNotifier(tubo[0], QSocketNotifier::Read, &contesto);
    QObject::connect(notifica, &QSocketNotifier::activated, &contesto,
                     [] { QApplication::quit(); });
    struct sigaction azione {};
    azione.sa_handler = [](int) {
        const char segnale = 1;
        if (::write(tubo[1], &segnale, 1) < 0) return;
    };
    sigemptyset(&azione.sa_mask);
    ::sigaction(SIGINT, &azione, nullptr);
    ::sigaction(SIGTERM, &azione, nullptr);
}

// Ends the process at once. The polling thread runs for as long as the process does, so
// nothing may be torn down under it; every setting is already on disk (each is written as
// it is set). The simulated computer's folder is the one thing left to clear.
[[noreturn]] void termina(int esito, const MondoScenario* simulato) {
    if (simulato != nullptr) {
        std::error_code ignorato;
        std::filesystem::remove_all(simulato->cartella(), ignorato);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(esito);
}

// The machine's monitor bus for the app's whole life. A one-shot command may hold it for a
// few seconds: the app waits for it that long; none, after saying why, if it never frees.
std::unique_ptr<BloccoEsclusivo> prendiBus() {
    constexpr int tentativi = 150;
    constexpr auto pausa = std::chrono::milliseconds(100);
    std::string motivo;
    const std::optional<CartellaRuntime> cartella =
        CartellaRuntime::apri(cartelleDellaMacchina()->runtime(), motivo);
    for (int prova = 0; cartella && prova < tentativi; ++prova) {
        if (auto bus = BloccoBus::prendi(*cartella, motivo)) return bus;
        std::this_thread::sleep_for(pausa);
    }
    if (cartella) motivo = L("Un altro programma di Velarco usa il bus del monitor: riprova");
    std::fprintf(stderr, "velarco: %s\n", motivo.c_str());
    return nullptr;
}

}  // namespace

std::unique_ptr<Piattaforma> piattaformaDellaMacchina(const Ambiente& ambiente) {
    // The machine's own hardware where DRM shows it; elsewhere nothing is connected.
    std::unique_ptr<Piattaforma> piattaforma = creaPiattaformaDellaMacchina(ambiente);
    // The desktop's installed applications, where it lists them, are chosen in a dialog of ours.
    piattaforma->dialoghi = std::make_unique<DialoghiQt>(
        std::move(piattaforma->dialoghi),
        [area = piattaforma->areaDiLavoro.get()] { return area->installate(); });
    return piattaforma;
}

// The scenario and the same desk without its monitor each run headless in virtual time to
// their end (start-up, identification, a full pass over the controls, the polling rounds), so
// the menu shows what a user sees once the app has settled. Nothing depends on real time.
bool scriviIstantanee(const Scenario& scenario, const QString& cartella) {
    Scenario senzaMonitor = scenario;
    senzaMonitor.monitor.reset();
    // The menu while a switch is under way (its mark in the home folder), and after a switch
    // to the PC that failed (the PC found, then switched off, then chosen), once the scenario ran.
    Scenario inCambio = scenario;
    inCambio.file.push_back({".monitor-busy", ""});
    Scenario cambioFallito = scenario;
    const Durata fine = scenario.fino.value_or(scenario.durataPredefinita());
    const auto t = [fine](Durata dopo) {
        return std::to_string(std::chrono::duration<double>(fine + dopo).count());
    };
    if (scenario.monitor) {
        for (std::uint8_t pc : scenario.monitor->computerAccesi) {
            if (pc == scenario.monitor->ingressoMac) continue;
            EventoScenario::aggiungi(
                cambioFallito, R"([{"t": )" + t(0s) +
                                   R"(, "evento": "menu", "voce": "rileva"}, {"t": )" + t(60s) +
                                   R"(, "evento": "computer", "ingresso": )" + std::to_string(pc) +
                                   R"(, "acceso": false}, {"t": )" + t(61s) +
                                   R"(, "evento": "menu", "voce": "schermo.pc"}])");
            cambioFallito.fino = fine + 90s;
            break;
        }
    }
    // The panel also on a TUF gaming monitor: no ProArt modes, no sensor, no USB-C.
    Scenario tuf = scenario;
    tuf.monitor = Scenario::Monitor{
        .modello = ModelloMonitor::vg27aq(), .ingressoMac = 0x0F, .computerAccesi = {0x0F, 0x11}};
    // An update server announcing a newer version, found by a check from the menu.
    Scenario aggiornabile = scenario;
    aggiornabile.aggiornamenti = ServerAggiornamentiSimulato{};
    EventoScenario::aggiungi(aggiornabile, R"([{"t": )" + t(0s) +
                                               R"(, "evento": "menu", "voce": "aggiornamenti"}])");
    aggiornabile.fino = fine + 1s;
    // The desk with a Studio Display beside the monitor: the menu and the panel offer its copy.
    Scenario studio = scenario;
    studio.studioDisplay = true;
    struct Caso {
        const Scenario& scenario;
        QString nome;     // in the menus' file names
        bool menu;        // whether its menus are drawn
        bool finestre;    // the icon and the windows come from the first case only
        QString monitor;  // in the panel's file names; empty: no panel
        bool abbina = false;  // white matching, drawn beside a Studio Display
    };
    bool riuscito = true;
    for (const Caso& caso :
         {Caso{scenario, "", true, true, "monitor"},
          Caso{senzaMonitor, "nessun-monitor-", true, false, "nessuno"},
          Caso{tuf, "", false, false, "tuf"}, Caso{studio, "studio-", true, false, "studio", true},
          Caso{inCambio, "cambio-", true, false, ""},
          Caso{aggiornabile, "aggiornamento-", true, false, "aggiornamento"},
          Caso{cambioFallito, "cambio-fallito-", true, false, ""}}) {
        std::string errore;
        std::unique_ptr<Simulazione> simulazione = Simulazione::crea(caso.scenario, {}, errore);
        if (!simulazione) {
            std::fprintf(stderr, "velarco: %s\n", errore.c_str());
            return false;
        }
        simulazione->esegui();

        Applicazione applicazione(simulazione->mondo().mondo());
        Istantanee istantanee;
        if (caso.menu) applicazione.registraMenu(istantanee, caso.nome);
        if (!caso.monitor.isEmpty()) applicazione.registraPannello(istantanee, caso.monitor);
        if (caso.abbina) applicazione.registraAbbina(istantanee);
        std::unique_ptr<FinestraMonitorSimulato> mani;
        if (caso.finestre) {
            applicazione.registraFinestre(istantanee);
            // Made anew for each language: its texts are set when it is made.
            Applicazione::registraVarianti(istantanee, "monitor-simulato", [&mani, &simulazione] {
                mani.reset();
                mani = std::make_unique<FinestraMonitorSimulato>(simulazione->mondo());
                mani->adjustSize();
                return Istantanee::Scatto{mani.get(), ""};
            });
        }
        riuscito &= istantanee.scrivi(cartella);
    }
    return riuscito;
}

bool scriviIstantaneeDellaMacchina(const QString& cartella) {
    const std::unique_ptr<BloccoEsclusivo> bus = prendiBus();
    if (!bus) return false;
    auto orologio = std::make_unique<OrologioReale>();
    auto code = std::make_unique<CodeManuali>(*orologio);
    CodeManuali& lavori = *code;
    Mondo mondo(piattaformaDellaMacchina(), std::move(orologio), std::move(code),
                std::make_unique<ImpostazioniMemoria>());
    Mondo::installa(&mondo);
    const auto pompa = [&lavori] { lavori.pompaTutto(); };
    // What the app knows once it settled: the monitor identified, its capabilities read, one
    // polling round (connection and sensor), every control read once.
    MonitorASUS::shared().aggiorna();
    EsecuzioneComando::attendiCapacita(pompa);
    AppDelegate::shared().giro();
    Immagine::shared().aggiornaTutti();
    pompa();
    bool riuscito = false;
    {
        Applicazione applicazione(mondo);
        Istantanee istantanee;
        applicazione.registraMenu(istantanee, "");
        applicazione.registraPannello(istantanee, "monitor");
        applicazione.registraFinestre(istantanee);
        riuscito = istantanee.scrivi(cartella);
    }
    Mondo::installa(nullptr);
    return riuscito;
}

int eseguiApplicazione(int argc, char** argv) {
    // A command for the monitor runs once and exits: no tray, no running instance involved.
    if (const std::optional<int> esito = RigaDiComandoMonitor::esegui(argc, argv)) return *esito;
    const std::vector<std::string> argomenti(argv + 1, argv + argc);
    // Refused before anything starts: no settings read, no instance claimed.
    std::string errore;
    const std::optional<RigaDiComando> riga = RigaDiComando::analizza(argomenti, errore);
    if (!riga) {
        std::fprintf(stderr, "velarco: %s\n%s\n", errore.c_str(),
                     L("velarco --help mostra l'aiuto").c_str());
        return 2;
    }
    // Snapshots are drawn offscreen, so they come out the same with or without a desktop.
    const std::filesystem::path schermo =
        riga->istantanee ? schermoPerIstantanee() : std::filesystem::path();
    if (!haDisplay()) {
        std::fputs("velarco: no display; use --istantanee DIR to draw the menu and windows\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    if (!schermo.empty()) {
        std::error_code ignorato;
        std::filesystem::remove(schermo, ignorato);
    }
    app.setApplicationName("velarco");
    app.setApplicationVersion(VELARCO_VERSIONE);
    // Also the name the desktop gives the status item.
    app.setApplicationDisplayName("Velarco");
    app.setDesktopFileName(VELARCO_ID);
    // The installed icon; from a build tree, the status item's drawing.
    app.setWindowIcon(QIcon::fromTheme(VELARCO_ID, IconaStato::icona(true)));
    // A tray utility: closing a window never ends it; only "Esci" does.
    app.setQuitOnLastWindowClosed(false);

    if (riga->istantanee) {
        const QString cartella = QString::fromStdString(*riga->istantanee);
        if (!riga->simula) return scriviIstantaneeDellaMacchina(cartella) ? 0 : 1;
        const std::optional<Scenario> scenario = scenarioDi(*riga);
        if (!scenario) return 2;
        return scriviIstantanee(*scenario, cartella) ? 0 : 1;
    }

    Applicazione* shell = nullptr;
    // A later launch is told what became of it; one for the other computer (simulated or
    // real) is refused, since this instance cannot become it.
    const bool simulata = riga->simula;
    auto istanza = std::make_unique<IstanzaUnica>(
        cartelleDellaMacchina()->runtime(), [&shell, simulata](const QStringList& altri) {
            using MessaggioAvvio::Risposta;
            std::vector<std::string> testi;
            for (const QString& a : altri) testi.push_back(a.toStdString());
            const std::optional<RigaDiComando> sua = RigaDiComando::analizza(testi);
            if (sua && sua->simula != simulata) return Risposta::altroMondo;
            if (shell != nullptr) shell->lanciataDiNuovo(altri);
            if (altri.contains(QLatin1String(Applicazione::opzioneEsci))) return Risposta::presa;
            if (!sua || sua->url.empty()) return Risposta::pannello;
            const bool compresi = std::ranges::all_of(sua->url, [](const std::string& u) {
                return RichiesteUrl::analizza(u).has_value();
            });
            return compresi ? Risposta::url : Risposta::urlNonCompreso;
        });
    switch (istanza->avvia(QApplication::arguments().mid(1))) {
        case IstanzaUnica::Esito::consegnata:
            if (!istanza->messaggio().empty()) std::printf("%s\n", istanza->messaggio().c_str());
            return 0;
        case IstanzaUnica::Esito::rifiutata:
            std::fprintf(stderr, "velarco: %s\n", istanza->messaggio().c_str());
            return 1;
        case IstanzaUnica::Esito::sola:
            std::fprintf(stderr, "velarco: %s\n", istanza->messaggio().c_str());
            break;
        case IstanzaUnica::Esito::prima:
            break;
    }
    // Asked to end an application that was not running: done.
    if (std::ranges::find(argomenti, Applicazione::opzioneEsci) != argomenti.end()) return 0;

    auto orologio = std::make_unique<OrologioReale>();
    auto code = std::make_unique<CodeReali>(*orologio, std::make_unique<CodaQt>(*orologio));
    std::unique_ptr<MondoScenario> simulato;
    std::unique_ptr<Mondo> reale;
    std::unique_ptr<BloccoEsclusivo> bus;  // this machine's monitor bus, for the app's life
    ImpostazioniFile* fileImpostazioni = nullptr;
    if (riga->simula) {
        const std::optional<Scenario> scenario = scenarioDi(*riga);
        if (!scenario) return 2;
        std::string errore;
        simulato = MondoScenario::crea(*scenario,
                                       {.orologio = std::move(orologio),
                                        .code = std::move(code),
                                        .capienzaRegistroBus = trasferimentiTenuti},
                                       errore);
        if (!simulato) {
            std::fprintf(stderr, "velarco: %s\n", errore.c_str());
            return 1;
        }
    } else {
        bus = prendiBus();
        if (!bus) return 1;
        std::unique_ptr<Piattaforma> piattaforma = piattaformaDellaMacchina();
        auto impostazioni = std::make_unique<ImpostazioniFile>(
            ImpostazioniFile::percorsoPredefinito(piattaforma->cartelle->configurazione()));
        fileImpostazioni = impostazioni.get();
        reale = std::make_unique<Mondo>(std::move(piattaforma), std::move(orologio),
                                        std::move(code), std::move(impostazioni));
        Mondo::installa(reale.get());
    }

    esciSuSegnale(app);
    preparaAggiornamenti(simulato ? simulato->mondo() : *reale, simulato != nullptr);
    Applicazione applicazione(simulato ? simulato->mondo() : *reale);
    shell = &applicazione;
    // Before the start-up sequence, whose own writes may fail too.
    if (fileImpostazioni != nullptr) {
        fileImpostazioni->osserva([&applicazione](const ImpostazioniFile::Avviso& avviso) {
            applicazione.avvisa(avviso);
        });
    }
    applicazione.avvia(argomenti);
    std::unique_ptr<FinestraMonitorSimulato> mani;
    if (simulato) {
        mani = std::make_unique<FinestraMonitorSimulato>(*simulato);
        mani->show();
        // Once closed, the window comes back from the menu.
        applicazione.aggiungiVoce(
            [] {
                return VoceMenu::comando("monitorSimulato", L("Monitor simulato…"),
                                         Azione{Comando::mostraMonitorSimulato});
            },
            [&mani] {
                mani->show();
                mani->raise();
                mani->activateWindow();
            });
    }
    const int esito = app.exec();
    // Every orderly exit ("Esci", SIGTERM) stops listening and removes the socket file.
    istanza.reset();
    termina(esito, simulato.get());
}

}  // namespace velarco
