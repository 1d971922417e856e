/*
 * Paints a horizontal slider by hand: the widget style still decides where the handle sits, while
 * the track, the tinted fill and the round thumb are drawn here from the theme's colours.
 */
#include "ui/BarraCursore.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr qreal spessoreTraccia = 4;

}  // namespace

BarraCursore::BarraCursore(QWidget* genitore) : QSlider(Qt::Horizontal, genitore) {}

void BarraCursore::impostaTinta(Tema::Colore tinta) {
    // Setting the same tint again costs no repaint.
    if (tinta == tinta_) return;
    tinta_ = tinta;
    update();
}

void BarraCursore::paintEvent(QPaintEvent*) {
    QStyleOptionSlider opzione;
    initStyleOption(&opzione);
    const QRect maniglia =
        style()->subControlRect(QStyle::CC_Slider, &opzione, QStyle::SC_SliderHandle, this);
    // The smaller side keeps the thumb round: a 20 by 18 handle gives 9 - 0.5 = 8.5.
    const qreal raggio = std::min(maniglia.width(), maniglia.height()) / 2.0 - 0.5;
    const QPointF centro = QRectF(maniglia).center();

    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(Qt::NoPen);
    const QRectF traccia(raggio, centro.y() - spessoreTraccia / 2, width() - 2 * raggio,
                         spessoreTraccia);
    pittore.setBrush(TemaQt::colore(Tema::muted, 0.45));
    pittore.drawRoundedRect(traccia, spessoreTraccia / 2, spessoreTraccia / 2);
    // A disabled slider shows no fill, so it looks locked.
    if (isEnabled()) {
        QRectF pieno = traccia;
        // The fill ends at the thumb's centre, so the thumb, painted last, covers its rounded end.
        pieno.setRight(centro.x());
        pittore.setBrush(TemaQt::colore(tinta_));
        pittore.drawRoundedRect(pieno, spessoreTraccia / 2, spessoreTraccia / 2);
    }

    // Light on a dark card, white with an outline on a light one; a disabled thumb recedes.
    if (TemaQt::aspetto() == Tema::Aspetto::scuro) {
        pittore.setBrush(TemaQt::colore(isEnabled() ? Tema::text : Tema::chip));
    } else {
        pittore.setBrush(QColor(Qt::white));
        pittore.setPen(QPen(TemaQt::colore(Tema::muted, isEnabled() ? 0.5 : 0.25), 1));
    }
    // The one-pixel outline straddles the edge: with 8.5 the ellipse has radius 8 and its outline
    // reaches 8.5.
    pittore.drawEllipse(centro, raggio - 0.5, raggio - 0.5);
}

}  // namespace velarco
