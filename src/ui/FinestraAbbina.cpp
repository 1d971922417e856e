/*
 * A fixed-width window that turns the description given by its view into widgets and sends their
 * actions back to that view. Model changes, appearance changes and actions only start a timer;
 * when it fires, the content is described again and the height fitted to it. Showing the window
 * refreshes it directly.
 */
#include "ui/FinestraAbbina.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <utility>

#include "base/L.h"
#include "descrizioni/Tema.h"
#include "panel/PannelloModel.h"
#include "ui/ElencoElementi.h"
#include "ui/TemaQt.h"

namespace velarco {

FinestraAbbina::FinestraAbbina(std::function<void(double)> livello, std::function<void()> chiusa)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      modello_(PannelloModel::shared()),
      vista_(
          modello_, std::move(livello), [this] { close(); }),
      chiusa_(std::move(chiusa)),
      colonna_(new QVBoxLayout(this)) {
    setWindowTitle(QString::fromStdString(L("Abbina il bianco")));
    TemaQt::sfondoAdattivo(*this, Tema::nsAdattivo(0xEBEBE7, 0x222220));
    colonna_->setContentsMargins(18, 18, 18, 18);
    colonna_->setSpacing(14);
    auto* contenuto = new QVBoxLayout;
    contenuto->setSpacing(14);
    colonna_->addLayout(contenuto);
    elementi_ =
        std::make_unique<ElencoElementi>(*contenuto, [this](const Azione& a) { esegui(a); });
    setFixedWidth(larghezza);

    // However many properties a refresh changes, the controls are described once.
    ridisegno_.setSingleShot(true);
    // Zero means the next turn of the event loop: three notifications in a row start the timer
    // once and lead to one aggiorna.
    ridisegno_.setInterval(0);
    connect(&ridisegno_, &QTimer::timeout, this, [this] { aggiorna(); });
    osservatori_ = {modello_.osserva([this](PannelloModel::Proprieta) { pianifica(); }),
                    modello_.osservaAspetto([this] { pianifica(); })};
    aggiorna();
}

FinestraAbbina::~FinestraAbbina() {
    // The callbacks hold this window's address, so they must be gone before it is.
    for (const int token : osservatori_) modello_.smettiDiOsservare(token);
}

void FinestraAbbina::aggiorna() {
    // This call already does the work of a waiting refresh, which would otherwise repeat it.
    ridisegno_.stop();
    setWindowTitle(QString::fromStdString(L("Abbina il bianco")));
    elementi_->mostra(vista_.descrivi());
    // 400 points wide, as tall as the content then needs: the user cannot resize it.
    colonna_->activate();
    // Wrapped text makes the height depend on the width, so it is asked for at the fixed width;
    // otherwise the size hint is enough.
    setFixedHeight(colonna_->hasHeightForWidth() ? colonna_->totalHeightForWidth(larghezza)
                                                 : colonna_->totalSizeHint().height());
}

void FinestraAbbina::pianifica() {
    if (!ridisegno_.isActive()) ridisegno_.start();
}

void FinestraAbbina::esegui(const Azione& azione) {
    vista_.esegui(azione);
    // Deferred, so the element that sent the action leaves its handler before it is updated or
    // replaced.
    pianifica();
}

bool FinestraAbbina::event(QEvent* evento) {
    // A new desktop appearance: every element takes its colours again.
    if (evento->type() == QEvent::ApplicationPaletteChange ||
        evento->type() == QEvent::ThemeChange) {
        pianifica();
    }
    return QWidget::event(evento);
}

void FinestraAbbina::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Comes before aggiorna, so the description already reflects whatever this call changes in the
    // view.
    vista_.appare();
    aggiorna();
}

void FinestraAbbina::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        // Escape takes the same path as the close button, so closeEvent still runs and chiusa_ is
        // told.
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void FinestraAbbina::closeEvent(QCloseEvent* evento) {
    QWidget::closeEvent(evento);
    // A refused close leaves the window open, so it is not reported.
    if (evento->isAccepted() && chiusa_) chiusa_();
}

}  // namespace velarco
