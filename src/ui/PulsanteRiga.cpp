/*
 * A button whose content is child widgets in a horizontal layout. The layout answers all the size
 * questions, and paintEvent fills the rounded shape twice, with the background and then with the
 * theme's veil. Mouse events pass through the direct children, so a press anywhere on the row
 * reaches the button.
 */
#include "ui/PulsanteRiga.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr qreal raggio = 10;

}  // namespace

PulsanteRiga::PulsanteRiga(QWidget* genitore)
    : QAbstractButton(genitore), disposizione_(new QHBoxLayout(this)) {
    disposizione_->setContentsMargins(10, 7, 10, 7);
    disposizione_->setSpacing(8);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button when the pointer enters or leaves.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PulsanteRiga::sfondo(Tema::Colore colore, qreal opacita) {
    colore_ = colore;
    opacita_ = opacita;
    update();
}

// A button has no size of its own: its layout's is the one to use.
QSize PulsanteRiga::sizeHint() const {
    return disposizione_->sizeHint();
}

QSize PulsanteRiga::minimumSizeHint() const {
    return disposizione_->minimumSize();
}

bool PulsanteRiga::hasHeightForWidth() const {
    return disposizione_->hasHeightForWidth();
}

int PulsanteRiga::heightForWidth(int larghezza) const {
    // Without wrapping content the layout has no height for a width, so the plain hint serves.
    return disposizione_->hasHeightForWidth() ? disposizione_->totalHeightForWidth(larghezza)
                                              : sizeHint().height();
}

void PulsanteRiga::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), raggio, raggio);
    pittore.fillPath(forma, TemaQt::colore(colore_, opacita_));
    pittore.fillPath(forma, TemaQt::velo(*this));
}

void PulsanteRiga::childEvent(QChildEvent* evento) {
    // The layout is a child object too, and the cast is valid only for widgets. The child may
    // still be under construction at this point, so only QWidget's own functions can be used on
    // it.
    if (evento->added() && evento->child()->isWidgetType()) {
        static_cast<QWidget*>(evento->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QAbstractButton::childEvent(evento);
}

}  // namespace velarco
