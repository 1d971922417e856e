/*
 * Drives the white-matching tool on a simulated desk through real Qt windows: plain patches over
 * the screens to match, and one window of controls. The fixture plugs in a second matching screen
 * before each test. A test then calls apri() and lets giro() deliver what was posted before it
 * looks at anything. Expected places come from the static functions of Abbina, so the windows are
 * held against the model's answer and not against fixed coordinates.
 */
#include "ui/AbbinaBianco.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include "../Stampe.h"
#include "../panel/MondoPannello.h"
#include "Dipinti.h"
#include "panel/Abbina.h"
#include "ui/ElencoElementi.h"
#include "ui/FinestraAbbina.h"
#include "ui/WidgetScelte.h"

namespace velarco {
namespace {

class AbbinaBiancoTest : public ::testing::Test {
  protected:
    AbbinaBiancoTest() {
        mondo.collega();
        mondo.mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
        // Pumped after the plugging, so that the model knows the new screen before a test asks
        // which ones to cover.
        mondo.mondo.pompa();
    }
    // The windows hear what they were told, and the ones let go of go.
    static void giro() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Outside a running event loop processEvents() leaves deferred deletes waiting, so they
        // are asked for by type. Without this line a window let go with deleteLater() would live
        // on, and the null checks after closing would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QColor coloreDi(const QWidget* campitura) {
        // Reads the colour the patch is told to fill with; no pixel is grabbed.
        return campitura->palette().color(QPalette::Window);
    }

