#include "ui/WidgetScelte.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGridLayout>

#include "Invii.h"

namespace velarco {
namespace {

Blocco modi(int quante, bool abilitato, long long selezionata = -1) {
    Blocco b;
    b.tipo = Blocco::Tipo::scelte;
    b.chiave = "modo";
    for (int i = 0; i < quante; ++i) {
        const long long valore = i * 256 + 255;
        b.opzioni.push_back({"Modo " + std::to_string(i), valore, valore == selezionata});
    }
    b.abilitato = abilitato;
    b.azione = Azione{"imposta", {}, {0xDC}};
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
    EXPECT_EQ(riga, 1);
    EXPECT_EQ(colonna, 1);
    EXPECT_GT(scelte.pulsanti()[1]->font().weight(), QFont::Normal) << "the selected one";
    EXPECT_EQ(scelte.pulsanti()[0]->font().weight(), QFont::Normal);

    scelte.pulsanti()[2]->click();
    ASSERT_EQ(invii.azioni.size(), 1u);
    EXPECT_EQ(invii.azioni[0], (Azione{"imposta", {}, {0xDC, 2 * 256 + 255}}));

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

}  // namespace
}  // namespace velarco
