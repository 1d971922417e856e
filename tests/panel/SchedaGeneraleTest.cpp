#include "panel/SchedaGenerale.h"

#include <gtest/gtest.h>

#include <string>

#include "ProvaPannello.h"

namespace velarco {
namespace {

using SchedaGeneraleTest = ProvaPannello;

constexpr IdDisplay laptop = 1;

TEST_F(SchedaGeneraleTest, EveryDisplayIsARowThatMakesItMain) {
    collega();
    const VistaPannello v = vista(Scheda::generale);
    ASSERT_EQ(v.sezioni.size(), 1u) << "the profiles card comes with the colour subsystem";
    const Sezione& s = sezione(v, "monitor");
    EXPECT_EQ(s.titolo, "Monitor principale");
    EXPECT_EQ(s.icona, "star");
    EXPECT_EQ(s.nota, "Built-in Retina Display");
    EXPECT_FALSE(s.collassabile);
    ASSERT_EQ(s.contenuto.size(), 2u) << "no caption with two displays";

    const Blocco& principale = s.contenuto[0];
    EXPECT_EQ(principale.tipo, Blocco::Tipo::voceSchermo);
    EXPECT_EQ(principale.testo, "Built-in Retina Display");
    EXPECT_EQ(principale.dettaglio, "1512 × 982 · principale (barra dei menu e Dock)");
    EXPECT_EQ(principale.icona, "largecircle.fill.circle");
    EXPECT_TRUE(principale.attivo);
    // Pressing the main display's row asks again all the same.
    EXPECT_EQ(principale.azione, (Azione{"rendiPrincipale", {}, {laptop}}));

    const Blocco& altro = s.contenuto[1];
    EXPECT_EQ(altro.testo, "ASUS PA27JCV");
    EXPECT_EQ(altro.dettaglio, "2560 × 1440");
    EXPECT_EQ(altro.icona, "circle");
    EXPECT_FALSE(altro.attivo);
    EXPECT_EQ(altro.azione, (Azione{"rendiPrincipale", {}, {static_cast<std::int64_t>(asus)}}));
    EXPECT_NE(altro.chiave, principale.chiave);
}

TEST_F(SchedaGeneraleTest, OneDisplayGetsTheCaption) {
    collega();
    mondo.computer->scollegaDisplay(laptop);
    aggiorna();
    const Sezione s = sezione(vista(Scheda::generale), "monitor");
    EXPECT_EQ(s.nota, "ASUS PA27JCV");
    ASSERT_EQ(s.contenuto.size(), 2u);
    EXPECT_TRUE(s.contenuto[0].attivo);
    EXPECT_EQ(s.contenuto[1].tipo, Blocco::Tipo::testo);
    EXPECT_EQ(s.contenuto[1].testo, "È collegato un solo monitor.");
    EXPECT_EQ(s.contenuto[1].stile, Blocco::Stile::attenuato);
}

TEST_F(SchedaGeneraleTest, WithoutDisplaysNoRowsNoNoteAndTheCaption) {
    mondo.computer->scollegaDisplay(laptop);
    aggiorna();
    const Sezione s = sezione(vista(Scheda::generale), "monitor");
    EXPECT_FALSE(s.nota);
    ASSERT_EQ(s.contenuto.size(), 1u);
    EXPECT_EQ(s.contenuto[0].testo, "È collegato un solo monitor.");
}

TEST_F(SchedaGeneraleTest, TheMainMarkIsTranslated) {
    collega();
    Lingua::impostaScelta(Lingua::english);
    const Sezione s = sezione(vista(Scheda::generale), "monitor");
    EXPECT_EQ(s.titolo, "Main display");
    ASSERT_FALSE(s.contenuto.empty());
    EXPECT_EQ(s.contenuto[0].dettaglio, "1512 × 982 · main (menu bar and Dock)");
}

}  // namespace
}  // namespace velarco
