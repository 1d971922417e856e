/*
 * Paints the status icon in a space of 20 by 16 points whose y axis points up. icona asks disegna
 * for one pixmap per scale, and disegna takes its single tint from colore, so both states share
 * one shape and differ in colour alone. Nothing is kept between calls.
 */
#include "ui/IconaStato.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace velarco::IconaStato {

namespace {

// The drawing is laid out with the origin at the bottom left; Qt's is at the top left.
QRectF rettangolo(qreal x, qreal y, qreal w, qreal h) {
    // The position given is the bottom left corner, so the height comes off too: the foot, at y
    // 0.5 and 1.6 high, gets its top at 16 - 0.5 - 1.6 = 13.9.
    return {x, altezza - y - h, w, h};
}
QPointF punto(qreal x, qreal y) {
    return {x, altezza - y};
}

}  // namespace

QColor colore(bool rotazioneAttiva) {
    // Off, the system's grey.
    return rotazioneAttiva ? QColor(224, 138, 79) : QColor(142, 142, 147);
}

QPixmap disegna(bool rotazioneAttiva, qreal scala) {
    // Rounded up so that a fractional scale does not cut the edge: at 1.3 the height is 20.8,
    // hence 21 pixels.
    QPixmap immagine(static_cast<int>(std::ceil(larghezza * scala)),
                     static_cast<int>(std::ceil(altezza * scala)));
    // Set before the painter opens, so that everything below is measured in points.
    immagine.setDevicePixelRatio(scala);
    immagine.fill(Qt::transparent);

    const QColor tinta = colore(rotazioneAttiva);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);

    // The screen.
    pittore.setPen(QPen(tinta, 1.6));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawRoundedRect(rettangolo(1.5, 4.5, 17, 10.5), 2, 2);

    // With the pen left on, its outline would thicken the filled shapes.
    pittore.setPen(Qt::NoPen);
    pittore.setBrush(tinta);
    // The neck and the foot.
    pittore.drawRect(rettangolo(9.25, 2, 1.5, 2.5));
    pittore.drawRoundedRect(rettangolo(6, 0.5, 8, 1.6), 0.8, 0.8);

    // The A on the screen.
    const std::array<QPointF, 7> lettera = {punto(6.8, 6.4),  punto(9.12, 13.1), punto(10.88, 13.1),
                                            punto(13.2, 6.4), punto(11.52, 6.4), punto(10, 11.1),
                                            punto(8.48, 6.4)};
    QPainterPath a;
    a.moveTo(lettera[0]);
    for (std::size_t i = 1; i < lettera.size(); ++i) a.lineTo(lettera[i]);
    a.closeSubpath();
    pittore.drawPath(a);
    return immagine;
}

QIcon icona(bool rotazioneAttiva) {
    QIcon risultato;
    risultato.addPixmap(disegna(rotazioneAttiva, 1));
    risultato.addPixmap(disegna(rotazioneAttiva, 2));
    return risultato;
}

QString suggerimento(bool rotazioneAttiva) {
    return rotazioneAttiva ? QStringLiteral("Velarco")
                           : QStringLiteral("Velarco – rotazione automatica spenta");
}

}  // namespace velarco::IconaStato
