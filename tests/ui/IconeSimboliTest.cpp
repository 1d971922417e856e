/*
 * Checks the mapping from symbol names to theme names and to drawings made by the program. Each
 * listed symbol is rendered and its inked pixels are counted, so a drawing that has the right size
 * but is blank fails. Separate tests look for the exact colour asked, for symbols that have no
 * theme name, and for a name that is not known.
 */
#include "ui/IconeSimboli.h"

#include <gtest/gtest.h>

#include <QImage>

namespace velarco {
namespace {

// How many pixels of `immagine` are not transparent.
int inchiostro(const QPixmap& immagine) {
    // A QPixmap gives no access to its pixels, so they are read from a QImage copy.
    const QImage pixel = immagine.toImage();
    int n = 0;
    for (int y = 0; y < pixel.height(); ++y) {
        // The comparison adds 0 or 1. Antialiased pixels that are partly transparent count as ink
        // too.
        for (int x = 0; x < pixel.width(); ++x) n += qAlpha(pixel.pixel(x, y)) > 0;
    }
    return n;
}

// Every symbol the panel's tabs and the menu name.
constexpr const char* simboli[] = {"star",
                                   "sun.max",
                                   "drop",
                                   "rectangle.split.2x1",
                                   "rectangle.3.group",
                                   "square.stack.3d.up",
                                   "rotate.right",
                                   "gearshape",
                                   "book",
                                   "paintpalette",
                                   "slider.horizontal.3",
                                   "cable.connector",
                                   "globe",
                                   "speaker.wave.2",
                                   "arrow.down.circle",
                                   "arrow.down.circle.fill",
                                   "info.circle",
                                   "largecircle.fill.circle",
                                   "circle",
                                   "exclamationmark.triangle.fill",
                                   "lock.shield",
                                   "sun.max.trianglebadge.exclamationmark",
                                   "plus",
                                   "minus.circle",
                                   "checkmark.seal",
                                   "display.2",
                                   "rectangle.on.rectangle",
                                   "keyboard",
                                   "xmark.circle.fill",
                                   "list.bullet.rectangle",
                                   "sparkles",
                                   "thermometer.medium",
                                   "chart.line.uptrend.xyaxis",
                                   "arrow.counterclockwise",
                                   "checkmark.seal.fill",
                                   "display",
                                   "list.bullet.clipboard",
                                   "chevron.left",
                                   "chevron.right",
                                   "house",
                                   "safari",
                                   "arrow.up.forward.app",
                                   "exclamationmark.triangle"};

TEST(IconeSimboliTest, EverySymbolHasAThemeNameAndADrawingOfOursInTheColourAsked) {
    for (const char* simbolo : simboli) {
        SCOPED_TRACE(simbolo);
        EXPECT_FALSE(IconeSimboli::nomeTema(simbolo).isEmpty());
        EXPECT_TRUE(IconeSimboli::haDisegno(simbolo));
        // 20 points at 2 pixels per point make the 40 by 40 pixels expected below. QColor reads
        // the number as red 3E, green 8B, blue C8 and ignores the alpha byte, so the colour is
        // opaque.
        const QPixmap immagine = IconeSimboli::immagine(simbolo, QColor(0x3E8BC8), 20, 2);
        EXPECT_EQ(immagine.size(), QSize(40, 40));
        // More than 20 of the 1600 pixels is a low bar, which thin symbols such as "chevron.left"
        // can pass while an empty image cannot.
        EXPECT_GT(inchiostro(immagine), 20);
        EXPECT_FALSE(IconeSimboli::icona(simbolo, Qt::black).isNull());
    }
    const QImage stella = IconeSimboli::immagine("star", QColor(0x3E8BC8), 24).toImage();
    // One pixel of exactly the colour asked is enough, and the search ends at the first. Blended
    // edge pixels may differ from it slightly, so asking the same of every inked pixel would be
    // too strict.
    bool blu = false;
    for (int x = 0; x < 24 && !blu; ++x) {
        for (int y = 0; y < 24 && !blu; ++y)
            blu = stella.pixelColor(x, y).rgb() == QColor(0x3E8BC8).rgb();
    }
    EXPECT_TRUE(blu);
}

// The white-matching controls' gain dots carry their colour, which no theme icon would keep.
TEST(IconeSimboliTest, SymbolsWithoutAThemeNameAreAlwaysOurDrawingInTheColourAsked) {
    // An empty theme name together with a drawing is what sets these two apart from the symbols in
    // the table above. Adding a theme name for either breaks this test.
    for (const char* simbolo : {"circle.fill", "equal.circle"}) {
        SCOPED_TRACE(simbolo);
        EXPECT_TRUE(IconeSimboli::nomeTema(simbolo).isEmpty());
        EXPECT_TRUE(IconeSimboli::haDisegno(simbolo));
        EXPECT_GT(inchiostro(IconeSimboli::immagine(simbolo, QColor(0xC94A4A), 20, 2)), 20);
    }
    const QImage punto = IconeSimboli::immagine("circle.fill", QColor(0xC94A4A), 24).toImage();
    // Pixel (12, 12) is in the middle of the 24 by 24 area, where a filled disc has ink and a mere
    // ring would have none.
    EXPECT_EQ(punto.pixelColor(12, 12).rgb(), QColor(0xC94A4A).rgb());
}

TEST(IconeSimboliTest, AnUnknownNameIsNoIcon) {
    EXPECT_TRUE(IconeSimboli::nomeTema("teapot").isEmpty());
    // An unknown name gives a null pixmap, not a blank one of the size asked, so callers can tell
    // the two apart.
    EXPECT_TRUE(IconeSimboli::immagine("teapot", Qt::black, 16).isNull());
    // The application's icon is asked for by size alone, without a symbol name, and must exist.
    EXPECT_FALSE(IconeSimboli::iconaApplicazione(40).isNull());
}

}  // namespace
}  // namespace velarco
