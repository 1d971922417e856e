#include "ui/Caratteri.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace velarco {
namespace {

// On a desktop with a small interface font, the panel's smaller faces stay legible: a bold
// caption's accented capital ("LUMINOSITÀ") keeps its accent.
TEST(CaratteriTest, TheSmallerFacesNeverGoBelowALegibleSize) {
    const QFont prima = QApplication::font();
    QFont piccolo = prima;
    piccolo.setPointSizeF(7);
    QApplication::setFont(piccolo);
    for (const QFont& font : {Caratteri::didascalia(true), Caratteri::didascalia(),
                              Caratteri::richiamo(), Caratteri::cifre()}) {
        EXPECT_GE(font.pointSizeF(), 8.5);
    }
    // Above that size every face keeps its proportion to the desktop's.
    piccolo.setPointSizeF(20);
    QApplication::setFont(piccolo);
    EXPECT_DOUBLE_EQ(Caratteri::didascalia(true).pointSizeF(), 17);
    QApplication::setFont(prima);
}

}  // namespace
}  // namespace velarco
