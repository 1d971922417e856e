#include "ui/Applicazione.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QMessageBox>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/MenuBarra.h"
#include "app/Prefs.h"
#include "app/RigaDiComando.h"
#include "app/VoceMenu.h"
#include "mondo/Mondo.h"
#include "monitor/Sistema.h"
#include "panel/ManualeView.h"
#include "panel/PannelloModel.h"
#include "panel/PannelloView.h"
#include "panel/Scheda.h"
#include "perapp/PresetApp.h"
#include "shortcuts/Scorciatoie.h"
#include "ui/AbbinaBianco.h"
#include "ui/DialoghiQt.h"
#include "ui/FinestraAbbina.h"
#include "ui/FinestraPannello.h"
#include "ui/FinestraPreferenze.h"
#include "ui/IconaStato.h"
#include "ui/Informazioni.h"
#include "ui/Istantanee.h"
#include "ui/RilevaVassoio.h"
#include "ui/RiquadroVassoio.h"
#include "ui/SceltaApplicazioniQt.h"
#include "ui/TemaQt.h"
#include "ui/WidgetScorciatoie.h"

namespace velarco {

namespace {

// How much larger than on the status bar the icon is drawn for a person to look at.
constexpr qreal scalaIstantanea = 8;

// How often the menu follows the state where the desktop keeps a copy of it.
constexpr int ricaricaMs = 2000;
// How soon a tray host that went away (a panel restarted, an extension turned off) is noticed.
constexpr int controlloVassoioMs = 3000;

struct Variante {
    Lingua lingua;
    const char* codice;
    Tema::Aspetto aspetto;
    const char* nomeAspetto;
};
constexpr Variante varianti[] = {
    {Lingua::italiano, "it", Tema::Aspetto::chiaro, "chiaro"},
    {Lingua::italiano, "it", Tema::Aspetto::scuro, "scuro"},
    {Lingua::english, "en", Tema::Aspetto::chiaro, "chiaro"},
    {Lingua::english, "en", Tema::Aspetto::scuro, "scuro"},
};

// The rules the per-app tab's snapshots show: three applications in three modes.
std::vector<PresetApp::Regola> regoleDiEsempio() {
    return {{"com.adobe.Photoshop", "Adobe Photoshop 2025",
             "/Applications/Adobe Photoshop 2025.app", 8},
            {"com.apple.Safari", "Safari", "/Applications/Safari.app", 5},
            {"com.apple.FinalCut", "Final Cut Pro", "/Applications/Final Cut Pro.app", 14}};
}

// The applications the chooser's snapshots list, sorted by name as the desktop's index gives
// them: icons of their own drawn into `cartella`, the app's own from the resources, and one
// entry whose icon is missing.
std::vector<AppInstallata> appDiEsempio(const QString& cartella) {
    const struct {
        const char* id;
        const char* nome;
        QRgb colore;
    } disegnate[] = {
        {"org.blender.Blender", "Blender", 0xE87D0D},
        {"org.darktable.darktable", "darktable", 0x4B5B6E},
        {"org.gimp.GIMP", "GIMP", 0x8A6D3B},
        {"org.kde.kdenlive", "Kdenlive", 0x2F7BD1},
    };
    std::vector<AppInstallata> applicazioni;
    for (const auto& app : disegnate) {
        QImage icona(64, 64, QImage::Format_ARGB32_Premultiplied);
        icona.fill(Qt::transparent);
        QPainter pittore(&icona);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(QColor::fromRgb(app.colore));
        pittore.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
        pittore.setPen(Qt::white);
        QFont lettera = pittore.font();
        lettera.setPixelSize(34);
        lettera.setBold(true);
        pittore.setFont(lettera);
        pittore.drawText(icona.rect(), Qt::AlignCenter, QString(app.nome).left(1));
        pittore.end();
        const QString file = cartella + "/" + app.id + ".png";
        icona.save(file);
        applicazioni.push_back({app.id, app.nome, file.toStdString(),
                                std::string("/usr/share/applications/") + app.id + ".desktop"});
    }
    applicazioni.push_back({VELARCO_ID, "Velarco", ":/velarco.svg",
                            std::string("/usr/share/applications/") + VELARCO_ID + ".desktop"});
    applicazioni.push_back({"xcalib", "xcalib", cartella.toStdString() + "/xcalib.png",
                            "/usr/share/applications/xcalib.desktop"});
    return applicazioni;
}

// The keys that lead to each submenu of `voci`, depth first.
void sottomenuDi(const std::vector<VoceMenu>& voci, std::vector<std::string>& percorso,
                 std::vector<std::vector<std::string>>& trovati) {
    for (const VoceMenu& voce : voci) {
        if (voce.sottomenu.empty()) continue;
        percorso.push_back(voce.chiave);
        trovati.push_back(percorso);
        sottomenuDi(voce.sottomenu, percorso, trovati);
        percorso.pop_back();
    }
}

// The item at the end of `percorso`; null when the menu has no such item now.
const VoceMenu* voceIn(const std::vector<VoceMenu>& voci,
                       const std::vector<std::string>& percorso) {
    const std::vector<VoceMenu>* livello = &voci;
    const VoceMenu* trovata = nullptr;
    for (const std::string& chiave : percorso) {
        if (trovata != nullptr) livello = &trovata->sottomenu;
        const auto it = std::ranges::find(*livello, chiave, &VoceMenu::chiave);
        if (it == livello->end()) return nullptr;
        trovata = &*it;
    }
    return trovata;
}

// The shortcut editor's states drawn for people to look at.
enum class StatoEditor { vuoto, pieno, registra, rifiutata };
constexpr std::pair<StatoEditor, const char*> statiEditor[] = {
    {StatoEditor::vuoto, "vuota"},
    {StatoEditor::pieno, "piena"},
    {StatoEditor::registra, "registra"},
    {StatoEditor::rifiutata, "rifiutata"},
};

// Puts the registry and the editor in `stato`, from nothing assigned and nothing recorded.
void preparaEditor(ScorciatoieView& editor, StatoEditor stato) {
    Scorciatoie& s = Scorciatoie::shared();
    editor.fermaRegistrazione();
    for (const AzioneScorciatoia a : AzioneScorciatoia::allCases) editor.togli(a);
    if (stato == StatoEditor::vuoto) return;
    constexpr std::uint64_t cao = Combinazione::control | Combinazione::option;
    constexpr std::uint64_t caoCmd = cao | Combinazione::command;
    s.imposta(Combinazione{9, caoCmd}, AzioneScorciatoia::pannello);      // ⌃⌥⌘V
    s.imposta(Combinazione{18, cao}, AzioneScorciatoia::tuttoMac);        // ⌃⌥1
    s.imposta(Combinazione{19, cao}, AzioneScorciatoia::tuttoPC);         // ⌃⌥2
    s.imposta(Combinazione{126, cao}, AzioneScorciatoia::luminositaSu);   // ⌃⌥↑
    s.imposta(Combinazione{125, cao}, AzioneScorciatoia::luminositaGiu);  // ⌃⌥↓
    s.imposta(Combinazione{0, caoCmd}, AzioneScorciatoia::modoAdobe);     // ⌃⌥⌘A
    s.imposta(Combinazione{29, caoCmd}, AzioneScorciatoia::ruota0);       // ⌃⌥⌘0
    s.imposta(Combinazione{105, 0}, AzioneScorciatoia::zona1);            // F13
    if (stato == StatoEditor::registra) editor.avviaRegistrazione(AzioneScorciatoia::modoSRGB);
    if (stato == StatoEditor::rifiutata) {
        // One the editor refused, and one the system did not take (this application's own
        // hot key already).
        editor.avviaRegistrazione(AzioneScorciatoia::tuttoPC);
        editor.tasto(12, Combinazione::command);  // ⌘Q
        s.imposta(Combinazione{9, caoCmd}, AzioneScorciatoia::principaleSuccessivo);
    }
}

std::string descrizioneIcona(bool rotazioneAttiva) {
    return "suggerimento: " + IconaStato::suggerimento(rotazioneAttiva).toStdString() +
           "\nnome accessibile: " + IconaStato::nomeAccessibile + "\n";
}

}  // namespace

bool Applicazione::menuDelDesktopSulBus() {
    return RilevaVassoio::menuDelDesktop(QDBusConnection::sessionBus(),
                                         QGuiApplication::platformName());
}

bool Applicazione::vassoioSulDesktop() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

Applicazione::Applicazione(Mondo& mondo, MenuDelDesktop menuDelDesktop,
                           VassoioPresente vassoioPresente)
    : mondo_(mondo),
      rileva_(std::move(menuDelDesktop)),
      vassoioPresente_(std::move(vassoioPresente)),
      render_(menu_, risposte()) {
    // Rebuilt from scratch every time it opens, so it always shows the state of that moment.
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { menu(); });
    ricarica_.setInterval(ricaricaMs);
    QObject::connect(&ricarica_, &QTimer::timeout, &menu_, [this] { ricarica(); });
    controlloVassoio_.setInterval(controlloVassoioMs);
    QObject::connect(&controlloVassoio_, &QTimer::timeout, &menu_, [this] { controllaVassoio(); });
}

