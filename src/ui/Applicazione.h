#pragma once

#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/FinestreApp.h"
#include "base/ImpostazioniFile.h"
#include "base/Lingua.h"
#include "descrizioni/Tema.h"
#include "ui/Istantanee.h"
#include "ui/RenderMenu.h"

class QMessageBox;
class QSystemTrayIcon;
class QTemporaryDir;

namespace velarco {

class AbbinaBianco;
class FinestraAbbina;
class FinestraPannello;
class FinestraPreferenze;
class Mondo;
class RiquadroVassoio;
class SceltaApplicazioniQt;

// The Qt shell on top of the world: the status item with its menu, rebuilt from its
// description each time it opens, the preferences and panel windows, and what reaches the
// app from the desktop (URLs, a later launch). It is what the application core asks to draw
// (FinestreApp). Main thread only.
class Applicazione final : public FinestreApp {
  public:
    // Tells, right before the icon is made, whether the desktop will draw its menu (see
    // RilevaVassoio); by default asks the session bus.
    using MenuDelDesktop = std::function<bool()>;
    static bool menuDelDesktopSulBus();
    // Tells whether the desktop has a tray host now (a StatusNotifierItem host or an XEmbed
    // manager); by default asks Qt, which asks the bus and the X server.
    using VassoioPresente = std::function<bool()>;
    static bool vassoioSulDesktop();

    explicit Applicazione(Mondo& mondo, MenuDelDesktop menuDelDesktop = menuDelDesktopSulBus,
                          VassoioPresente vassoioPresente = vassoioSulDesktop);
    ~Applicazione() override;

    // The start-up sequence with the command line's arguments after the program name; the
    // polling thread is started with `avviaFilo`. "--apri-pannello" (the launchers' Open
    // control panel) then shows the panel, as it does where there is no tray.
    void avvia(const std::vector<std::string>& argomenti,
               const AppDelegate::AvviaFilo& avviaFilo = AppDelegate::filoDedicato);

    // The arguments of a later launch: "--esci" ends the application; otherwise its URLs are
    // opened; without URLs it is a reopen, which shows the control panel.
    void lanciataDiNuovo(const QStringList& argomenti);
    static constexpr const char* opzioneEsci = "--esci";
    static constexpr const char* opzioneApriPannello = "--apri-pannello";

    // Whether the desktop has a tray now. Where it has none, at start or since the last check,
    // the control panel opens with what the menu would offer; asked every few seconds once
    // started.
    void controllaVassoio();
    // The "About" box, shown from the panel.
    void mostraInformazioni();

    void attaccaMenu() override;
    void updateIcon() override;
    // As a left click on the icon: the menu, or where the desktop draws that, our own popup.
    void apriMenu() override;
    void showPrefs() override;
    void showPannello() override;
    void apriAbbina() override;

    // An item of the shell's own, after the core's items and before the last group: `voce`
    // builds it (its title through L) whenever the menu is built; choosing it calls `fa`.
    void aggiungiVoce(std::function<VoceMenu()> voce, std::function<void()> fa);

    // The menu as it would open now, rendered; its description and that's text dump.
    QMenu& menu();
    std::vector<VoceMenu> descrizione() const;
    std::string descrizioneMenu() const;
    // Whether the desktop draws the icon's menu; known once the menu is attached.
    bool menuDelDesktop() const { return menuDelDesktop_; }
    // The popup a left click opens where the desktop draws the menu; null until then.
    RiquadroVassoio* riquadro() { return riquadro_.get(); }
    FinestraPreferenze& preferenze();
    FinestraPannello& pannello();
    AbbinaBianco& abbina();
    // The status item; none before the start-up sequence attaches the menu.
    const QSystemTrayIcon* icona() const { return icona_.get(); }

    // Offers to `--istantanee` the menu in Italian and English, light and dark, as
    // "menu-<scenario>it-chiaro", "menu-<scenario>en-scuro", ...
    void registraMenu(Istantanee& istantanee, const QString& scenario);
    // Offers the icon with rotation on and off and the preferences window.
    void registraFinestre(Istantanee& istantanee);
    // Offers the white-matching controls as they open, in Italian and English, light and dark,
    // as "abbina-<lingua>-<aspetto>".
    void registraAbbina(Istantanee& istantanee);
    // Offers every tab of the panel the monitor has now, and the stored one, in Italian and
    // English, light and dark, as "pannello-<tab>-<lingua>-<aspetto>-<monitor>".
    void registraPannello(Istantanee& istantanee, const QString& monitor);

    // Tells the user what the settings file could not do: a line on the standard error and,
    // where there is a tray, a message from the status item. From any thread: it is shown
    // from the main thread, later (a store's observer must not wait, nor use the store).
    void avvisa(const ImpostazioniFile::Avviso& avviso);

    // What the snapshots draw in: the interface language and the desktop's appearance.
    static void impostaAspetto(Lingua lingua, Tema::Aspetto aspetto);
    // Registers `nome` once per language and appearance ("<nome>-it-chiaro", ...), each taken
    // by `prepara` once impostaAspetto has put them in force.
    static void registraVarianti(Istantanee& istantanee, const QString& nome,
                                 std::function<Istantanee::Scatto()> prepara);

  private:
    struct Aggiunta {
        std::function<VoceMenu()> voce;
        std::function<void()> fa;
    };

    void esegui(const Azione& azione);
    RenderMenu::Risposte risposte();
    void apriRiquadro();
    void ricarica();

    Mondo& mondo_;
    MenuDelDesktop rileva_;
    VassoioPresente vassoioPresente_;
    // Until the first check finds none.
    bool vassoio_ = true;
    QTimer controlloVassoio_;
    bool menuDelDesktop_ = false;
    std::vector<Aggiunta> aggiunte_;
    QMenu menu_;
    RenderMenu render_;
    std::unique_ptr<RiquadroVassoio> riquadro_;
    // Where the desktop draws the menu it keeps its own copy of the layout, which it may show
    // without asking first: the menu follows the state on its own.
    QTimer ricarica_;
    std::unique_ptr<QSystemTrayIcon> icona_;
    std::unique_ptr<FinestraPreferenze> preferenze_;
    std::unique_ptr<FinestraPannello> pannello_;
    std::unique_ptr<AbbinaBianco> abbina_;
    std::unique_ptr<QMessageBox> informazioni_;
    // The white-matching controls drawn for a snapshot, never shown.
    std::unique_ptr<FinestraAbbina> istantaneaAbbina_;
    std::unique_ptr<QMessageBox> istantaneaRipristino_;
    std::unique_ptr<SceltaApplicazioniQt> istantaneaSceltaApp_;
    // The icons of the applications the chooser's snapshots list.
    std::unique_ptr<QTemporaryDir> iconeDiEsempio_;
};

}  // namespace velarco
