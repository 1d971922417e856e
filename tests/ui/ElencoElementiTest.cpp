/*
 * Tests how a list of described blocks becomes widgets in a layout. Each test fills Blocco values,
 * passes them to mostra() and then inspects the elements found by key or position. Clicks on the
 * real buttons go out through the sender given at construction, and invii collects the actions so
 * that a test can compare them. Calling mostra() again on the same list shows which widgets are
 * kept and which are replaced.
 */
#include "ui/ElencoElementi.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

#include "Invii.h"
#include "ui/TemaQt.h"
#include "ui/WidgetCursore.h"

namespace velarco {
namespace {

Blocco di(Blocco::Tipo tipo, std::string chiave, std::string testo = {}) {
    Blocco b;
    b.tipo = tipo;
    b.chiave = std::move(chiave);
    b.testo = std::move(testo);
    return b;
}

class ElencoElementiTest : public ::testing::Test {
  protected:
    Invii invii;
    QWidget contenitore;
    QVBoxLayout* colonna = new QVBoxLayout(&contenitore);
    // Declared last because it is built from the members above, which C++ initialises in order of
    // declaration.
    ElencoElementi elenco{*colonna, invii.invia()};
};

TEST_F(ElencoElementiTest, TheSameKeysAndKindsAreUpdatedInPlace) {
    std::vector<Blocco> blocchi = {di(Blocco::Tipo::cursore, "luminosita", "Luminosità"),
                                   di(Blocco::Tipo::testo, "nota", "prima")};
    elenco.mostra(blocchi);
    // A QPointer turns null when its object is deleted, so it can tell later whether the widget
    // was kept or replaced.
    QPointer<Elemento> cursore = elenco.elementi()[0];
    blocchi[0].cur = 30;
    blocchi[1].testo = "dopo";
    elenco.mostra(blocchi);
    EXPECT_EQ(elenco.elementi()[0], cursore.data());
    EXPECT_EQ(static_cast<WidgetCursore*>(cursore.data())->cursore().value(),
              30 * WidgetCursore::scala);
    EXPECT_EQ(elenco.trova("nota")->findChildren<QLabel*>().back()->text(), "dopo");

    // Another kind under the same key is another element.
    blocchi[1] = di(Blocco::Tipo::rigaInfo, "nota", "Firmware");
    elenco.mostra(blocchi);
    // Discarded elements are freed through a deferred delete, which waits for the event loop;
    // sending those events by hand lets the pointer below go null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The slider goes too, though its own key and kind are unchanged: the other block's new kind
    // replaces both.
    EXPECT_TRUE(cursore.isNull());
    ASSERT_EQ(elenco.elementi().size(), 2u);
    EXPECT_EQ(elenco.elementi()[1]->blocco().tipo, Blocco::Tipo::rigaInfo);
}

TEST_F(ElencoElementiTest, AButtonThatIsOnlyItsSymbolIsATargetThePointerCanFind) {
    Blocco togli = di(Blocco::Tipo::pulsante, "togli", "");
    togli.icona = "minus.circle";
    togli.azione = Azione{Comando::presetAppTogli, "com.example"};
    elenco.mostra({togli});
    const QSize misura = elenco.trova("togli")->findChild<QAbstractButton*>()->sizeHint();
    EXPECT_GE(misura.width(), 24);
    EXPECT_GE(misura.height(), 24);
}

TEST_F(ElencoElementiTest, ARowHoldsItsChildrenAndTheirActions) {
    Blocco pulsante = di(Blocco::Tipo::pulsante, "rileva", "Rileva collegamenti");
    pulsante.spazio = true;
    pulsante.azione = Azione{Comando::rilevaCollegamenti};
    Blocco riga = di(Blocco::Tipo::riga, "mac");
    // The button is copied into the row here, so its action has to be set before.
    riga.figli = {di(Blocco::Tipo::testo, "etichetta", "Il Mac è su"), pulsante};
    elenco.mostra({riga});
    Elemento* trovato = elenco.trova("rileva");
    ASSERT_NE(trovato, nullptr);
    trovato->findChild<QAbstractButton*>()->click();
    ASSERT_EQ(invii.azioni.size(), 1u);
    EXPECT_EQ(invii.azioni[0], Azione{Comando::rilevaCollegamenti});
}

// A rule row of the per-app tab: on a card, the app's icon (its initial on a tile where the
// bundle shows none), and a remove button that is only its symbol.
TEST_F(ElencoElementiTest, ARuleRowHoldsTheAppIconAndAPlainRemoveButtonOnACard) {
    Blocco icona = di(Blocco::Tipo::iconaApp, "icona", "Safari");
    icona.valore = "/Applications/Safari.app";
    Blocco togli = di(Blocco::Tipo::pulsante, "togli");
    togli.icona = "minus.circle";
    togli.suggerimento = "Togli questa app";
    togli.azione = Azione{Comando::presetAppTogli, "com.apple.Safari"};
    Blocco riga = di(Blocco::Tipo::riga, "regola.0");
    riga.fondo = true;
    riga.figli = {icona, di(Blocco::Tipo::testo, "nome", "Safari"), togli};
    elenco.mostra({riga});
    // Lays the row out before its size is measured and its pixels are grabbed.
    contenitore.adjustSize();

    const QMargins margini = elenco.trova("regola.0")->layout()->contentsMargins();
    EXPECT_EQ(margini.left(), 8);
    EXPECT_EQ(margini.right(), 8);

    Elemento* disegnata = elenco.trova("icona");
    ASSERT_NE(disegnata, nullptr);
    EXPECT_EQ(disegnata->size(), QSize(26, 26));
    const QImage immagine = disegnata->grab().toImage();
    // A point at an eighth of the width and half the height, 3 and 13 in a 26-pixel image, lies on
    // the tile to the left of the initial. Fractions keep it there when the screen's scale
    // enlarges the grab.
    EXPECT_EQ(immagine.pixelColor(immagine.width() / 8, immagine.height() / 2).rgb(),
              TemaQt::colore(Tema::control).rgb())
        << "the tile stands in for an icon the bundle does not have";

    Elemento* pulsante = elenco.trova("togli");
    ASSERT_NE(pulsante, nullptr);
    EXPECT_EQ(pulsante->toolTip(), "Togli questa app");
    QAbstractButton* premuto = pulsante->findChild<QAbstractButton*>();
    EXPECT_EQ(premuto->sizeHint().width(), premuto->sizeHint().height()) << "only its symbol";
    premuto->click();
    ASSERT_EQ(invii.azioni.size(), 1u);
    EXPECT_EQ(invii.azioni[0], (Azione{Comando::presetAppTogli, "com.apple.Safari"}));
}

}  // namespace
}  // namespace velarco
