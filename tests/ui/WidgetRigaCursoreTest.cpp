/*
 * Checks the slider row that sits inside a menu: its colours when locked, and its alignment with
 * the menu's items and borders. The colour test grabs a row on its own, while the alignment tests
 * build a real QMenu through RenderMenu, fetch the row back by its key and measure it in menu
 * coordinates. No menu is opened; polishing, sizing and grabbing it are enough to lay it out. Text
 * is located by searching the grabbed image for dark pixels, which relies on the light palette
 * being in force.
 */
#include "ui/WidgetRigaCursore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QWidgetAction>

#include "ui/RenderMenu.h"
#include "ui/TemaQt.h"

namespace velarco {
namespace {

// The first column of `immagine` within `zona` (less a frame's width) with ink darker than
// the background.
int primaColonnaScura(const QImage& immagine, QRect zona) {
    zona.adjust(3, 1, -3, -1);
    // The background is sampled near the top right corner, so that spot must be free of text for
    // the search to work.
    const int fondo = qGray(immagine.pixel(zona.right() - 10, zona.top()));
    for (int x = zona.left(); x <= zona.right(); ++x) {
        for (int y = zona.top(); y <= zona.bottom(); ++y) {
            // The difference is signed: only ink darker than the background counts, by more than
            // 100 of 255 grey levels. Going column by column makes the first hit the leftmost one.
            if (fondo - qGray(immagine.pixel(x, y)) > 100) return x;
        }
    }
    return -1;
}

// How many pixels along the groove's middle line are the highlight colour.
int pixelEvidenziati(WidgetRigaCursore& riga, const QColor& evidenza) {
    const QImage immagine = riga.grab().toImage();
    const QRect solco = riga.cursore().geometry();
    int contati = 0;
    for (int x = solco.left(); x <= solco.right(); ++x) {
        // Covers the slider's full height, not one line, so the result is an area: a fill 100
        // pixels long and 4 high counts 400.
        for (int y = solco.top(); y <= solco.bottom(); ++y) {
            const QColor c = immagine.pixelColor(x, y);
            // The saturation limit drops greys and pale edge pixels, whose hue says little.
            if (std::abs(c.hue() - evidenza.hue()) < 12 && c.saturation() > 80) ++contati;
        }
    }
    return contati;
}

TEST(WidgetRigaCursoreTest, ALockedSliderHasNoHighlightFillInEitherAppearance) {
    for (const Tema::Aspetto aspetto : {Tema::Aspetto::chiaro, Tema::Aspetto::scuro}) {
        QApplication::setPalette(TemaQt::tavolozza(aspetto));
        WidgetRigaCursore riga([](int) {});
        riga.mostra(RigaCursore{0x10, "Luminosità", 70, 0, 100}, true);
        riga.resize(280, 46);
        const QColor evidenza = QApplication::palette().color(QPalette::Highlight);
        // The unlocked row is measured first, with the same value, to prove that the fill can be
        // detected; without it the zero below could pass for the wrong reason.
        EXPECT_GT(pixelEvidenziati(riga, evidenza), 50);
        riga.mostra(RigaCursore{0x10, "Luminosità", 70, 0, 100}, false);
        EXPECT_EQ(pixelEvidenziati(riga, evidenza), 0);
    }
    QApplication::setPalette(TemaQt::tavolozza(Tema::Aspetto::chiaro));
}

// The title begins where the menu's items begin their text, in the menu's font.
TEST(WidgetRigaCursoreTest, TitleLinesUpWithTheTextOfTheMenusItems) {
    QMenu menu;
    QFont font = menu.font();
    // Makes the menu's font differ from the default, so a row that ignored it would fail the font
    // check at the end.
    font.setPointSizeF(font.pointSizeF() + 3);
    menu.setFont(font);
    RenderMenu render(menu, {});
    VoceMenu spunta = VoceMenu::comando("auto", "Il testo", Azione{Comando::toggleAuto});
    // A checked item puts a mark before its text, which is why the text's start is measured on the
    // unchecked item instead.
    spunta.spunta = VoceMenu::Spunta::si;
    render.aggiorna({spunta, VoceMenu::comando("voce", "Il testo", Azione{Comando::toggleAuto}),
                     VoceMenu::conCursore("lum", RigaCursore{0x10, "Il testo", 40, 0, 100})});
    menu.ensurePolished();
    menu.adjustSize();
    const QImage immagine = menu.grab().toImage();

    auto* azione = dynamic_cast<QWidgetAction*>(render.azioneDi("lum"));
    ASSERT_NE(azione, nullptr);
    auto* riga = dynamic_cast<WidgetRigaCursore*>(azione->defaultWidget());
    ASSERT_NE(riga, nullptr);
    const QRect voce = menu.actionGeometry(render.azioneDi("voce"));
    QRect titolo = menu.actionGeometry(azione);
    // Only the upper left quarter of the row is searched, to find the title and not the slider's
    // own dark pixels.
    titolo.setHeight(titolo.height() / 2);
    titolo.setWidth(titolo.width() / 2);
    const int testo = primaColonnaScura(immagine, voce);
    // Both searches return -1 when they find nothing, and two misses would compare as equal; this
    // stops the test first.
    ASSERT_GT(testo, 0);
    EXPECT_NEAR(primaColonnaScura(immagine, titolo), testo, 1);
    EXPECT_EQ(riga->findChild<QLabel*>()->font(), font);
}

// The slider ends as far from the menu's right border as the title begins from its left one,
// in a menu whose items carry key equivalents (which widen it) and in one without.
TEST(WidgetRigaCursoreTest, SliderKeepsTheTitlesInsetFromTheMenusRightBorder) {
    VoceMenu esci = VoceMenu::comando("esci", "Esci", Azione{Comando::esci});
    esci.tasto = "q";
    const VoceMenu cursore =
        VoceMenu::conCursore("lum", RigaCursore{0x10, "Luminosità", 40, 0, 100});
    for (const std::vector<VoceMenu>& voci :
         {std::vector<VoceMenu>{cursore}, std::vector<VoceMenu>{cursore, esci}}) {
        QMenu menu;
        RenderMenu render(menu, {});
        render.aggiorna(voci);
        menu.ensurePolished();
        menu.adjustSize();
        // The image is thrown away: grabbing makes Qt deliver pending resizes and layouts, so the
        // positions read below are final though the menu was never shown.
        menu.grab();
        auto* azione = dynamic_cast<QWidgetAction*>(render.azioneDi("lum"));
        ASSERT_NE(azione, nullptr);
        auto* riga = dynamic_cast<WidgetRigaCursore*>(azione->defaultWidget());
        ASSERT_NE(riga, nullptr);
        const QRect cursoreNelMenu(riga->cursore().mapTo(&menu, QPoint(0, 0)),
                                   riga->cursore().size());
        const int sinistraTitolo = riga->mapTo(&menu, QPoint(riga->inizioTitolo(), 0)).x();
        // QRect::right() is x + width - 1, hence the extra 1. In a menu 200 wide, a slider at x 20
        // with width 160 has right() 179 and leaves 20, matching a title that starts at 20.
        EXPECT_NEAR(menu.width() - 1 - cursoreNelMenu.right(), sinistraTitolo, 1)
            << "menu " << menu.width() << " row " << riga->geometry().x() << "+"
            << riga->width() << " slider " << cursoreNelMenu.x() << "+" << cursoreNelMenu.width();
    }
}

}  // namespace
}  // namespace velarco