Applicazione::~Applicazione() = default;

RenderMenu::Risposte Applicazione::risposte() {
    return {.azione = [this](const Azione& azione) { esegui(azione); },
            .cursore =
                [this](std::uint8_t ctrl, int valore) {
                    mondo_.sottosistema<MenuBarra>().cursoreMosso(ctrl, valore);
                }};
}

void Applicazione::avvia(const std::vector<std::string>& argomenti,
                         const AppDelegate::AvviaFilo& avviaFilo) {
    mondo_.sottosistema<AppDelegate>().applicationDidFinishLaunching(*this, argomenti, avviaFilo);
    controllaVassoio();
    controlloVassoio_.start();
    if (std::ranges::find(argomenti, opzioneApriPannello) != argomenti.end()) showPannello();
}

void Applicazione::controllaVassoio() {
    const bool presente = vassoioPresente_();
    const bool andato = vassoio_ && !presente;
    vassoio_ = presente;
    if (pannello_ || !presente) pannello().senzaVassoio(!presente);
    if (!andato) return;
    // Without a tray nothing else shows the application, nor ends it.
    std::fputs("velarco: this desktop has no tray; the control panel is open\n", stderr);
    showPannello();
}

void Applicazione::mostraInformazioni() {
    if (!informazioni_) informazioni_ = Informazioni::riquadro();
    informazioni_->show();
    informazioni_->raise();
    informazioni_->activateWindow();
}

