#include "ui/FinestraPannello.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include "../panel/MondoPannello.h"
#include "panel/AzioniPannello.h"
#include "ui/BarraLaterale.h"
#include "ui/ElencoElementi.h"
#include "ui/TemaQt.h"
#include "ui/WidgetCursore.h"
#include "ui/WidgetSezione.h"

namespace velarco {
namespace {

class FinestraPannelloTest : public ::testing::Test {
  protected:
    FinestraPannelloTest() { mondo.collega(); }

    // Lets the window hear what it was told (a new palette comes as a posted event): its one
    // redraw per turn of the event loop, and the cards it let go of.
    static void giro() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void apri(const char* scheda) {
        AzioniPannello::shared().esegui(Azione{"scheda", scheda});
        finestra->mostra();
        giro();
    }
    WidgetCursore& cursore(const char* sezione, const std::string& chiave) {
        WidgetSezione* card = finestra->sezione(sezione);
        EXPECT_NE(card, nullptr);
        return *static_cast<WidgetCursore*>(card->elementi().trova(chiave));
    }
    // How many notices the model gives while `durata` of virtual time passes.
    int notificheIn(Durata durata) {
        int n = 0;
        const int token = MondoPannello::m().osserva([&n](PannelloModel::Proprieta) { ++n; });
        mondo.attendi(durata);
        MondoPannello::m().smettiDiOsservare(token);
        return n;
    }

