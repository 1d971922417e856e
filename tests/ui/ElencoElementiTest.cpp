#include "ui/ElencoElementi.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

#include "Invii.h"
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
    ElencoElementi elenco{*colonna, invii.invia()};
};

TEST_F(ElencoElementiTest, TheSameKeysAndKindsAreUpdatedInPlace) {
    std::vector<Blocco> blocchi = {di(Blocco::Tipo::cursore, "luminosita", "Luminosità"),
                                   di(Blocco::Tipo::testo, "nota", "prima")};
    elenco.mostra(blocchi);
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cursore.isNull());
    ASSERT_EQ(elenco.elementi().size(), 2u);
    EXPECT_EQ(elenco.elementi()[1]->blocco().tipo, Blocco::Tipo::rigaInfo);
}

TEST_F(ElencoElementiTest, ARowHoldsItsChildrenAndTheirActions) {
    Blocco pulsante = di(Blocco::Tipo::pulsante, "rileva", "Rileva collegamenti");
    pulsante.spazio = true;
    pulsante.azione = Azione{"rilevaCollegamenti"};
    Blocco riga = di(Blocco::Tipo::riga, "mac");
    riga.figli = {di(Blocco::Tipo::testo, "etichetta", "Il Mac è su"), pulsante};
    elenco.mostra({riga});
    Elemento* trovato = elenco.trova("rileva");
    ASSERT_NE(trovato, nullptr);
    trovato->findChild<QAbstractButton*>()->click();
    ASSERT_EQ(invii.azioni.size(), 1u);
    EXPECT_EQ(invii.azioni[0], Azione{"rilevaCollegamenti"});
}

}  // namespace
}  // namespace velarco
