/*
 * Tests how the theme's colours follow the application palette. The fixture switches that palette
 * between light and dark, and the tests then read back the detected aspect, the named colours and
 * the background of a window. The palette is global to the process, so the fixture restores the
 * light one after each test.
 */
#include "ui/TemaQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace velarco {
namespace {

// Each test leaves the desktop light, as the others expect it.
class TemaQtTest : public ::testing::Test {
  protected:
    // Being in the destructor, the reset also happens when a failed assertion ends a test early.
    ~TemaQtTest() override { desktop(Tema::Aspetto::chiaro); }

    static void desktop(Tema::Aspetto aspetto) {
        QApplication::setPalette(TemaQt::tavolozza(aspetto));
        // As the event loop would deliver the news to the widgets.
        QCoreApplication::sendPostedEvents();
    }
};

TEST_F(TemaQtTest, DarkOnlyWhenTheWindowColourIsNearerBlack) {
    struct Caso {
        std::uint32_t sfondo;
        Tema::Aspetto aspetto;
    };
    // The grey pair fixes the boundary: 0x7F7F7F is dark and 0x808080 light. The saturated colours
    // rule out simpler measures: red is light though its channels average 85, and 0x1E3FA0 is dark
    // though its blue is 160.
    const Caso casi[] = {
        {0x000000, Tema::Aspetto::scuro},  {0x353535, Tema::Aspetto::scuro},
        {0x7F7F7F, Tema::Aspetto::scuro},  {0xFF0000, Tema::Aspetto::chiaro},
        {0x808080, Tema::Aspetto::chiaro}, {0xEFEFEF, Tema::Aspetto::chiaro},
        {0x1E3FA0, Tema::Aspetto::scuro},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(Tema::aspettoDi(c.sfondo), c.aspetto) << std::hex << c.sfondo;
    }
}

TEST_F(TemaQtTest, ColoursFollowTheDesktopPalette) {
    struct Caso {
        Tema::Colore colore;
        std::uint32_t chiaro;
        std::uint32_t scuro;
    };
    const Caso casi[] = {
        {Tema::panel, 0xEBEBE7, 0x222220},  {Tema::card, 0xFFFFFF, 0x2A2A26},
        {Tema::chip, 0xDFDFDB, 0x4A4A45},   {Tema::line, 0xE2E1DC, 0x45453F},
        {Tema::text, 0x141413, 0xEDEDEA},   {Tema::muted, 0x6B6A66, 0xA3A29C},
        {Tema::orange, 0xB4561C, 0xE08A4F}, {Tema::control, 0x3E8BC8, 0x6AB4E8},
        {Tema::green, 0x2F9A47, 0x5CC473},  {Tema::red, 0xC94A4A, 0xE07B7B},
    };
    // The same table is read under dark and then light, so a colour kept from the first pass would
    // fail the second.
    desktop(Tema::Aspetto::scuro);
    EXPECT_EQ(TemaQt::aspetto(), Tema::Aspetto::scuro);
    for (const Caso& c : casi) EXPECT_EQ(TemaQt::colore(c.colore), TemaQt::rgb(c.scuro));
    desktop(Tema::Aspetto::chiaro);
    EXPECT_EQ(TemaQt::aspetto(), Tema::Aspetto::chiaro);
    for (const Caso& c : casi) EXPECT_EQ(TemaQt::colore(c.colore), TemaQt::rgb(c.chiaro));
    // The loops use rgb on both sides and would miss an error in it; this checks it against plain
    // numbers: E0, 8A, 4F are 224, 138, 79.
    EXPECT_EQ(TemaQt::rgb(0xE08A4F), QColor(224, 138, 79));
}

TEST_F(TemaQtTest, AnAdaptiveBackgroundRecoloursAnOpenWindow) {
    QWidget finestra;
    // Set once, with the light colour first and the dark second; the later switches must reach the
    // window without another call.
    TemaQt::sfondoAdattivo(finestra, Tema::nsAdattivo(0xEBEBE7, 0x222220));
    finestra.show();
    EXPECT_EQ(finestra.palette().color(QPalette::Window), QColor(0xEB, 0xEB, 0xE7));
    // Renders the window and samples a pixel, since a correct palette alone doesn't prove the
    // background is painted with it.
    EXPECT_EQ(finestra.grab().toImage().pixelColor(2, 2), QColor(0xEB, 0xEB, 0xE7));

    desktop(Tema::Aspetto::scuro);
    EXPECT_EQ(finestra.palette().color(QPalette::Window), QColor(0x22, 0x22, 0x20));
    EXPECT_EQ(finestra.grab().toImage().pixelColor(2, 2), QColor(0x22, 0x22, 0x20));
    // The rest of the palette is the desktop's.
    EXPECT_EQ(finestra.palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));

    desktop(Tema::Aspetto::chiaro);
    EXPECT_EQ(finestra.palette().color(QPalette::Window), QColor(0xEB, 0xEB, 0xE7));
}

}  // namespace
}  // namespace velarco