    MondoPannello mondo;
    std::unique_ptr<FinestraPannello> finestra = std::make_unique<FinestraPannello>();
};

TEST_F(FinestraPannelloTest, OpensCentredAtItsSizeWithTheMonitorInTheSidebar) {
    finestra->mostra();
    giro();
    EXPECT_EQ(finestra->windowTitle(), "Velarco");
    EXPECT_EQ(finestra->size(), QSize(700, 760));
    EXPECT_EQ(finestra->minimumSize(), QSize(660, 480));
    EXPECT_EQ(finestra->barra().width(), 200);
    const QPoint centro = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_EQ(finestra->geometry().center(), centro);
    EXPECT_EQ(finestra->barra().titolo().text(), "ProArt PA27JCV");
    EXPECT_EQ(finestra->barra().punto().toolTip(), "Monitor collegato");
    ASSERT_FALSE(finestra->barra().schede().empty());
    EXPECT_EQ(finestra->barra().schede()[0]->text(), "Generale");
}

TEST_F(FinestraPannelloTest, ClosingHidesItStopsTheModelAndKeepsTheFrameForTheNextWindow) {
    finestra->mostra();
    giro();
    EXPECT_GT(notificheIn(std::chrono::seconds(2)), 0) << "the model runs while it is shown";
    finestra->setGeometry(40, 50, 720, 700);
    EXPECT_TRUE(finestra->close());
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(notificheIn(std::chrono::seconds(3)), 0);
    EXPECT_EQ(mondo.mondo.impostazioni().interi(FinestraPannello::chiaveRiquadro),
              (std::vector<std::int64_t>{40, 50, 720, 700}));

    finestra = std::make_unique<FinestraPannello>();
    finestra->mostra();
    EXPECT_EQ(finestra->geometry(), QRect(40, 50, 720, 700));
}

TEST_F(FinestraPannelloTest, AFrameOnADisplayThatIsGoneKeepsItsSizeAndIsCentred) {
    mondo.mondo.impostazioni().imposta(FinestraPannello::chiaveRiquadro,
                                       std::vector<std::int64_t>{5000, 5000, 680, 500});
    finestra = std::make_unique<FinestraPannello>();
    finestra->mostra();
    EXPECT_EQ(finestra->size(), QSize(680, 500));
    EXPECT_EQ(finestra->geometry().center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
}

TEST_F(FinestraPannelloTest, ARefreshUpdatesTheSameSliderAndLeavesAHeldOneAlone) {
    apri("immagine");
    QSlider* slider = &cursore("immagine", "luminosita").cursore();
    MondoPannello::m().imposta(Ctrl::luminosita, 70);
    giro();
    ASSERT_EQ(&cursore("immagine", "luminosita").cursore(), slider);
    EXPECT_EQ(slider->value(), 70 * WidgetCursore::scala);
    EXPECT_EQ(cursore("immagine", "luminosita").numero().text(), "70");

    slider->setSliderDown(true);
    MondoPannello::m().imposta(Ctrl::luminosita, 30);
    giro();
    EXPECT_EQ(slider->value(), 70 * WidgetCursore::scala);
    EXPECT_EQ(cursore("immagine", "luminosita").numero().text(), "30");
    slider->setSliderDown(false);

    // The user's drag reaches the model as whole values.
    slider->setValue(4950);
    EXPECT_EQ(MondoPannello::m().valori().at(Ctrl::luminosita).cur, 50);
}

TEST_F(FinestraPannelloTest, FoldingACardStoresItAndAFixedCardIgnoresWhatIsStored) {
    mondo.mondo.impostazioni().imposta("sezione.immagine", false);
    apri("colore");
    WidgetSezione* colore = finestra->sezione("colore");
    ASSERT_NE(colore, nullptr);
    ASSERT_TRUE(colore->contenuto().isVisible());
    colore->testata().click();
    giro();
    EXPECT_EQ(mondo.mondo.impostazioni().booleano("sezione.colore"), false);
    EXPECT_FALSE(finestra->sezione("colore")->contenuto().isVisible());

    apri("immagine");
    ASSERT_NE(finestra->sezione("immagine"), nullptr);
    EXPECT_TRUE(finestra->sezione("immagine")->contenuto().isVisible());
}

TEST_F(FinestraPannelloTest, ATabOrALanguageChangeBuildsTheContentAnewFromTheTop) {
    mondo.mondo.impostazioni().imposta("sezione.rgb", true);
    apri("colore");
    finestra->resize(660, 480);
    giro();
    QScrollBar& barra = *finestra->scorrimento().verticalScrollBar();
    ASSERT_GT(barra.maximum(), 100);
    barra.setValue(100);
    MondoPannello::m().imposta(Ctrl::saturazione, 20);
    giro();
    EXPECT_EQ(barra.value(), 100) << "a refresh keeps the place";

    QPointer<WidgetSezione> prima = finestra->sezione("colore");
    // English: its place in Lingua::tutte().
    AzioniPannello::shared().esegui(Azione{"lingua", {}, {2}});
    giro();
    EXPECT_TRUE(prima.isNull());
    EXPECT_EQ(barra.value(), 0);
    ASSERT_NE(finestra->sezione("colore"), nullptr);
    EXPECT_EQ(finestra->sezione("colore")->titolo().text(), "Color");
    EXPECT_EQ(finestra->sezione("rgb")->titolo().text(), "RGB balance");

    barra.setValue(100);
    const auto& schede = finestra->barra().schede();
    ASSERT_GE(schede.size(), 2u);
    schede[1]->click();
    giro();
    EXPECT_EQ(finestra->vista().scheda, Scheda::immagine);
    EXPECT_EQ(barra.value(), 0);
    EXPECT_NE(finestra->sezione("immagine"), nullptr);
    EXPECT_EQ(finestra->sezione("colore"), nullptr);
}

TEST_F(FinestraPannelloTest, ADarkDesktopRecoloursTheOpenPanel) {
    QApplication::setPalette(TemaQt::tavolozza(Tema::Aspetto::chiaro));
    apri("colore");
    const auto fondoCarta = [this] {
        WidgetSezione& carta = *finestra->sezione("colore");
        return carta.grab().toImage().pixelColor(carta.width() / 2, 5);
    };
    EXPECT_EQ(fondoCarta(), QColor(0xFF, 0xFF, 0xFF));

    QApplication::setPalette(TemaQt::tavolozza(Tema::Aspetto::scuro));
    giro();
    EXPECT_EQ(fondoCarta(), QColor(0x2A, 0x2A, 0x26));
    EXPECT_EQ(finestra->sezione("colore")->titolo().palette().color(QPalette::WindowText),
              QColor(0xED, 0xED, 0xEA));
    EXPECT_EQ(finestra->palette().color(QPalette::Window), QColor(0x22, 0x22, 0x20));
    QApplication::setPalette(TemaQt::tavolozza(Tema::Aspetto::chiaro));
}

}  // namespace
}  // namespace velarco
