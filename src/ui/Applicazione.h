#pragma once

#include <QMenu>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "app/VoceMenu.h"
#include "ui/RenderMenu.h"

class QSystemTrayIcon;

namespace velarco {

class FinestraPannello;
class Istantanee;
class Mondo;

// The Qt shell on top of the world: the tray icon with its menu, rebuilt from its description
// each time it opens, the windows, and what reaches the app from the desktop (URLs, a later
// launch). Main thread only.
class Applicazione {
  public:
    explicit Applicazione(Mondo& mondo);
    ~Applicazione();

    // Puts the icon in the tray; false when the desktop has no tray.
    bool mostraIcona();

    // Offers the menu and every window to `--istantanee`.
    void registraIstantanee(Istantanee& istantanee);

    // The arguments of a later launch: its URLs are opened; without URLs it is a reopen,
    // which shows the control panel.
    void lanciataDiNuovo(const QStringList& argomenti);

    // URLs from the desktop or the command line; only "velarco" ones are acted on.
    void apriUrl(const std::vector<std::string>& url);

    void showPannello();

  private:
    std::vector<VoceMenu> descrizioneMenu() const;
    void esegui(const Azione& azione);
    FinestraPannello& pannello();

    Mondo& mondo_;
    QMenu menu_;
    RenderMenu render_;
    std::unique_ptr<QSystemTrayIcon> icona_;
    std::unique_ptr<FinestraPannello> pannello_;
};

}  // namespace velarco