    // Declared before the tool, so it is destroyed after it: the windows go while their world
    // still stands.
    MondoPannello mondo;
    AbbinaBianco abbina;
};

TEST_F(AbbinaBiancoTest, OpensAWhitePatchOverEachMatchingScreenThatLetsClicksThrough) {
    abbina.apri();
    giro();
    ASSERT_TRUE(abbina.aperto());
    const std::vector<Abbina::Copertura> coperture = Abbina::schermiDaCoprire();
    ASSERT_EQ(abbina.campiture().size(), 2u);
    for (std::size_t i = 0; i < coperture.size(); ++i) {
        const QWidget* campitura = abbina.campiture()[i];
        ASSERT_NE(campitura, nullptr);
        // The two lists are paired by index, so the patches must come in the order in which Abbina
        // names the screens.
        const Rettangolo& r = coperture[i].riquadro;
        EXPECT_EQ(campitura->geometry(), QRect(int(r.x), int(r.y), int(r.larghezza),
                                               int(r.altezza)));
        EXPECT_TRUE(campitura->isVisible());
        const Qt::WindowFlags flags = campitura->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(flags.testFlag(Qt::NoDropShadowWindowHint));
        EXPECT_EQ(coloreDi(campitura), QColor(255, 255, 255));
    }
}

TEST_F(AbbinaBiancoTest, TheControlsWindowIsTitledFixedAndBottomRightOnTheAsusScreen) {
    abbina.apri();
    giro();
    FinestraAbbina* controlli = abbina.controlli();
    ASSERT_NE(controlli, nullptr);
    EXPECT_TRUE(controlli->isVisible());
    EXPECT_EQ(controlli->windowTitle(), "Abbina il bianco");
    EXPECT_EQ(controlli->width(), FinestraAbbina::larghezza);
    EXPECT_EQ(controlli->minimumSize(), controlli->maximumSize()) << "not resizable";
    EXPECT_TRUE(controlli->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(controlli->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The corner depends on the window's size, so it is asked for with the size the window really
    // has once laid out.
    const std::optional<Punto> angolo = Abbina::posizioneControlli(
        {double(controlli->width()), double(controlli->height())});
    ASSERT_TRUE(angolo);
    EXPECT_EQ(controlli->pos(), QPoint(int(angolo->x), int(angolo->y)));
}

TEST_F(AbbinaBiancoTest, OpeningTwiceKeepsOneSetOfWindows) {
    abbina.apri();
    giro();
    // A copy of guarded pointers: had the second apri() replaced a patch, the old entry would be
    // null or point elsewhere and the comparison below would fail.
    const std::vector<QPointer<QWidget>> prima = abbina.campiture();
    FinestraAbbina* controlli = abbina.controlli();
    // A screen plugged meanwhile gets no patch of its own.
    mondo.mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    abbina.apri();
    giro();
    EXPECT_EQ(abbina.campiture(), prima);
    EXPECT_EQ(abbina.controlli(), controlli);
    EXPECT_EQ(QApplication::topLevelWidgets().count(controlli), 1);
}

TEST_F(AbbinaBiancoTest, ChoosingAGreyRepaintsEveryPatch) {
    abbina.apri();
    giro();
    auto* campiture =
        dynamic_cast<WidgetScelte*>(abbina.controlli()->elementi().trova("campiture"));
    ASSERT_NE(campiture, nullptr);
    campiture->pulsanti()[1]->click();  // Grigio 75%
    giro();
    for (const QWidget* campitura : abbina.campiture()) {
        // QColor keeps 16 bits a channel: 0.75 becomes 49151, while QColor(191, 191, 191) would
        // hold 191 × 257 = 49087 and not compare equal. Hence fromRgbF here.
        EXPECT_EQ(coloreDi(campitura), QColor::fromRgbF(0.75F, 0.75F, 0.75F));
    }
    EXPECT_DOUBLE_EQ(abbina.controlli()->vista().livello(), 0.75);
}

// The three gain rows keep their values and steps in columns, whatever their names' lengths.
TEST_F(AbbinaBiancoTest, TheGainRowsLineUp) {
    abbina.apri();
    giro();
    std::vector<std::vector<int>> colonne;
    for (const char* chiave : {"gainR", "gainG", "gainB"}) {
        SCOPED_TRACE(chiave);
        const QWidget* riga = abbina.controlli()->elementi().trova(chiave);
        ASSERT_NE(riga, nullptr);
        std::vector<int> x;
        for (const QAbstractButton* passo : riga->findChildren<QAbstractButton*>()) {
            EXPECT_EQ(passo->width(), 44);
            // Measured from the controls window, not from the row, so that the three rows share
            // one origin.
            x.push_back(passo->mapTo(abbina.controlli(), QPoint()).x());
        }
        // findChildren() follows the object tree, not the screen, so the positions are put in
        // order from left to right before the rows are compared.
        std::ranges::sort(x);
        EXPECT_EQ(x.size(), 4u);
        colonne.push_back(x);
    }
    EXPECT_EQ(colonne[0], colonne[1]);
    EXPECT_EQ(colonne[0], colonne[2]);
}

// The model announces some properties every second whether they changed or not; the open
// controls repaint only when what they show changed.
TEST_F(AbbinaBiancoTest, IdleControlsRepaintNothingUntilAGainChanges) {
    using namespace std::chrono_literals;
    abbina.apri();
    // Lets the paints that come with opening pass before the counting starts.
    mondo.attendi(3s);
    giro();
    {
        // Counts in a scope of its own, so the counter below starts again from zero.
        Dipinti dipinti(*abbina.controlli());
        for (int i = 0; i < 3; ++i) {
            mondo.attendi(1s);
            giro();
            // A redraw in the first turn delivers its paint only in the second; with a single turn
            // an unwanted paint could go uncounted until later.
            giro();
        }
        EXPECT_EQ(dipinti.n, 0);
    }
    Dipinti dipinti(*abbina.controlli());
    MondoPannello::m().imposta(Ctrl::gainR, 120);
    giro();
    giro();  // the redraw asks for a paint, delivered on the next turn
    EXPECT_GT(dipinti.n, 0);
    const QWidget* rosso = abbina.controlli()->elementi().trova("gainR");
    ASSERT_NE(rosso, nullptr);
    QStringList testi;
    for (const QLabel* etichetta : rosso->findChildren<QLabel*>()) testi << etichetta->text();
    EXPECT_TRUE(testi.contains("120")) << testi.join(", ").toStdString();
}

// However it is closed, every patch goes and the tool can open afresh.
TEST_F(AbbinaBiancoTest, ClosingHidesEveryPatch) {
    // All four rounds use the same tool, so each one after the first also proves that it opens
    // again after the previous way of closing.
    for (const char* come : {"chiudi()", "Chiudi", "Escape", "close"}) {
        SCOPED_TRACE(come);
        abbina.apri();
        giro();
        // Kept aside before closing, because closing empties the tool's own list.
        const std::vector<QPointer<QWidget>> campiture = abbina.campiture();
        ASSERT_EQ(campiture.size(), 2u);
        FinestraAbbina* controlli = abbina.controlli();
        const std::string modo = come;
        if (modo == "chiudi()") {
            abbina.chiudi();
        } else if (modo == "Chiudi") {
            auto* chiudi = abbina.controlli()->elementi().trova("chiudi");
            ASSERT_NE(chiudi, nullptr);
            chiudi->findChild<QAbstractButton*>()->click();
        } else if (modo == "Escape") {
            QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the window, so the test does not depend on which window has the
            // focus.
            QCoreApplication::sendEvent(controlli, &tasto);
        } else {
            controlli->close();
        }
        // Closing has two stages: at once a patch must be hidden or gone, and after the next turn
        // it must be destroyed.
        for (const QPointer<QWidget>& campitura : campiture) {
            EXPECT_TRUE(campitura.isNull() || !campitura->isVisible());
        }
        EXPECT_FALSE(abbina.aperto());
        EXPECT_TRUE(abbina.campiture().empty());
        giro();
        for (const QPointer<QWidget>& campitura : campiture) EXPECT_TRUE(campitura.isNull());
    }
}

TEST_F(AbbinaBiancoTest, WithoutAStudioDisplayOnlyTheAsusMonitorIsCovered) {
    // Takes away the screen the fixture plugged in; the pump then lets the model notice before the
    // tool opens.
    mondo.mondo.computer->scollegaDisplay(3);
    mondo.mondo.pompa();
    abbina.apri();
    giro();
    ASSERT_EQ(abbina.campiture().size(), 1u);
    const Rettangolo asus = Abbina::schermiDaCoprire().front().riquadro;
    EXPECT_EQ(abbina.campiture()[0]->geometry().topLeft(), QPoint(int(asus.x), int(asus.y)));
}

}  // namespace
}  // namespace velarco