void Applicazione::esegui(const Azione& azione) {
    // The process has no shutdown of its own: leaving the event loop ends it.
    if (azione.comando == Comando::esci) {
        QApplication::quit();
        return;
    }
    for (const Aggiunta& aggiunta : aggiunte_) {
        if (aggiunta.voce().azione == azione) {
            aggiunta.fa();
            return;
        }
    }
    mondo_.sottosistema<MenuBarra>().esegui(azione);
}

void Applicazione::aggiungiVoce(std::function<VoceMenu()> voce, std::function<void()> fa) {
    aggiunte_.push_back({std::move(voce), std::move(fa)});
    if (icona_) menu();
}

std::vector<VoceMenu> Applicazione::descrizione() const {
    std::vector<VoceMenu> voci = mondo_.sottosistema<MenuBarra>().costruisci();
    // Before the last group (the one that ends the application).
    const auto ultimo =
        std::ranges::find(voci.rbegin(), voci.rend(), VoceMenu::Tipo::separatore, &VoceMenu::tipo);
    auto dove = ultimo == voci.rend() ? voci.end() : std::prev(ultimo.base());
    for (const Aggiunta& aggiunta : aggiunte_) dove = std::next(voci.insert(dove, aggiunta.voce()));
    return voci;
}

QMenu& Applicazione::menu() {
    render_.aggiorna(descrizione());
    return menu_;
}

std::string Applicazione::descrizioneMenu() const {
    return descrizioneTestuale(descrizione());
}

void Applicazione::ricarica() {
    menu();
    if (riquadro_ && riquadro_->menu().isVisible()) riquadro_->aggiorna(descrizione());
}

void Applicazione::attaccaMenu() {
    // Made even without a tray, so that the icon and its tooltip follow the same path anyway,
    // and show once a tray host comes.
    // Decided where Qt decides it, just before the icon is made; the menu is complete before
    // the desktop first asks for it.
    menuDelDesktop_ = rileva_();
    render_.impostaForma(menuDelDesktop_ ? RenderMenu::Forma::passi : RenderMenu::Forma::widget);
    menu();
    if (menuDelDesktop_) ricarica_.start();
    icona_ = std::make_unique<QSystemTrayIcon>();
    icona_->setContextMenu(&menu_);
    // A plain click opens the menu too, as a status item does.
    QObject::connect(icona_.get(), &QSystemTrayIcon::activated, &menu_,
                     [this](QSystemTrayIcon::ActivationReason motivo) {
                         if (motivo == QSystemTrayIcon::Trigger) apriMenu();
                     });
}

