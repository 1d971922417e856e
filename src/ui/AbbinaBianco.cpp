/*
 * Covers screens with plain patches whose grey follows a controls window. Opening builds the
 * patches first and paints them white, then creates the controls with two callbacks: one repaints
 * every patch at a new level, the other tears the patches down when the controls report closing.
 * Patches and controls are held through QPointer, so a widget Qt has destroyed reads as null.
 */
#include "ui/AbbinaBianco.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QPalette>

#include "panel/Abbina.h"
#include "ui/FinestraAbbina.h"

namespace velarco {

namespace {

// The same value goes to red, green and blue, so the patch stays neutral: 0.5 gives a mid grey,
// 1.0 white.
void colora(QWidget& campitura, double livello) {
    QPalette tavolozza = campitura.palette();
    tavolozza.setColor(QPalette::Window, QColor::fromRgbF(static_cast<float>(livello),
                                                          static_cast<float>(livello),
                                                          static_cast<float>(livello), 1.0F));
    campitura.setPalette(tavolozza);
    campitura.update();
}

QWidget* creaCampitura(const Rettangolo& riquadro) {
    auto* campitura = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint |
                                               Qt::WindowStaysOnTopHint | Qt::Tool |
                                               Qt::WindowTransparentForInput |
                                               Qt::WindowDoesNotAcceptFocus |
                                               Qt::NoDropShadowWindowHint);
    // Showing a patch must not take activation from the window in use.
    campitura->setAttribute(Qt::WA_ShowWithoutActivating);
    campitura->setAutoFillBackground(true);
    campitura->setGeometry(puntiInteri(riquadro.x), puntiInteri(riquadro.y),
                           puntiInteri(riquadro.larghezza), puntiInteri(riquadro.altezza));
    return campitura;
}

}  // namespace

AbbinaBianco::AbbinaBianco() = default;

AbbinaBianco::~AbbinaBianco() {
    // The patches have no parent, so nothing else deletes them; deleting one that is already null
    // does nothing.
    for (QWidget* campitura : campiture_) delete campitura;
    delete controlli_.data();
}

void AbbinaBianco::apri() {
    if (controlli_) {
        controlli_->show();
        controlli_->raise();
        controlli_->activateWindow();
        return;
    }
    for (const Abbina::Copertura& copertura : Abbina::schermiDaCoprire()) {
        QWidget* campitura = creaCampitura(copertura.riquadro);
        campiture_.emplace_back(campitura);
        campitura->show();
    }
    livello(1.0);

    // Both callbacks capture this object, so the window must not outlive it; the destructor
    // deletes it if still open.
    auto* controlli = new FinestraAbbina([this](double l) { livello(l); }, [this] { chiusa(); });
    controlli->setAttribute(Qt::WA_DeleteOnClose);
    // Laid out first: where it goes depends on its size.
    QCoreApplication::sendPostedEvents();
    controlli->layout()->activate();
    controlli->adjustSize();
    const QSize misura = controlli->size();
    // With no position given, placement is left to the window system.
    if (const std::optional<Punto> angolo = Abbina::posizioneControlli(
            {static_cast<double>(misura.width()), static_cast<double>(misura.height())})) {
        controlli->move(puntiInteri(angolo->x), puntiInteri(angolo->y));
    }
    controlli_ = controlli;
    controlli->show();
    controlli->raise();
    controlli->activateWindow();
}

void AbbinaBianco::livello(double livello) {
    for (QWidget* campitura : campiture_) {
        if (campitura) colora(*campitura, livello);
    }
}

void AbbinaBianco::chiudi() {
    if (controlli_) controlli_->close();
}

void AbbinaBianco::chiusa() {
    for (QWidget* campitura : campiture_) {
        if (!campitura) continue;
        campitura->hide();
        // Deletion waits for the event loop, hence the hide first.
        campitura->deleteLater();
    }
    campiture_.clear();
    // Cleared at once, so a new opening builds fresh controls instead of raising the window being
    // closed.
    controlli_.clear();
}

std::unique_ptr<FinestraAbbina> AbbinaBianco::preparaIstantanea() {
    // Empty callbacks: this window drives no patches.
    auto controlli = std::make_unique<FinestraAbbina>([](double) {}, [] {});
    QCoreApplication::sendPostedEvents();
    controlli->layout()->activate();
    controlli->adjustSize();
    return controlli;
}

}  // namespace velarco
