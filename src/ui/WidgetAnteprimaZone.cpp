/*
 * Draws a block's zones as buttons on a miniature 16:9 screen and sends the index of the one
 * clicked. Painting and hit-testing both take their rectangles from zona(), which works them out
 * from the current size and block at each call, so they agree after a resize. Between events only
 * two indices are kept: the zone under the pointer and the one where a press began.
 */
#include "ui/WidgetAnteprimaZone.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/Caratteri.h"
#include "ui/TemaQt.h"

namespace velarco {

namespace {

constexpr qreal rapporto = 16.0 / 9.0;
// Pixels taken off each side of a zone, so two adjacent zones stand 6 apart.
constexpr qreal rientro = 3;
constexpr qreal raggioSchermo = 10;
constexpr qreal raggioZona = 6;

}  // namespace

WidgetAnteprimaZone::WidgetAnteprimaZone(Invia invia, QWidget* genitore)
    : Elemento(std::move(invia), genitore) {
    // Without tracking, move events come only while a button is held, and hovering would highlight
    // nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumSize(160, 90);
}

int WidgetAnteprimaZone::heightForWidth(int larghezza) const {
    // Rounds to the nearest pixel: a width of 250 gives 140.625, hence 141.
    return static_cast<int>(larghezza / rapporto + 0.5);
}

QSize WidgetAnteprimaZone::sizeHint() const {
    return {480, heightForWidth(480)};
}

QRectF WidgetAnteprimaZone::schermo() const {
    const QRectF area(rect());
    QSizeF misura(area.width(), area.width() / rapporto);
    // Fits the width first, then the height if that is too tall: in 480 by 200, the 270 needed
    // does not fit, so the screen becomes about 355.6 by 200, centred.
    if (misura.height() > area.height()) misura = {area.height() * rapporto, area.height()};
    QRectF risultato(QPointF(), misura);
    risultato.moveCenter(area.center());
    return risultato;
}

QRectF WidgetAnteprimaZone::zona(std::size_t indice) const {
    const QRectF s = schermo();
    // Zone coordinates are fractions of the screen: on one 480 wide starting at 0, x 0.5 and width
    // 0.5 span 240 to 480, then 243 to 477 once inset. An index past the end throws.
    const Blocco::Zona& z = blocco().zone.at(indice);
    return QRectF(s.left() + z.x * s.width(), s.top() + z.y * s.height(), z.larghezza * s.width(),
                  z.altezza * s.height())
        .adjusted(rientro, rientro, -rientro, -rientro);
}

// The gaps between zones belong to none. Where zones overlap, the lowest index wins.
std::optional<std::size_t> WidgetAnteprimaZone::zonaIn(QPointF punto) const {
    for (std::size_t i = 0; i < blocco().zone.size(); ++i) {
        if (zona(i).contains(punto)) return i;
    }
    return std::nullopt;
}

void WidgetAnteprimaZone::imposta(std::optional<std::size_t> sopra) {
    // Runs at every pointer move, so it repaints only when the zone changes.
    if (sopra == sopra_) return;
    sopra_ = sopra;
    // A zone is a button: the pointer says so.
    if (sopra_) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

void WidgetAnteprimaZone::applica(const Blocco& blocco) {
    // With zone 3 highlighted and a new block of two, the highlight is dropped; an index still in
    // range stays until the pointer moves.
    if (sopra_ && *sopra_ >= blocco.zone.size()) sopra_.reset();
    update();
}

void WidgetAnteprimaZone::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QPainterPath fondo;
    fondo.addRoundedRect(schermo(), raggioSchermo, raggioSchermo);
    // The screen stands out from the card in either appearance: the chip's full tone, edged,
    // showing through the zones too.
    pittore.fillPath(fondo, TemaQt::colore(Tema::chip));
    pittore.setPen(QPen(TemaQt::colore(Tema::muted, 0.4), 1));
    pittore.drawPath(fondo);
    pittore.setFont(Caratteri::richiamo());
    for (std::size_t i = 0; i < blocco().zone.size(); ++i) {
        const QRectF riquadro = zona(i);
        QPainterPath forma;
        forma.addRoundedRect(riquadro, raggioZona, raggioZona);
        // An empty sopra_ equals no index, so without a hovered zone all get the plain fill.
        pittore.fillPath(
            forma, sopra_ == i ? TemaQt::colore(Tema::control, 0.35) : TemaQt::colore(Tema::card, 0.5));
        pittore.setPen(QPen(TemaQt::colore(Tema::control, 0.7), 1));
        pittore.drawPath(forma);
        // Text takes the pen's colour, so the outline's pen has to be replaced first.
        pittore.setPen(TemaQt::colore(Tema::text));
        pittore.drawText(riquadro.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(blocco().zone[i].nome));
    }
}

// Only the zone under the pointer is highlighted: moving from one zone into the next moves
// the highlight with it.
void WidgetAnteprimaZone::mouseMoveEvent(QMouseEvent* evento) {
    imposta(zonaIn(evento->position()));
}

void WidgetAnteprimaZone::leaveEvent(QEvent*) {
    imposta(std::nullopt);
}

void WidgetAnteprimaZone::mousePressEvent(QMouseEvent* evento) {
    // Pressing another button meanwhile clears the pending press, and so cancels the click.
    premuta_ = evento->button() == Qt::LeftButton ? zonaIn(evento->position()) : std::nullopt;
}

// A click is a press and a release on the same zone, as for any button.
void WidgetAnteprimaZone::mouseReleaseEvent(QMouseEvent* evento) {
    const std::optional<std::size_t> premuta = premuta_;
    premuta_.reset();
    // The test for a value is needed: two empty optionals compare equal, so a press and release
    // both outside the zones would otherwise pass.
    if (evento->button() == Qt::LeftButton && premuta && premuta == zonaIn(evento->position())) {
        invia(static_cast<std::int64_t>(*premuta));
    }
}

}  // namespace velarco