void Applicazione::apriRiquadro() {
    if (!riquadro_) riquadro_ = std::make_unique<RiquadroVassoio>(risposte());
    riquadro_->aggiorna(descrizione());
    // The desktop tells where it drew the icon to nobody: the click was on it, under the pointer.
    const QRect dove = icona_ ? icona_->geometry() : QRect();
    riquadro_->apri(dove.isValid() ? dove.bottomLeft() : QCursor::pos());
}

void Applicazione::updateIcon() {
    if (!icona_) return;
    const bool attiva = mondo_.sottosistema<Prefs>().enabled();
    icona_->setIcon(IconaStato::icona(attiva));
    icona_->setToolTip(IconaStato::suggerimento(attiva));
    // Shown once it has something to show.
    icona_->show();
}

void Applicazione::avvisa(const ImpostazioniFile::Avviso& avviso) {
    QMetaObject::invokeMethod(
        &menu_,
        [this, avviso] {
            const std::string testo = avviso.testo();
            std::fprintf(stderr, "velarco: %s\n", testo.c_str());
            if (icona_ && QSystemTrayIcon::isSystemTrayAvailable()) {
                icona_->showMessage("Velarco", QString::fromStdString(testo),
                                    QSystemTrayIcon::Warning);
            }
        },
        Qt::QueuedConnection);
}

void Applicazione::apriMenu() {
    // Where the desktop draws the menu, a click opens our own popup with the sliders.
    if (menuDelDesktop_) {
        apriRiquadro();
        return;
    }
    const QRect dove = icona_ ? icona_->geometry() : QRect();
    menu_.popup(dove.isValid() ? dove.bottomLeft() : QCursor::pos());
}

FinestraPreferenze& Applicazione::preferenze() {
    if (!preferenze_) {
        // The rotation switch may have changed while it was open.
        preferenze_ = std::make_unique<FinestraPreferenze>([this] { updateIcon(); });
    }
    return *preferenze_;
}

FinestraPannello& Applicazione::pannello() {
    if (!pannello_) {
        pannello_ = std::make_unique<FinestraPannello>(
            FinestraPannello::Comandi{.preferenze = [this] { showPrefs(); },
                                      .informazioni = [this] { mostraInformazioni(); },
                                      .esci = [this] { esegui(Azione{Comando::esci}); }});
    }
    return *pannello_;
}

void Applicazione::showPrefs() {
    preferenze().mostra();
}

void Applicazione::showPannello() {
    pannello().mostra();
}

AbbinaBianco& Applicazione::abbina() {
    if (!abbina_) abbina_ = std::make_unique<AbbinaBianco>();
    return *abbina_;
}

void Applicazione::apriAbbina() {
    abbina().apri();
}

void Applicazione::lanciataDiNuovo(const QStringList& argomenti) {
    if (argomenti.contains(QLatin1String(opzioneEsci))) {
        // Later: the launch that asked is answered first.
        QMetaObject::invokeMethod(
            &menu_, [this] { esegui(Azione{Comando::esci}); }, Qt::QueuedConnection);
        return;
    }
    std::vector<std::string> testi;
    for (const QString& argomento : argomenti) testi.push_back(argomento.toStdString());
    AppDelegate& delegate = mondo_.sottosistema<AppDelegate>();
    const std::optional<RigaDiComando> riga = RigaDiComando::analizza(testi);
    if (riga && !riga->url.empty()) {
        delegate.applicationOpen(riga->url);
    } else {
        delegate.applicationShouldHandleReopen();
    }
}

void Applicazione::impostaAspetto(Lingua lingua, Tema::Aspetto aspetto) {
    Lingua::impostaScelta(lingua);
    QApplication::setPalette(TemaQt::tavolozza(aspetto));
    // Widgets hear of a new palette through posted events: deliver them before drawing.
    QCoreApplication::sendPostedEvents();
}

void Applicazione::registraVarianti(Istantanee& istantanee, const QString& nome,
                                    std::function<Istantanee::Scatto()> prepara) {
    for (const Variante& v : varianti) {
        istantanee.registra(QString("%1-%2-%3").arg(nome, v.codice, v.nomeAspetto), [v, prepara] {
            impostaAspetto(v.lingua, v.aspetto);
            return prepara();
        });
    }
}

