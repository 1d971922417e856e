#include "app/AppDelegate.h"

#include <algorithm>
#include <thread>

#include "app/EseguiScorciatoia.h"
#include "app/FinestreApp.h"
#include "app/Prefs.h"
#include "app/RichiesteUrl.h"
#include "app/RigaDiComando.h"
#include "app/Riposo.h"
#include "colour/ProfiliColore.h"
#include "finestre/Disposizione.h"
#include "macpc/Acquisizione.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/DDC.h"
#include "monitor/Immagine.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorASUS.h"
#include "monitor/UltimoAvviso.h"
#include "perapp/PresetApp.h"
#include "platform/Piattaforma.h"
#include "shortcuts/Scorciatoie.h"
#include "update/Aggiornamenti.h"

namespace velarco {

namespace {

// Pauses of a round that leaves the monitor alone.
constexpr Durata pausaDisplayWidget = 1s;
constexpr Durata pausaCambio = 1s;
constexpr Durata pausaRiposo = 250ms;
constexpr Durata pausaLetturaCapacita = 100ms;
constexpr std::uint64_t giriPerControlloProfilo = 20;

constexpr Durata ritardoApriScorciatoie = 2s;
// A calibration application leaves the displays as it likes: realign once it is surely gone.
constexpr Durata ritardoDopoCalibratore = 2s;
constexpr Durata ritardoApriMenu = 7s;

constexpr const char* impostazioniSchermo =
    "x-apple.systempreferences:com.apple.Displays-Settings.extension";

bool opzione(const std::vector<std::string>& argomenti, const std::string& nome) {
    return std::ranges::find(argomenti, nome) != argomenti.end();
}

}  // namespace

void AppDelegate::filoDedicato(std::function<void()> corpo) {
    std::thread(std::move(corpo)).detach();
}

AppDelegate::AppDelegate(Mondo& mondo) : mondo_(mondo) {}

AppDelegate& AppDelegate::shared() {
    return Mondo::corrente().sottosistema<AppDelegate>();
}

void AppDelegate::applicationDidFinishLaunching(FinestreApp& finestre,
                                                const std::vector<std::string>& argomenti,
                                                const AvviaFilo& avviaFilo) {
    finestre_ = &finestre;
    Piattaforma& piattaforma = mondo_.piattaforma();
    Impostazioni& impostazioni = mondo_.impostazioni();
    // URLs of this application's scheme reach it as the delegate from now on.
    url_ = piattaforma.areaDiLavoro->suUrlRicevuto(
        [this](const std::string& url) { applicationOpen({url}); });

    // The first launch opens the application at login from then on.
    if (!impostazioni.booleano("didSetupLoginVL").value_or(false)) {
        impostazioni.imposta("didSetupLoginVL", true);
        Prefs::shared().setLaunchAtLogin(true);
    }
    finestre.attaccaMenu();
    updateIcon();
    MonitorASUS::shared().aggiorna();
    // Known at once, not only after the first round the bus may be used (a switch under way
    // at launch would otherwise have the menu say that no monitor is connected).
    notaCollegato();
    // Inputs changed with the monitor's own buttons are learnt from every read of the input.
    Immagine::shared().impostaOsservatoreIngresso(
        [](int ingresso) { Collegamenti::osserva(ingresso); });
    Disposizione::impostaAllineamento(Collegamenti::richiediAllineamento);
    schermiCambiati_ = piattaforma.areaDiLavoro->suSchermiCambiati([this] {
        MonitorASUS::shared().aggiorna();
        notaCollegato();
        Collegamenti::richiediAllineamento();
    });
    appTerminata_ = piattaforma.areaDiLavoro->suAppTerminata([this](const AppInEsecuzione& app) {
        if (!Disposizione::eCalibratore(app)) return;
        mondo_.code().principale().dopo(ritardoDopoCalibratore, Collegamenti::richiediAllineamento);
    });
    Scorciatoie::shared().avvia(eseguiScorciatoia);
    Riposo::avvia(Collegamenti::richiediAllineamento);
    Aggiornamenti::shared().avvia();
    if (opzione(argomenti, "--aggiorna-subito")) Aggiornamenti::shared().aggiornaSubito();
    Acquisizione::shared().avvia();
    primoPassaggioDovuto_ = true;
    avviaFilo([this] { polling(); });
    PresetApp::shared().avvia();

    if (opzione(argomenti, "--apri-scorciatoie")) {
        impostazioni.imposta("schedaPreferenze", std::string("scorciatoie"));
        mondo_.code().principale().dopo(ritardoApriScorciatoie, [this] { showPrefs(); });
    }
    if (opzione(argomenti, "--apri-menu")) {
        apriAbbina();
        mondo_.code().principale().dopo(ritardoApriMenu, [this] {
            if (finestre_) finestre_->apriMenu();
        });
    }
    // URLs on the command line (the desktop launching the handler) are requests like any other.
    if (const std::optional<RigaDiComando> riga = RigaDiComando::analizza(argomenti)) {
        if (!riga->url.empty()) applicationOpen(riga->url);
    }
}

bool AppDelegate::applicationShouldHandleReopen() {
    showPannello();
    return false;
}

void AppDelegate::applicationOpen(const std::vector<std::string>& urls) {
    RichiesteUrl::apri(urls);
}

void AppDelegate::showPrefs() {
    if (finestre_) finestre_->showPrefs();
}

void AppDelegate::showPannello() {
    if (finestre_) finestre_->showPannello();
}

void AppDelegate::apriAbbina() {
    if (finestre_) finestre_->apriAbbina();
}

void AppDelegate::openDisplaySettings() {
    Piattaforma& piattaforma = mondo_.piattaforma();
    if (!piattaforma.areaDiLavoro->apri(impostazioniSchermo)) {
        ParoleDiSistema& parole = *piattaforma.parole;
        UltimoAvviso::shared().segnala(
            [&parole] { return parole.testo("Impostazioni Monitor di macOS non si aprono"); });
    }
}

void AppDelegate::updateIcon() {
    if (finestre_) finestre_->updateIcon();
}

void AppDelegate::ruotaManuale(int gradi) {
    Prefs::shared().setEnabled(false);
    updateIcon();
    mondo_.code().sfondo().esegui([gradi] { Monitor::rotate(gradi); });
}

void AppDelegate::polling() {
    loop();
}

void AppDelegate::loop() {
    for (;;) mondo_.orologio().attendi(giro());
}

Durata AppDelegate::giro() {
    // DisplayWidget Center shares the I2C channel: not one frame while it runs.
    if (Monitor::displayWidgetRunning()) {
        decisione_.azzera();
        return pausaDisplayWidget;
    }
    if (Schermo::busy()) {
        decisione_.azzera();
        return pausaCambio;
    }
    if (Riposo::attivo()) {
        decisione_.azzera();
        return pausaRiposo;
    }
    MonitorASUS& monitor = MonitorASUS::shared();
    if (primoPassaggioDovuto_) {
        // A capability read under way tells which controls exist: the pass waits for it.
        if (monitor.letturaInCorso()) return pausaLetturaCapacita;
        // Every control once before the round-robin: the menu and the panel have values at once.
        primoPassaggioDovuto_ = false;
        Immagine::shared().aggiornaTutti();
    }
    if (Collegamenti::daAllineare()) Collegamenti::allinea();

    // None unless the read succeeded with a value in 1...4; a monitor without the sensor is
    // not asked.
    const std::optional<int> lettura =
        monitor.haSensoreRotazione() ? DDC::monitorOrientation() : std::nullopt;
    const bool collegato = monitor.displayID().has_value();
    {
        std::lock_guard tenuto(state_);
        if (lettura) lastSensor_ = lettura;
        connected_ = collegato;
    }
    if (collegato) {
        if (Immagine::shared().aggiornaUno(false) || lettura) monitor.monitorRisponde();
        // The colour profile follows the cached mode, checked every 20th connected round.
        if (++giriCollegati_ % giriPerControlloProfilo == 0) ProfiliColore::allinea(false);
    }

    Prefs& prefs = Prefs::shared();
    // Where the displays cannot be rotated the tool would fail every round: the sensor is not
    // followed at all.
    const bool segue = prefs.enabled() && !mondo_.piattaforma().display->motivoFissi();
    if (const std::optional<int> target = decisione_.decidi(lettura, segue)) {
        const std::optional<int> attuale = Monitor::currentRotation();
        if (attuale && *attuale != *target) Monitor::rotate(*target);
    }
    return prefs.attesa();
}

std::optional<int> AppDelegate::lastSensor() const {
    std::lock_guard tenuto(state_);
    return lastSensor_;
}

void AppDelegate::scegliMonitor(const IdentitaDisplay& edid) {
    MonitorASUS::shared().scegli(edid);
    notaCollegato();
    Collegamenti::richiediAllineamento();
    mondo_.code().sfondo().esegui([] { Immagine::shared().aggiornaTutti(); });
}

void AppDelegate::notaCollegato() {
    const bool collegato = MonitorASUS::shared().displayID().has_value();
    std::lock_guard tenuto(state_);
    connected_ = collegato;
}

bool AppDelegate::connected() const {
    std::lock_guard tenuto(state_);
    return connected_;
}

}  // namespace velarco
