/*
 * Checks where a zone preview draws its zones and how it answers the mouse. Both tests show the
 * same two-column block, then read back rectangles or send synthetic mouse events. The Invii
 * object collects the sent actions and is declared before the widget that uses its callback, so it
 * outlives it.
 */
#include "ui/WidgetAnteprimaZone.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "Invii.h"

namespace velarco {
namespace {

Blocco dueColonne() {
    Blocco b;
    b.tipo = Blocco::Tipo::anteprimaZone;
    b.chiave = "zone";
    b.zone = {{"sx", "Sinistra", 0, 0, 0.5, 1}, {"dx", "Destra", 0.5, 0, 0.5, 1}};
    b.azione = Azione{Comando::zona, "2c"};
    return b;
}

void manda(QWidget& widget, QEvent::Type tipo, QPointF dove, Qt::MouseButton tasto = Qt::NoButton) {
    // Only a press reports its button as held; a release names the button but holds none, as in
    // Qt's own events.
    QMouseEvent evento(tipo, dove, widget.mapToGlobal(dove), tasto,
                       tipo == QEvent::MouseButtonPress ? tasto : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &evento);
}

TEST(WidgetAnteprimaZoneTest, DrawsTheZonesOnAFitted16By9ScreenThreePointsIn) {
    Invii invii;
    WidgetAnteprimaZone anteprima(invii.invia());
    anteprima.mostra(dueColonne());
    anteprima.resize(480, 400);
    // A width of 480 gives a 16:9 height of 270, centred with (400 - 270) / 2 = 65 above it.
    EXPECT_EQ(anteprima.schermo(), QRectF(0, 65, 480, 270));
    EXPECT_EQ(anteprima.zona(0), QRectF(3, 68, 234, 264));
    EXPECT_EQ(anteprima.heightForWidth(320), 180);
}

TEST(WidgetAnteprimaZoneTest, HighlightsOnlyTheZoneUnderThePointerAndAClickSendsItsIndex) {
    Invii invii;
    WidgetAnteprimaZone anteprima(invii.invia());
    anteprima.mostra(dueColonne());
    // At exactly 16:9 the screen fills the widget, so the zones span x 3 to 237 and 243 to 477.
    anteprima.resize(480, 270);
    // Over a zone the pointer is a pointing hand, as over any button.
    const struct {
        QPointF dove;
        std::optional<std::size_t> sopra;
        Qt::CursorShape puntatore;
    } movimenti[] = {
        {{100, 100}, 0u, Qt::PointingHandCursor},
        {{300, 100}, 1u, Qt::PointingHandCursor},
        {{240, 100}, std::nullopt, Qt::ArrowCursor},  // between the two, in neither
    };
    for (const auto& m : movimenti) {
        manda(anteprima, QEvent::MouseMove, m.dove);
        EXPECT_EQ(anteprima.sopra(), m.sopra) << m.dove.x();
        EXPECT_EQ(anteprima.cursor().shape(), m.puntatore) << m.dove.x();
    }

    manda(anteprima, QEvent::MouseButtonPress, {300, 100}, Qt::LeftButton);
    manda(anteprima, QEvent::MouseButtonRelease, {300, 100}, Qt::LeftButton);
    ASSERT_EQ(invii.azioni.size(), 1u);
    EXPECT_EQ(invii.azioni[0], (Azione{Comando::zona, "2c", {1}}));
}

}  // namespace
}  // namespace velarco