void Applicazione::registraMenu(Istantanee& istantanee, const QString& scenario) {
    std::vector<std::string> percorso;
    std::vector<std::vector<std::string>> sottomenu;
    sottomenuDi(descrizione(), percorso, sottomenu);
    const auto pronto = [](QMenu& reso) {
        reso.ensurePolished();
        reso.adjustSize();
        return &reso;
    };
    for (const Variante& v : varianti) {
        const QString nome = QString("menu-%1%2-%3").arg(scenario, v.codice, v.nomeAspetto);
        istantanee.registra(nome, [this, v, pronto] {
            impostaAspetto(v.lingua, v.aspetto);
            return Istantanee::Scatto{pronto(menu()), descrizioneMenu()};
        });
        // Each submenu as it opens from its item, named after the keys that lead to it.
        for (const std::vector<std::string>& chiavi : sottomenu) {
            QString nomeSotto = nome;
            for (const std::string& chiave : chiavi)
                nomeSotto += "-" + QString::fromStdString(chiave);
            istantanee.registra(nomeSotto, [this, v, pronto, chiavi] {
                impostaAspetto(v.lingua, v.aspetto);
                menu();
                const std::vector<VoceMenu> voci = descrizione();
                const VoceMenu* voce = voceIn(voci, chiavi);
                const RenderMenu* livello = &render_;
                for (std::size_t i = 0; livello != nullptr && i + 1 < chiavi.size(); ++i) {
                    livello = livello->sottomenuDi(chiavi[i]);
                }
                QAction* azione = livello != nullptr ? livello->azioneDi(chiavi.back()) : nullptr;
                if (voce == nullptr || azione == nullptr || azione->menu() == nullptr) {
                    return Istantanee::Scatto{nullptr,
                                              "(" + chiavi.back() + ": not in the menu now)\n"};
                }
                return Istantanee::Scatto{pronto(*azione->menu()),
                                          descrizioneTestuale(voce->sottomenu)};
            });
        }
        // The popup a left click opens where the desktop draws the menu.
        istantanee.registra(
            QString("riquadro-%1%2-%3").arg(scenario, v.codice, v.nomeAspetto), [this, v, pronto] {
                impostaAspetto(v.lingua, v.aspetto);
                if (!riquadro_) riquadro_ = std::make_unique<RiquadroVassoio>(risposte());
                const std::vector<VoceMenu> voci = RiquadroVassoio::voci(descrizione());
                riquadro_->aggiorna(descrizione());
                return Istantanee::Scatto{pronto(riquadro_->menu()), descrizioneTestuale(voci)};
            });
    }
}

void Applicazione::registraFinestre(Istantanee& istantanee) {
    for (const bool attiva : {true, false}) {
        istantanee.registra(attiva ? "icona-on" : "icona-off", [attiva] {
            return Istantanee::Scatto{nullptr, descrizioneIcona(attiva),
                                      IconaStato::disegna(attiva, scalaIstantanea)};
        });
    }
    for (const Variante& v : varianti) {
        const QString suffisso = QString("-%1-%2").arg(v.codice, v.nomeAspetto);
        istantanee.registra("preferenze" + suffisso, [this, v] {
            impostaAspetto(v.lingua, v.aspetto);
            mondo_.impostazioni().imposta("schedaPreferenze", std::string("generale"));
            FinestraPreferenze& finestra = preferenze();
            finestra.aggiorna();
            finestra.adjustSize();
            return Istantanee::Scatto{&finestra, ""};
        });
        // The panel on a desktop without a tray, as it opens at start; the tray is back after.
        istantanee.registra("senza-vassoio" + suffisso, [this, v] {
            impostaAspetto(v.lingua, v.aspetto);
            FinestraPannello& finestra = pannello();
            finestra.senzaVassoio(true);
            finestra.aggiorna();
            finestra.preparaIstantanea();
            QImage immagine = finestra.grab().toImage();
            finestra.senzaVassoio(false);
            return Istantanee::Scatto{nullptr, descrizioneTestuale(finestra.vista()),
                                      QPixmap::fromImage(immagine)};
        });
        // The "About" box, laid out once shown.
        istantanee.registra("informazioni" + suffisso, [this, v] {
            impostaAspetto(v.lingua, v.aspetto);
            informazioni_ = Informazioni::riquadro();
            informazioni_->show();
            return Istantanee::Scatto{informazioni_.get(), DialoghiQt::descrizione(*informazioni_)};
        });
        // The factory reset's confirmation as the desktop shows it: laid out once shown.
        istantanee.registra("dialogo-ripristino" + suffisso, [this, v] {
            impostaAspetto(v.lingua, v.aspetto);
            istantaneaRipristino_ = DialoghiQt::riquadro(Sistema::avvisoRipristino());
            istantaneaRipristino_->show();
            return Istantanee::Scatto{istantaneaRipristino_.get(),
                                      DialoghiQt::descrizione(*istantaneaRipristino_)};
        });
        // The chooser of the per-app tab's "Add app…", laid out once shown.
        istantanee.registra("dialogo-scelta-app" + suffisso, [this, v] {
            impostaAspetto(v.lingua, v.aspetto);
            if (!iconeDiEsempio_) iconeDiEsempio_ = std::make_unique<QTemporaryDir>();
            istantaneaSceltaApp_ = std::make_unique<SceltaApplicazioniQt>(
                PresetApp::sceltaApplicazioni(), appDiEsempio(iconeDiEsempio_->path()));
            istantaneaSceltaApp_->show();
            return Istantanee::Scatto{istantaneaSceltaApp_.get(),
                                      istantaneaSceltaApp_->descrizione()};
        });
        for (const auto& [stato, nome] : statiEditor) {
            istantanee.registra(QString("scorciatoie-%1%2").arg(nome, suffisso), [this, v, stato] {
                impostaAspetto(v.lingua, v.aspetto);
                mondo_.impostazioni().imposta("schedaPreferenze", std::string("scorciatoie"));
                FinestraPreferenze& finestra = preferenze();
                preparaEditor(finestra.scorciatoie().editor(), stato);
                finestra.aggiorna();
                finestra.adjustSize();
                finestra.scorciatoie().preparaIstantanea();
                return Istantanee::Scatto{&finestra,
                                          descrizioneTestuale(finestra.scorciatoie().vista())};
            });
        }
    }
}

