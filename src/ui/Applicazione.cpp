#include "ui/Applicazione.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>
#include <QSystemTrayIcon>
#include <cstdio>

#include "app/MenuBarra.h"
#include "app/RichiesteUrl.h"
#include "app/RigaDiComando.h"
#include "base/Mondo.h"
#include "ui/FinestraPannello.h"
#include "ui/Istantanee.h"

namespace velarco {

Applicazione::Applicazione(Mondo& mondo)
    : mondo_(mondo),
      render_(menu_,
              {.azione = [this](const Azione& azione) { esegui(azione); }, .cursore = nullptr}) {
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_,
                     [this] { render_.aggiorna(descrizioneMenu()); });
}

Applicazione::~Applicazione() = default;

std::vector<VoceMenu> Applicazione::descrizioneMenu() const {
    // No monitor is identified until the monitor link joins the shell.
    return MenuBarra::costruisci({});
}

void Applicazione::esegui(const Azione& azione) {
    if (azione.id == "showPannello") {
        showPannello();
    } else if (azione.id == "esci") {
        QApplication::quit();
    } else {
        std::fprintf(stderr, "velarco: no handler for the menu action \"%s\"\n", azione.id.c_str());
    }
}

bool Applicazione::mostraIcona() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    icona_ = std::make_unique<QSystemTrayIcon>(
        QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
    icona_->setToolTip("Velarco");
    icona_->setContextMenu(&menu_);
    // A plain click opens the menu too, as a status item does.
    QObject::connect(icona_.get(), &QSystemTrayIcon::activated, &menu_,
                     [this](QSystemTrayIcon::ActivationReason motivo) {
                         if (motivo == QSystemTrayIcon::Trigger) menu_.popup(QCursor::pos());
                     });
    icona_->show();
    return true;
}

void Applicazione::registraIstantanee(Istantanee& istantanee) {
    istantanee.registra("menu", [this] {
        const std::vector<VoceMenu> voci = descrizioneMenu();
        render_.aggiorna(voci);
        menu_.ensurePolished();
        menu_.adjustSize();
        return Istantanee::Scatto{&menu_, descrizioneTestuale(voci)};
    });
    istantanee.registra("pannello", [this] { return Istantanee::Scatto{&pannello(), ""}; });
}

void Applicazione::lanciataDiNuovo(const QStringList& argomenti) {
    std::vector<std::string> testi;
    for (const QString& argomento : argomenti) testi.push_back(argomento.toStdString());
    const auto riga = RigaDiComando::analizza(testi);
    if (riga && !riga->url.empty()) {
        apriUrl(riga->url);
    } else {
        showPannello();
    }
}

void Applicazione::apriUrl(const std::vector<std::string>& url) {
    mondo_.sottosistema<RichiesteUrl>().apri(url);
}

FinestraPannello& Applicazione::pannello() {
    if (!pannello_) pannello_ = std::make_unique<FinestraPannello>();
    return *pannello_;
}

void Applicazione::showPannello() {
    pannello().mostra();
}

}  // namespace velarco
