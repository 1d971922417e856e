#include "ui/WidgetCursore.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>

#include "Invii.h"

namespace velarco {
namespace {

Blocco luminosita(std::optional<int> cur, int max = 100) {
    Blocco b;
    b.tipo = Blocco::Tipo::cursore;
    b.chiave = "luminosita";
    b.testo = "Luminosità";
    b.cur = cur;
    b.max = max;
    b.valore = cur ? std::to_string(*cur) : "\u2014";
    b.abilitato = cur.has_value();
    b.azione = Azione{Comando::imposta, {}, {0x10}};
    return b;
}

TEST(WidgetCursoreTest, SendsEveryPositionRoundedToTheNearestInteger) {
    Invii invii;
    WidgetCursore cursore(invii.invia());
    cursore.mostra(luminosita(20));
    EXPECT_EQ(cursore.cursore().maximum(), 100 * WidgetCursore::scala);
    EXPECT_EQ(cursore.cursore().value(), 20 * WidgetCursore::scala);
    EXPECT_EQ(cursore.numero().text(), "20");
    EXPECT_TRUE(invii.azioni.empty()) << "showing a value writes nothing";

    for (const int posizione : {4950, 5049, 2049, 8000}) cursore.cursore().setValue(posizione);
    ASSERT_EQ(invii.azioni.size(), 4u);
    const std::vector<std::int64_t> attesi[] = {{0x10, 50}, {0x10, 50}, {0x10, 20}, {0x10, 80}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(invii.azioni[i], (Azione{Comando::imposta, {}, attesi[i]}));
    }
}

TEST(WidgetCursoreTest, AHeldSliderStaysUnderThePointerWhileTheValueTextFollows) {
    Invii invii;
    WidgetCursore cursore(invii.invia());
    cursore.mostra(luminosita(20));
    cursore.cursore().setSliderDown(true);
    cursore.cursore().setValue(6000);
    cursore.mostra(luminosita(40));
    EXPECT_EQ(cursore.cursore().value(), 6000);
    EXPECT_EQ(cursore.numero().text(), "40");
    cursore.cursore().setSliderDown(false);
    cursore.mostra(luminosita(60));
    EXPECT_EQ(cursore.cursore().value(), 6000);
    EXPECT_EQ(invii.azioni.size(), 1u);
}

TEST(WidgetCursoreTest, AnUnknownValueIsADisabledDashAtZeroOfAHundred) {
    Invii invii;
    WidgetCursore cursore(invii.invia());
    cursore.mostra(luminosita(std::nullopt));
    EXPECT_FALSE(cursore.isEnabled());
    EXPECT_EQ(cursore.numero().text(), "\u2014");
    EXPECT_EQ(cursore.cursore().maximum(), 100 * WidgetCursore::scala);
    EXPECT_EQ(cursore.cursore().value(), 0);
    // A maximum of 0 is a range of one.
    cursore.mostra(luminosita(0, 0));
    EXPECT_EQ(cursore.cursore().maximum(), WidgetCursore::scala);
}

}  // namespace
}  // namespace velarco
