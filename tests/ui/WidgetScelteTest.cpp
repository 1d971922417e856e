/*
 * Drives a grid of option buttons from descriptions and checks where the buttons land, what a
 * click sends and how a disabled grid is drawn. modi() builds a description, mostra() hands it to
 * the widget, and clicks are recorded in an Invii object whose sender the widget received at
 * construction. The last test reads pixels of the grabbed widget instead.
 */
#include "ui/WidgetScelte.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QImage>
#include <utility>

#include "Invii.h"
#include "ui/TemaQt.h"

namespace velarco {
namespace {

// Option i carries i * 256 + 255, so the values run 255, 511, 767; the default -1 equals none of
// them and leaves no option selected.
Blocco modi(int quante, bool abilitato, long long selezionata = -1) {
    Blocco b;
    b.tipo = Blocco::Tipo::scelte;
    b.chiave = "modo";
    for (int i = 0; i < quante; ++i) {
        const long long valore = i * 256 + 255;
        b.opzioni.push_back({"Modo " + std::to_string(i), valore, valore == selezionata});
    }
    b.abilitato = abilitato;
    // The action starts with 0xDC alone; a click is expected to send it with the pressed option's
    // value added at the end.
    b.azione = Azione{Comando::imposta, {}, {0xDC}};
    return b;
}

TEST(WidgetScelteTest, FillsRowByRowAndAPressSendsItsValueOnce) {
    Invii invii;
    WidgetScelte scelte(invii.invia());
    scelte.mostra(modi(5, true, 511));
    scelte.resize(400, 100);
    ASSERT_EQ(scelte.pulsanti().size(), 5u);
    auto& griglia = static_cast<QGridLayout&>(*scelte.layout());
    EXPECT_EQ(griglia.rowCount(), 2);
    int riga = 0, colonna = 0, r = 0, c = 0;
    griglia.getItemPosition(griglia.indexOf(scelte.pulsanti()[4]), &riga, &colonna, &r, &c);
    // Index 4 at row 1, column 1 fits rows of three: 1 * 3 + 1.
    EXPECT_EQ(riga, 1);
    EXPECT_EQ(colonna, 1);
    EXPECT_GT(scelte.pulsanti()[1]->font().weight(), QFont::Normal) << "the selected one";
    EXPECT_EQ(scelte.pulsanti()[0]->font().weight(), QFont::Normal);

    scelte.pulsanti()[2]->click();
    ASSERT_EQ(invii.azioni.size(), 1u);
    EXPECT_EQ(invii.azioni[0], (Azione{Comando::imposta, {}, {0xDC, 2 * 256 + 255}}));

    // The same buttons, with the new selection the next description gives.
    const QAbstractButton* primo = scelte.pulsanti()[0];
    scelte.mostra(modi(5, true, 2 * 256 + 255));
    EXPECT_EQ(scelte.pulsanti()[0], primo);
}

TEST(WidgetScelteTest, ADisabledGridSendsNothing) {
    Invii invii;
    WidgetScelte scelte(invii.invia());
    scelte.mostra(modi(3, false));
    for (QAbstractButton* pulsante : scelte.pulsanti()) pulsante->click();
    EXPECT_TRUE(invii.azioni.empty());
}

// A disabled grid is drawn at 45 % opacity over what lies beneath it.
TEST(WidgetScelteTest, ADisabledGridIsDrawnAtFortyFivePercent) {
    Invii invii;
    // The fill of an option that is not selected, and the background beside it.
    const auto colori = [&invii](bool abilitato) {
        WidgetScelte scelte(invii.invia());
        scelte.mostra(modi(3, abilitato));
        scelte.resize(400, 100);
        // The widget is never shown, so the layout is run by hand before the geometry is read.
        scelte.layout()->activate();
        const QImage immagine = scelte.grab().toImage();
        const QRect pulsante = scelte.pulsanti()[0]->geometry();
        return std::pair{immagine.pixelColor(pulsante.left() + 4, pulsante.center().y()),
                         immagine.pixelColor(pulsante.right() + 4, pulsante.center().y())};
    };
    const auto [piena, fondo] = colori(true);
    ASSERT_EQ(piena, TemaQt::colore(Tema::chip));
    const auto [spenta, fondoSpenta] = colori(false);
    EXPECT_EQ(fondoSpenta, fondo);
    // With 100 beneath and a full colour of 200, this gives 100 + 0.45 * 100 = 145; the tolerance
    // of 2 leaves room for rounding.
    const auto canale = [](int di, int da) { return di + 0.45 * (da - di); };
    EXPECT_NEAR(spenta.red(), canale(fondo.red(), piena.red()), 2);
    EXPECT_NEAR(spenta.green(), canale(fondo.green(), piena.green()), 2);
    EXPECT_NEAR(spenta.blue(), canale(fondo.blue(), piena.blue()), 2);
}

}  // namespace
}  // namespace velarco