void Applicazione::registraAbbina(Istantanee& istantanee) {
    for (const Variante& v : varianti) {
        istantanee.registra(QString("abbina-%1-%2").arg(v.codice, v.nomeAspetto), [this, v] {
            impostaAspetto(v.lingua, v.aspetto);
            PannelloModel::shared().aggiorna();
            istantaneaAbbina_ = AbbinaBianco::preparaIstantanea();
            return Istantanee::Scatto{istantaneaAbbina_.get(),
                                      descrizioneTestuale(istantaneaAbbina_->vista().descrivi())};
        });
    }
}

void Applicazione::registraPannello(Istantanee& istantanee, const QString& monitor) {
    // What an open panel shows after its first refresh.
    PannelloModel::shared().aggiorna();
    const PannelloView vista = PannelloView::descrivi(PannelloModel::shared());
    std::vector<Scheda> schede;
    for (const PannelloView::VoceScheda& voce : vista.schede) schede.push_back(voce.scheda);
    if (std::ranges::find(schede, vista.scheda) == schede.end()) schede.push_back(vista.scheda);
    // `pagina`: the manual's page shown, for its tab.
    const auto registra = [&](Scheda scheda, const QString& parola, bool conRegole,
                              std::string_view pagina = ManualeView::home) {
        for (const Variante& v : varianti) {
            const QString nome =
                QString("pannello-%1-%2-%3-%4").arg(parola, v.codice, v.nomeAspetto, monitor);
            istantanee.registra(nome, [this, v, scheda, conRegole, pagina] {
                impostaAspetto(v.lingua, v.aspetto);
                if (conRegole) PresetApp::shared().impostaRegole(regoleDiEsempio());
                mondo_.impostazioni().imposta(ManualeView::chiavePagina, std::string(pagina));
                mondo_.impostazioni().imposta(Scheda::chiave, std::string(scheda.rawValue()));
                FinestraPannello& finestra = pannello();
                finestra.aggiorna();
                finestra.preparaIstantanea();
                return Istantanee::Scatto{&finestra, descrizioneTestuale(finestra.vista())};
            });
        }
    };
    for (const Scheda scheda : schede) {
        registra(scheda, QString::fromUtf8(scheda.rawValue().data(), scheda.rawValue().size()),
                 false);
    }
    // The manual's other pages: an entry with related entries and a tab to open, the one with
    // the ASUS site's page, and the connected monitor's data sheet.
    for (const std::string_view pagina : {"modi", "displaywidget", "specifiche"}) {
        if (pagina != ManualeView::specifiche && !ManualeView::voce(pagina)) continue;
        registra(Scheda::manuale,
                 "manuale-" + QString::fromUtf8(pagina.data(), static_cast<int>(pagina.size())),
                 false, pagina);
    }
    // The per-app tab also once the user has added a few applications, last: the rules stay.
    if (std::ranges::find(schede, Scheda(Scheda::app)) != schede.end()) {
        registra(Scheda::app, "app-regole", true);
    }
}

}  // namespace velarco
