#include "ui/FinestraPannello.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "../monitor/Trascinamento.h"
#include "../panel/MondoPannello.h"
#include "Dipinti.h"
#include "app/AppDelegate.h"
#include "base/Impostazioni.h"
#include "panel/AzioniPannello.h"
#include "ui/BarraLaterale.h"
#include "ui/ElencoElementi.h"
#include "ui/TemaQt.h"
#include "ui/WidgetCursore.h"
#include "ui/WidgetSezione.h"

namespace velarco {
namespace {

using P = PannelloModel::Proprieta;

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
        AzioniPannello::shared().esegui(Azione{Comando::scheda, scheda});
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

// The sidebar offers the monitors to drive only when there are several, and its menu chooses.
TEST_F(FinestraPannelloTest, TheSidebarChoosesAmongSeveralMonitors) {
    finestra->mostra();
    giro();
    EXPECT_FALSE(finestra->barra().sceltaMonitor().isVisible());

    auto tuf = std::make_shared<MonitorSimulato>(mondo.mondo.orologio(), ModelloMonitor::vg27aq());
    ComputerSimulato::DisplaySimulato display = ComputerSimulato::asus("VG27AQ");
    display.info.id = 9;
    display.info.seriale = 2;
    display.info.uuid = "0A1B2C3D-0000-4000-8000-000000000009";
    mondo.mondo.computer->collegaMonitor(tuf, 0x0F, display);
    MonitorASUS::shared().aggiorna();
    MondoPannello::m().aggiorna();
    finestra->mostra();
    giro();
    QLabel& scelta = finestra->barra().sceltaMonitor();
    ASSERT_TRUE(scelta.isVisible());
    EXPECT_TRUE(scelta.text().contains(">Scegli il monitor ▾</a>")) << scelta.text().toStdString();
    const QList<QAction*> voci = finestra->barra().menuMonitor().actions();
    ASSERT_EQ(voci.size(), 2);
    EXPECT_EQ(voci[0]->text(), "ASUS ProArt PA27JCV");
    EXPECT_TRUE(voci[0]->isChecked());
    EXPECT_EQ(voci[1]->text(), "ASUS TUF VG27AQ");
    voci[1]->trigger();
    EXPECT_EQ(MonitorASUS::shared().displayID(), 9u);
}

TEST_F(FinestraPannelloTest, TheSidebarStatusWrapsOnlyBetweenItsParts) {
    AzioniPannello::shared().esegui(Azione{Comando::lingua, {}, {2}});
    finestra->mostra();
    giro();
    const std::string stato = finestra->vista().intestazione.stato;
    ASSERT_NE(stato.find("Mac full screen"), std::string::npos) << stato;
    QString mostrato = finestra->barra().stato().text();
    for (qsizetype i = 0; i < mostrato.size(); ++i) {
        if (mostrato[i] == u' ') {
            EXPECT_EQ(mostrato[i - 1], QChar(0x00B7)) << mostrato.toStdString();
        }
    }
    EXPECT_EQ(mostrato.replace(QChar(0x00A0), u' ').toStdString(), stato);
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

    // Opened again, the same window: where it was left, and the model runs again.
    finestra->mostra();
    giro();
    EXPECT_EQ(finestra->geometry(), QRect(40, 50, 720, 700));
    EXPECT_GT(notificheIn(std::chrono::seconds(2)), 0);
    EXPECT_TRUE(finestra->close());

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

// Frames no window of the panel can have had (a hand-edited file): the window opens at its
// first size, centred.
TEST_F(FinestraPannelloTest, AnUnusableStoredFrameOpensAtTheFirstSizeCentred) {
    const std::vector<Valore> casi{
        std::vector<std::int64_t>{100, 100, 0, 0},
        std::vector<std::int64_t>{100, 100, -720, -700},
        std::vector<std::int64_t>{100, 100, 300, 200},
        std::vector<std::int64_t>{100, 100, 720},
        std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min(), 0, 720, 700},
        std::vector<std::int64_t>{0, std::numeric_limits<std::int64_t>::max(), 720, 700},
        std::string("40 50 720 700"),
    };
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    for (std::size_t i = 0; i < casi.size(); ++i) {
        mondo.mondo.impostazioni().imposta(FinestraPannello::chiaveRiquadro, casi[i]);
        finestra = std::make_unique<FinestraPannello>();
        finestra->mostra();
        EXPECT_EQ(finestra->size(), QSize(700, 760)) << i;
        EXPECT_EQ(finestra->geometry().center(), schermo.center()) << i;
    }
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

// The pointer drags the brightness slider from 100 down to 1 in one second, a move every
// 10 ms, while the panel keeps refreshing; then the polling thread reads the monitor again.
// The write queue lets at most one frame out per settle slice, the last value reaches the
// monitor and is read back, and the number beside the slider follows the thumb without ever
// going back to an older value, nor does the thumb once let go.
TEST_F(FinestraPannelloTest, ADragOfTheBrightnessSliderReachesTheBusPacedAndNeverSnapsBack) {
    apri("immagine");
    // Half a second in: the full read that opening starts is over, and the panel's one-second
    // refresh falls in the middle of the drag.
    mondo.attendi(500ms);
    giro();
    const QPointer<WidgetCursore> riga = &cursore("immagine", "luminosita");
    QSlider& slider = riga->cursore();
    int aggiornamenti = 0;
    const int token = MondoPannello::m().osserva(
        [&aggiornamenti](PannelloModel::Proprieta p) { aggiornamenti += p == P::collegato; });
    std::vector<int> mostrati;
    const auto guarda = [&] {
        giro();
        ASSERT_FALSE(riga.isNull()) << "the slider under the pointer was rebuilt";
        mostrati.push_back(riga->numero().text().toInt());
    };

    const Durata inizio = mondo.mondo.adesso();
    slider.setSliderDown(true);
    for (int i = 0; i < 100; ++i) {
        mondo.mondo.orologio().programma(inizio + i * 10ms, [&, i] {
            slider.setSliderPosition((100 - i) * WidgetCursore::scala);
            // The main thread turns meanwhile: the refresh that falls due, then the redraw.
            mondo.mondo.code().principale().pompa();
            guarda();
        });
    }
    mondo.attendi(1s);
    slider.setSliderDown(false);
    MondoPannello::m().smettiDiOsservare(token);
    EXPECT_GE(aggiornamenti, 1) << "no refresh ran during the drag";
    for (int i = 0; i < 20; ++i) {
        AppDelegate::shared().giro();
        mondo.attendi(250ms);
        guarda();
    }

    std::vector<int> atteso;
    for (int v = 100; v >= 1; --v) atteso.push_back(v);
    atteso.resize(atteso.size() + 20, 1);
    EXPECT_EQ(mostrati, atteso);
    EXPECT_EQ(slider.value(), 1 * WidgetCursore::scala);

    std::vector<MondoSimulato::Scrittura> frame = mondo.mondo.scrittureDi(0x10);
    std::erase_if(frame, [inizio](const auto& f) { return f.quando < inizio; });
    ASSERT_FALSE(frame.empty());
    EXPECT_LE(frame.size(), 21u);
    EXPECT_EQ(frame.back().valore, 1);
    EXPECT_TRUE(Trascinamento::lettoDopo(mondo.mondo, frame.back().quando, 1));
    EXPECT_EQ(mondo.mondo.monitor->valore(0x10), 1);
}

// The model announces some properties at every refresh whether they changed or not; the open
// panel repaints only when what it shows changed.
TEST_F(FinestraPannelloTest, AnIdlePanelRepaintsNothingUntilAValueChanges) {
    apri("colore");
    mondo.attendi(3s);
    giro();
    {
        Dipinti dipinti(*finestra);
        for (int i = 0; i < 3; ++i) {
            mondo.attendi(1s);
            giro();
            giro();
        }
        EXPECT_EQ(dipinti.n, 0);
    }
    Dipinti dipinti(*finestra);
    MondoPannello::m().imposta(Ctrl::saturazione, 20);
    giro();
    giro();  // the redraw asks for a paint, delivered on the next turn
    EXPECT_GT(dipinti.n, 0);
    EXPECT_EQ(cursore("colore", "saturazione").numero().text(), "20");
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
    // The content goes once it has faded out.
    QWidget& contenuto = finestra->sezione("colore")->contenuto();
    ASSERT_NE(contenuto.graphicsEffect(), nullptr);
    auto* dissolvenza = contenuto.graphicsEffect()->findChild<QPropertyAnimation*>();
    ASSERT_NE(dissolvenza, nullptr);
    dissolvenza->setCurrentTime(dissolvenza->totalDuration());
    EXPECT_FALSE(contenuto.isVisible());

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
    AzioniPannello::shared().esegui(Azione{Comando::lingua, {}, {2}});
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

// The first button inside an element: what the user presses.
QAbstractButton& pulsanteDi(Elemento* elemento) {
    EXPECT_NE(elemento, nullptr);
    auto* pulsante = elemento->findChild<QAbstractButton*>();
    EXPECT_NE(pulsante, nullptr);
    return *pulsante;
}

TEST_F(FinestraPannelloTest, TheManualOpensEachPageAtItsTopAndItsBarGoesBack) {
    apri("manuale");
    finestra->resize(660, 480);
    giro();
    QScrollBar& barra = *finestra->scorrimento().verticalScrollBar();
    ASSERT_GT(barra.maximum(), 100);
    barra.setValue(100);
    pulsanteDi(finestra->sezione("man.funz")->elementi().trova("gamma")).click();
    giro();
    EXPECT_EQ(finestra->vista().pagina, "gamma");
    EXPECT_EQ(barra.value(), 0);
    Elemento* indietro = finestra->elementiBarra().trova("indietro");
    ASSERT_NE(indietro, nullptr);
    EXPECT_TRUE(indietro->isEnabled());
    EXPECT_EQ(finestra->elementiBarra().trova("titolo")->blocco().testo, "Gamma");

    pulsanteDi(indietro).click();
    giro();
    EXPECT_EQ(finestra->vista().pagina, "home");
    EXPECT_FALSE(finestra->elementiBarra().trova("indietro")->isEnabled());

    // Reopened, the manual has nothing to go back to and keeps its page.
    pulsanteDi(finestra->sezione("man.funz")->elementi().trova("gamma")).click();
    giro();
    finestra->hide();
    finestra->mostra();
    giro();
    EXPECT_EQ(finestra->vista().pagina, "gamma");
    EXPECT_FALSE(finestra->elementiBarra().trova("indietro")->isEnabled());

    // The other tabs have no bar.
    apri("colore");
    EXPECT_TRUE(finestra->elementiBarra().elementi().empty());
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
