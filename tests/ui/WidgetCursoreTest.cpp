/*
 * Checks a labelled slider both as a control and as pixels. The first tests show blocks built by
 * one helper, move the slider and compare its position, its value text and the actions gathered in
 * Invii. The drawing tests render the widget over the card colour and sample three points, the
 * thumb and the track on either side of it. Appearance is set through the application's palette,
 * which the tests share, so the test that switches it puts the light one back at its end.
 */
#include "ui/WidgetCursore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionSlider>
#include <cstdlib>

#include "Invii.h"
#include "ui/TemaQt.h"

namespace velarco {
namespace {

// An empty `cur` makes the unknown state: a dash for the value text and a disabled block. The
// action holds only 0x10, and the widget is expected to append the chosen value to it.
Blocco luminosita(std::optional<int> cur, int max = 100) {
    Blocco b;
    b.tipo = Blocco::Tipo::cursore;
    b.chiave = "luminosita";
    b.testo = "Luminosità";
    b.cur = cur;
    b.max = max;
    b.valore = cur ? std::to_string(*cur) : "\u2014";
    b.abilitato = cur.has_value();
    b.azione = Azione{Comando::imposta, {}, {0x10}};
    return b;
}

TEST(WidgetCursoreTest, SendsEveryPositionRoundedToTheNearestInteger) {
    Invii invii;
    WidgetCursore cursore(invii.invia());
    cursore.mostra(luminosita(20));
    EXPECT_EQ(cursore.cursore().maximum(), 100 * WidgetCursore::scala);
    EXPECT_EQ(cursore.cursore().value(), 20 * WidgetCursore::scala);
    EXPECT_EQ(cursore.numero().text(), "20");
    EXPECT_TRUE(invii.azioni.empty()) << "showing a value writes nothing";

    // Positions run at 100 per unit, so 4950 is 49.5 and gives 50, 5049 gives 50 and 2049 gives
    // 20. The first two round to the same value and both are still sent: equal results are not
    // merged.
    for (const int posizione : {4950, 5049, 2049, 8000}) cursore.cursore().setValue(posizione);
    ASSERT_EQ(invii.azioni.size(), 4u);
    const std::vector<std::int64_t> attesi[] = {{0x10, 50}, {0x10, 50}, {0x10, 20}, {0x10, 80}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(invii.azioni[i], (Azione{Comando::imposta, {}, attesi[i]}));
    }
}

TEST(WidgetCursoreTest, AHeldSliderStaysUnderThePointerWhileTheValueTextFollows) {
    Invii invii;
    WidgetCursore cursore(invii.invia());
    cursore.mostra(luminosita(20));
    // Marks the slider as held without any mouse event; from here until it is released, `mostra`
    // must leave the position alone and change only the text.
    cursore.cursore().setSliderDown(true);
    cursore.cursore().setValue(6000);
    cursore.mostra(luminosita(40));
    EXPECT_EQ(cursore.cursore().value(), 6000);
    EXPECT_EQ(cursore.numero().text(), "40");
    cursore.cursore().setSliderDown(false);
    cursore.mostra(luminosita(60));
    // 60 shown is position 6000, where the slider already stands, so this holds whether or not the
    // release lets `mostra` move it again.
    EXPECT_EQ(cursore.cursore().value(), 6000);
    // The one action comes from setValue(6000); neither the two later calls to `mostra` nor the
    // release adds another.
    EXPECT_EQ(invii.azioni.size(), 1u);
}

TEST(WidgetCursoreTest, AnUnknownValueIsADisabledDashAtZeroOfAHundred) {
    Invii invii;
    WidgetCursore cursore(invii.invia());
    cursore.mostra(luminosita(std::nullopt));
    EXPECT_FALSE(cursore.isEnabled());
    EXPECT_EQ(cursore.numero().text(), "\u2014");
    EXPECT_EQ(cursore.cursore().maximum(), 100 * WidgetCursore::scala);
    EXPECT_EQ(cursore.cursore().value(), 0);
    // A maximum of 0 is a range of one.
    cursore.mostra(luminosita(0, 0));
    EXPECT_EQ(cursore.cursore().maximum(), WidgetCursore::scala);
}

// The slider drawn on a card: the colour at the thumb's centre, on the filled and on the
// unfilled track.
struct DisegnoCursore {
    QColor maniglia;
    QColor pieno;
    QColor vuoto;
};

DisegnoCursore disegnaCursore(WidgetCursore& cursore, const Blocco& blocco) {
    cursore.mostra(blocco);
    cursore.resize(300, cursore.sizeHint().height());
    // The widget is never shown, so its layout is run by hand; otherwise the bar would not yet
    // have its final geometry when the thumb is located.
    cursore.layout()->activate();
    BarraCursore& barra = cursore.cursore();
    QStyleOptionSlider opzione;
    // The option repeats the bar's range, value and rectangle so that the style computes the
    // thumb's place for this very state.
    opzione.initFrom(&barra);
    opzione.orientation = Qt::Horizontal;
    opzione.minimum = barra.minimum();
    opzione.maximum = barra.maximum();
    opzione.sliderPosition = barra.value();
    opzione.sliderValue = barra.value();
    opzione.rect = barra.rect();
    const QRect maniglia =
        barra.style()->subControlRect(QStyle::CC_Slider, &opzione, QStyle::SC_SliderHandle, &barra);
    const QPoint centro = barra.mapTo(&cursore, maniglia.center());
    QPixmap immagine(cursore.size());
    immagine.fill(TemaQt::colore(Tema::card));
    // DrawChildren alone leaves out the widget's own background, so the card colour filled in
    // above stays behind the track and thumb.
    cursore.render(&immagine, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage pixel = immagine.toImage();
    // One thumb's width in from the right end, which is unfilled track as long as the value is
    // well below the maximum.
    const int destra = barra.mapTo(&cursore, QPoint(barra.width() - maniglia.width(), 0)).x();
    // The filled sample lies one thumb's width left of the thumb's centre. At 50 of 100 the thumb
    // is mid-track, so both track samples clear it.
    return {pixel.pixelColor(centro), pixel.pixelColor(centro.x() - maniglia.width(), centro.y()),
            pixel.pixelColor(destra, centro.y())};
}

// Difference in grey level from the card, from 0 to 255. Being absolute, it serves a light card
// with darker parts and a dark card with lighter ones alike.
int distaccoDallaScheda(const QColor& colore) {
    return std::abs(qGray(colore.rgb()) - qGray(TemaQt::colore(Tema::card).rgb()));
}

TEST(WidgetCursoreTest, TrackAndThumbStandOutOnTheCardAndADisabledThumbRecedes) {
    for (const Tema::Aspetto aspetto : {Tema::Aspetto::chiaro, Tema::Aspetto::scuro}) {
        QApplication::setPalette(TemaQt::tavolozza(aspetto));
        Invii invii;
        WidgetCursore cursore(invii.invia());
        const DisegnoCursore attivo = disegnaCursore(cursore, luminosita(50));
        const DisegnoCursore spento = disegnaCursore(cursore, luminosita(std::nullopt));
        const bool scuro = aspetto == Tema::Aspetto::scuro;
        EXPECT_GE(distaccoDallaScheda(attivo.vuoto), 40) << "unfilled track, dark " << scuro;
        // A light card shows its white thumb by the outline.
        if (scuro) {
            EXPECT_GE(distaccoDallaScheda(attivo.maniglia), 100);
            EXPECT_LT(distaccoDallaScheda(spento.maniglia), distaccoDallaScheda(attivo.maniglia));
        }
        EXPECT_EQ(attivo.pieno, TemaQt::colore(Tema::control)) << "dark " << scuro;
        EXPECT_NE(spento.pieno, TemaQt::colore(Tema::control)) << "dark " << scuro;
    }
    // The palette belongs to the application and outlasts this test. The checks above are EXPECTs,
    // which do not return on failure, so this line is still reached after one fails.
    QApplication::setPalette(TemaQt::tavolozza(Tema::Aspetto::chiaro));
}

TEST(WidgetCursoreTest, TheFillTakesTheBlocksColour) {
    Invii invii;
    WidgetCursore cursore(invii.invia());
    Blocco rosso = luminosita(50);
    // Without this the fill is Tema::control, as the previous test checks.
    rosso.colore = Tema::red;
    EXPECT_EQ(disegnaCursore(cursore, rosso).pieno, TemaQt::colore(Tema::red));
}

}  // namespace
}  // namespace velarco
