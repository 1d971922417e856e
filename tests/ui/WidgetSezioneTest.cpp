/*
 * Checks a section card: its header, its note and the fading of its content. A click on the header
 * only sends a request, and the card changes when mostra() receives a description with the new
 * state, so the tests play the part of the owner that answers the request. colore() builds such a
 * description and finisciDissolvenza() carries a running fade to its end.
 */
#include "ui/WidgetSezione.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPropertyAnimation>

#include "Invii.h"
#include "ui/ElencoElementi.h"

namespace velarco {
namespace {

Sezione colore(bool collassabile, bool aperta) {
    Sezione s;
    s.chiave = "colore";
    s.titolo = "Colore";
    s.icona = "drop";
    s.collassabile = collassabile;
    s.aperta = aperta;
    // One label is enough content to fade, and its mixed-case text lets the caption test see the
    // change to capitals.
    Blocco etichetta;
    etichetta.tipo = Blocco::Tipo::etichetta;
    etichetta.chiave = "gamma";
    etichetta.testo = "Gamma";
    s.contenuto.push_back(etichetta);
    return s;
}

// Checks that a fade towards `opacita` runs on the content, with the content shown meanwhile,
// and takes it to its end.
void finisciDissolvenza(WidgetSezione& sezione, qreal opacita) {
    QGraphicsEffect* effetto = sezione.contenuto().graphicsEffect();
    // A failed ASSERT returns from this helper only; the calling test goes on after it.
    ASSERT_NE(effetto, nullptr);
    auto* dissolvenza = effetto->findChild<QPropertyAnimation*>();
    ASSERT_NE(dissolvenza, nullptr);
    EXPECT_EQ(dissolvenza->endValue().toReal(), opacita);
    EXPECT_TRUE(sezione.contenuto().isVisibleTo(&sezione));
    // Describes the same state again in mid-fade, as a periodic refresh would; the content must
    // stay visible.
    sezione.mostra(sezione.sezione());
    EXPECT_TRUE(sezione.contenuto().isVisibleTo(&sezione));
    // Jumping to the total duration ends the animation at once, without an event loop or real
    // waiting.
    dissolvenza->setCurrentTime(dissolvenza->totalDuration());
    EXPECT_EQ(sezione.contenuto().graphicsEffect(), nullptr);
    // A fade to 0 ends with the content hidden, a fade to 1 with it shown; the effect is gone in
    // both cases.
    EXPECT_EQ(sezione.contenuto().isVisibleTo(&sezione), opacita > 0);
}

TEST(WidgetSezioneTest, AFoldableHeaderAsksForTheOtherStateAndTheDescriptionDecides) {
    Invii invii;
    WidgetSezione sezione(invii.invia());
    sezione.mostra(colore(true, true));
    EXPECT_EQ(sezione.titolo().text(), "Colore");
    // The card is never put on screen, so isVisible() would be false throughout; isVisibleTo()
    // asks whether it would show if the card did.
    EXPECT_FALSE(sezione.nota().isVisibleTo(&sezione));
    EXPECT_TRUE(sezione.contenuto().isVisibleTo(&sezione));

    sezione.testata().click();
    ASSERT_EQ(invii.azioni.size(), 1u);
    // The number is the state asked for, not the present one: 0 from an open card, 1 from a folded
    // one.
    EXPECT_EQ(invii.azioni[0], (Azione{Comando::sezione, "colore", {0}}));
    EXPECT_TRUE(sezione.contenuto().isVisibleTo(&sezione)) << "until described folded";

    // Folded content fades out, a refresh meanwhile leaving the fade alone, then goes.
    sezione.mostra(colore(true, false));
    finisciDissolvenza(sezione, 0.0);
    sezione.testata().click();
    EXPECT_EQ(invii.azioni.back(), (Azione{Comando::sezione, "colore", {1}}));
    sezione.mostra(colore(true, true));
    finisciDissolvenza(sezione, 1.0);
}

TEST(WidgetSezioneTest, AFixedCardShowsItsContentWhateverIsStoredAndIsNoButton) {
    Invii invii;
    WidgetSezione sezione(invii.invia());
    // Stored as folded but not foldable: the second property wins and the content stays in view.
    sezione.mostra(colore(false, false));
    EXPECT_TRUE(sezione.contenuto().isVisibleTo(&sezione));
    sezione.testata().click();
    EXPECT_TRUE(invii.azioni.empty());
}

TEST(WidgetSezioneTest, ShowsTheNoteAndUpperCasesItsCaptions) {
    Invii invii;
    WidgetSezione sezione(invii.invia());
    Sezione s = colore(false, true);
    s.nota = "PA27JCV";
    sezione.mostra(s);
    EXPECT_TRUE(sezione.nota().isVisibleTo(&sezione));
    EXPECT_EQ(sezione.nota().text(), "PA27JCV");
    const auto* didascalia = sezione.elementi().trova("gamma")->findChild<QLabel*>();
    ASSERT_NE(didascalia, nullptr);
    EXPECT_EQ(didascalia->text(), "GAMMA");
}

}  // namespace
}  // namespace velarco
