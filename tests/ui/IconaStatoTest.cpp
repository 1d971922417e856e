/*
 * Renders the status icon and samples single pixels of it. A table of points in drawing units says
 * where ink must and must not be, and a helper turns each point into a pixel, which is compared
 * for rotation on and off. The other tests fix the sizes in points and pixels and the tooltip
 * texts.
 */
#include "ui/IconaStato.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velarco {
namespace {

constexpr qreal scala = 4;

// The pixel under a point of the drawing, given with the origin at the bottom left.
QColor pixel(const QImage& immagine, qreal x, qreal y) {
    // Image rows grow downwards, so y is flipped before scaling. With a height of 16, the point
    // (10, 14.95) falls on column 40 and row 4, as 1.05 * 4 = 4.2 is cut down.
    return immagine.pixelColor(static_cast<int>(x * scala),
                               static_cast<int>((IconaStato::altezza - y) * scala));
}

struct Punto {
    const char* dove;
    qreal x;
    qreal y;
    bool pieno;
};

// Points well inside a stroke or a filled shape, and points in the gaps between them.
constexpr Punto punti[] = {
    {"screen outline, left edge", 1.6, 9.75, true},
    {"screen outline, top edge", 10, 14.95, true},
    {"screen outline, right edge", 18.4, 9.75, true},
    {"neck", 10, 3.25, true},
    {"foot", 7, 1.3, true},
    {"left leg of the A", 8.2, 8, true},
    {"right leg of the A", 11.8, 8, true},
    {"top of the A", 10, 12.5, true},
    {"bottom of the left leg of the A", 7.6, 6.7, true},
    {"inside the screen, left of the A", 4, 9.75, false},
    {"between the legs of the A", 10, 8, false},
    {"beside the neck", 8, 3.25, false},
    {"below the screen, beside the foot", 3, 1.3, false},
};

TEST(IconaStatoTest, DrawsTheMonitorWithItsAInTheRotationColour) {
    for (const bool attiva : {true, false}) {
        const QImage immagine = IconaStato::disegna(attiva, scala).toImage();
        // With another size the points would fall on other pixels, so the test stops here.
        ASSERT_EQ(immagine.size(), QSize(80, 64));
        const QColor atteso = attiva ? QColor(224, 138, 79) : QColor(142, 142, 147);
        for (const Punto& p : punti) {
            const QColor trovato = pixel(immagine, p.x, p.y);
            if (p.pieno) {
                // rgba() includes the alpha, so a half-covered edge pixel would fail: a point
                // marked true must lie where the ink is opaque.
                EXPECT_EQ(trovato.rgba(), atteso.rgba()) << p.dove << (attiva ? " (on)" : " (off)");
            } else {
                EXPECT_EQ(trovato.alpha(), 0) << p.dove;
            }
        }
    }
}

TEST(IconaStatoTest, TwentyBySixteenPointsAtOneAndTwoPixelsPerPoint) {
    const QPixmap doppia = IconaStato::disegna(true, 2);
    EXPECT_EQ(doppia.size(), QSize(40, 32));
    EXPECT_EQ(doppia.deviceIndependentSize(), QSizeF(20, 16));

    const QList<QSize> misure = IconaStato::icona(true).availableSizes();
    EXPECT_TRUE(misure.contains(QSize(20, 16)));
    EXPECT_TRUE(misure.contains(QSize(40, 32)));
}

TEST(IconaStatoTest, TooltipSaysWhenRotationIsOff) {
    EXPECT_EQ(IconaStato::suggerimento(true), "Velarco");
    EXPECT_EQ(IconaStato::suggerimento(false), "Velarco – rotazione automatica spenta");
    EXPECT_STREQ(IconaStato::nomeAccessibile, "Velarco");
}

}  // namespace
}  // namespace velarco
