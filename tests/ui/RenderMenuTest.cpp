/*
 * Feeds lists of menu entries to the renderer and inspects the Qt menu that results. The fixture's
 * tests pass a list to aggiorna(), then read the QMenu or look up a QAction by its entry's key; a
 * second aggiorna() with a changed list shows what is kept, altered or dropped. User input is
 * imitated by triggering actions and moving sliders, and comes back through two callbacks that
 * fill the fixture's vectors. The last test calls the step computation directly, with no menu
 * involved.
 */
#include "ui/RenderMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSlider>
#include <QWidgetAction>

#include "ui/WidgetRigaCursore.h"

namespace velarco {
namespace {

class RenderMenuTest : public ::testing::Test {
  protected:
    // The callbacks do nothing but record, so an empty vector proves that nothing was reported,
    // and the order of the entries is the order of the calls.
    RenderMenuTest()
        : render(menu, {.azione = [this](const Azione& a) { scelte.push_back(a); },
                        .cursore = [this](std::uint8_t c, int v) { mossi.emplace_back(c, v); }}) {}

    // Flattens the menu into one comparable list. A separator reads as "---", and a slider row in
    // widget form reads as an empty string because its action carries no text.
    QStringList testi() const {
        QStringList risultato;
        for (QAction* a : menu.actions()) risultato << (a->isSeparator() ? "---" : a->text());
        return risultato;
    }
    // Null both when the key is unknown and when its action is not a widget action holding a
    // slider row, since dynamic_cast passes a null pointer through. Tests use that to tell the two
    // forms of a slider row apart.
    WidgetRigaCursore* riga(const std::string& chiave) const {
        auto* azione = dynamic_cast<QWidgetAction*>(render.azioneDi(chiave));
        return azione ? dynamic_cast<WidgetRigaCursore*>(azione->defaultWidget()) : nullptr;
    }

    QMenu menu;
    std::vector<Azione> scelte;
    std::vector<std::pair<std::uint8_t, int>> mossi;
    // Declared last so that the menu and both vectors exist before the renderer receives them, and
    // outlive it on destruction.
    RenderMenu render;
};

// Tests pick entries out of this list by position: 0 is the header, 1 "mac", 2 the slider, 3 the
// separator, 4 "esci". A new entry must go at the end or those indexes shift. An empty
// `luminosita` makes a slider whose value is not known yet.
std::vector<VoceMenu> esempio(const std::string& titoloMac, std::optional<int> luminosita) {
    VoceMenu mac = VoceMenu::comando("mac", titoloMac, Azione{Comando::setMode, "mac"});
    mac.rientro = 1;
    mac.spunta = VoceMenu::Spunta::si;
    mac.suggerimento = "Passa al Mac";
    VoceMenu esci = VoceMenu::comando("esci", "Esci", Azione{Comando::esci});
    esci.tasto = "q";
    return {
        VoceMenu::intestazione("schermo", "Schermo"),
        mac,
        VoceMenu::conCursore("lum", RigaCursore{0x10, "Luminosità", luminosita, 0, 100}),
        VoceMenu::separatore("sep"),
        esci,
    };
}

TEST_F(RenderMenuTest, RendersEveryKindWithItsState) {
    render.aggiorna(esempio("Tutto Mac & PC", 40));

    // U+2003 is the em space. One level of `rientro` becomes two of them in front of the text.
    const QString emRientro(2, QChar(0x2003));
    // Qt takes a single & in an action's text as a shortcut marker, so the renderer has to double
    // it for the user to see one.
    EXPECT_EQ(testi(), (QStringList{"Schermo", emRientro + "Tutto Mac && PC", "", "---", "Esci"}));
    QAction* intestazione = render.azioneDi("schermo");
    EXPECT_FALSE(intestazione->isEnabled());
    EXPECT_TRUE(intestazione->font().bold());
    QAction* mac = render.azioneDi("mac");
    EXPECT_TRUE(mac->isCheckable());
    EXPECT_TRUE(mac->isChecked());
    EXPECT_EQ(mac->toolTip(), "Passa al Mac");
    EXPECT_EQ(render.azioneDi("esci")->shortcut(), QKeySequence("Ctrl+Q"));
    ASSERT_NE(riga("lum"), nullptr);
    EXPECT_EQ(riga("lum")->cursore().value(), 40);
    EXPECT_EQ(riga("lum")->testoNumero(), "40");
}

TEST_F(RenderMenuTest, RefreshUpdatesInPlaceAndKeepsTheSliderUnderThePointer) {
    render.aggiorna(esempio("Tutto Mac", 40));
    QAction* mac = render.azioneDi("mac");
    WidgetRigaCursore* luce = riga("lum");
    luce->cursore().setSliderDown(true);  // the user is dragging

    auto cambiato = esempio("Tutto Mac (HDMI-1)", 70);
    // Entry 1 is "mac": its text and its enabled state change together in this refresh, while its
    // key stays the same.
    cambiato[1].abilitata = false;
    render.aggiorna(cambiato);

    // Comparing pointers, not texts, proves that the existing action and slider were updated and
    // not replaced by equal ones.
    EXPECT_EQ(render.azioneDi("mac"), mac);
    EXPECT_EQ(riga("lum"), luce);
    EXPECT_FALSE(mac->isEnabled());
    EXPECT_TRUE(mac->text().endsWith("Tutto Mac (HDMI-1)"));
    // The refresh carried 70, but a slider held down keeps the user's 40. The new value lands with
    // the first refresh after the release, as the end of the test shows.
    EXPECT_EQ(luce->cursore().value(), 40);
    EXPECT_TRUE(mossi.empty());  // a refresh is not a user's move

    luce->cursore().setSliderDown(false);
    render.aggiorna(cambiato);
    EXPECT_EQ(luce->cursore().value(), 70);
    EXPECT_TRUE(mossi.empty());
}

TEST_F(RenderMenuTest, AddsRemovesAndReordersByKey) {
    render.aggiorna(esempio("Tutto Mac", 40));
    QAction* esci = render.azioneDi("esci");

    const auto prima = esempio("Tutto Mac", 40);
    // "esci" moves from last to first and must still be the same action; the keys absent from the
    // new list lose theirs. The new entry sits between two old ones, so appending alone would give
    // the wrong order.
    render.aggiorna({prima[4], VoceMenu::soloTesto("nuova", "Nuova"), prima[0]});

    EXPECT_EQ(testi(), (QStringList{"Esci", "Nuova", "Schermo"}));
    EXPECT_EQ(render.azioneDi("esci"), esci);
    EXPECT_EQ(render.azioneDi("mac"), nullptr);
    EXPECT_EQ(render.azioneDi("lum"), nullptr);
    EXPECT_EQ(menu.actions().size(), 3);
}

TEST_F(RenderMenuTest, ChoosingAnItemSendsItsCurrentAction) {
    render.aggiorna(esempio("Tutto Mac", 40));
    auto cambiato = esempio("Tutto Mac", 40);
    // Only the action changes, under the same key. The choice must therefore send what the latest
    // refresh brought, "pbp", and not the "mac" of the first one.
    cambiato[1].azione = Azione{Comando::setMode, "pbp"};
    render.aggiorna(cambiato);

    render.azioneDi("mac")->trigger();
    render.azioneDi("schermo")->trigger();  // a header does nothing
    EXPECT_EQ(scelte, (std::vector<Azione>{{Comando::setMode, "pbp"}}));
}

TEST_F(RenderMenuTest, MovingASliderReportsEachValueAndShowsIt) {
    // With no value the row shows an ellipsis instead of a number, so the user does not take the
    // slider's position for a reading.
    render.aggiorna(esempio("Tutto Mac", std::nullopt));
    WidgetRigaCursore* luce = riga("lum");
    EXPECT_EQ(luce->testoNumero(), "…");

    // The slider is not held down here, and still each change is reported on its own: two moves
    // give two entries, with no merging into the last.
    luce->cursore().setValue(55);
    luce->cursore().setValue(56);
    EXPECT_EQ(mossi, (std::vector<std::pair<std::uint8_t, int>>{{0x10, 55}, {0x10, 56}}));
    EXPECT_EQ(luce->testoNumero(), "56");
}

TEST_F(RenderMenuTest, SubmenusRenderAndChangeShape) {
    VoceMenu modo = VoceMenu::comando("modo", "Standard", Azione{Comando::scegli, "", {0xE3, 255}});
    VoceMenu modi = VoceMenu::sottomenuDi("modi", "Modalità ProArt", {modo});
    render.aggiorna({modi});
    QMenu* sottomenu = render.azioneDi("modi")->menu();
    ASSERT_NE(sottomenu, nullptr);
    ASSERT_EQ(sottomenu->actions().size(), 1);
    // An item inside a submenu reports through the same callback as one at the top level.
    sottomenu->actions()[0]->trigger();
    EXPECT_EQ(scelte, (std::vector<Azione>{{Comando::scegli, "", {0xE3, 255}}}));

    // Refreshing the submenu keeps its items.
    QAction* standard = sottomenu->actions()[0];
    modi.sottomenu[0].spunta = VoceMenu::Spunta::si;
    render.aggiorna({modi});
    // The submenu has a renderer of its own, so "modo" is looked up there and not in the outer
    // one.
    EXPECT_EQ(render.sottomenuDi("modi")->azioneDi("modo"), standard);
    EXPECT_TRUE(standard->isChecked());

    // The same key without a submenu is a plain item now.
    render.aggiorna({VoceMenu::soloTesto("modi", "Modalità ProArt")});
    EXPECT_EQ(render.azioneDi("modi")->menu(), nullptr);
    EXPECT_EQ(render.sottomenuDi("modi"), nullptr);
}

TEST_F(RenderMenuTest, MixedCheckShowsADashInsteadOfACheckMark) {
    VoceMenu mista = VoceMenu::comando("m", "Alcune", Azione{Comando::toggleAuto});
    mista.spunta = VoceMenu::Spunta::mista;
    render.aggiorna({mista});
    // A mixed state counts as unchecked for Qt; the icon is what sets it apart from a plain
    // unchecked item.
    EXPECT_FALSE(render.azioneDi("m")->isChecked());
    EXPECT_FALSE(render.azioneDi("m")->icon().isNull());
}

// Where the desktop draws the menu a slider row is a submenu of value steps.
TEST_F(RenderMenuTest, StepFormMakesEachSliderASubmenuOfSteps) {
    // The form is set before the first refresh, so the rows are built as submenus from the start.
    render.impostaForma(RenderMenu::Forma::passi);
    // 47 lies between two steps, which lets the test tell the exact value in the title from the
    // rounded one that gets the check mark.
    auto voci = esempio("Tutto Mac", 47);
    voci.push_back(VoceMenu::sottomenuDi(
        "avanzate", "Avanzate",
        {VoceMenu::conCursore("rosso", RigaCursore{0x16, "Rosso", 255, 0, 255})}));
    voci.back().sottomenu[0].abilitata = false;
    render.aggiorna(voci);

    QAction* luce = render.azioneDi("lum");
    EXPECT_EQ(dynamic_cast<QWidgetAction*>(luce), nullptr);
    EXPECT_EQ(luce->text(), "Luminosità: 47");
    ASSERT_NE(luce->menu(), nullptr);
    QStringList passi;
    QStringList spuntati;
    for (QAction* passo : luce->menu()->actions()) {
        passi << passo->text();
        if (passo->isChecked()) spuntati << passo->text();
    }
    EXPECT_EQ(passi,
              (QStringList{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    EXPECT_EQ(spuntati, QStringList{"50"});  // the nearest to 47

    // Step 3 of 0, 10, 20, 30 is 30, reported with the row's code exactly as a slider move would
    // be.
    luce->menu()->actions()[3]->trigger();
    EXPECT_EQ(mossi, (std::vector<std::pair<std::uint8_t, int>>{{0x10, 30}}));

    // In a submenu too, on the row's own range, disabled with the row.
    QAction* rosso = render.sottomenuDi("avanzate")->azioneDi("rosso");
    ASSERT_NE(rosso->menu(), nullptr);
    const QList<QAction*> passiRosso = rosso->menu()->actions();
    ASSERT_EQ(passiRosso.size(), 11);
    // Halfway through 0 to 255 is 127.5, rounded to 128. On this range the value and the
    // percentage differ, so the label gives both.
    EXPECT_EQ(passiRosso[5]->text(), "128 (50 %)");
    EXPECT_TRUE(passiRosso[10]->isChecked());
    EXPECT_FALSE(passiRosso[0]->isEnabled());

    // A refresh follows the value; back in widget form the slider returns.
    voci[2].riga.valore = 12;
    render.aggiorna(voci);
    EXPECT_EQ(render.azioneDi("lum"), luce);
    EXPECT_EQ(luce->text(), "Luminosità: 12");
    EXPECT_TRUE(luce->menu()->actions()[1]->isChecked());
    render.impostaForma(RenderMenu::Forma::widget);
    render.aggiorna(voci);
    ASSERT_NE(riga("lum"), nullptr);
    EXPECT_EQ(riga("lum")->cursore().value(), 12);
}

// Both functions work from the row alone. A wide range gets eleven steps; 0 to 3 has only four
// whole values, so it gets four instead of repeats. A value outside the range takes the nearest
// step, as 4 does on 0 to 0, and an unknown value has no current step.
TEST(RenderMenuPassiTest, StepsCoverTheRangeWithoutRepeats) {
    struct Caso {
        RigaCursore riga;
        std::vector<int> passi;
        std::optional<int> attuale;
    };
    const Caso casi[] = {
        {{0x10, "x", 100, 0, 100}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 100},
        {{0x10, "x", 1, 0, 3}, {0, 1, 2, 3}, 1},
        {{0x10, "x", std::nullopt, 0, 100},
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
         std::nullopt},
        {{0x10, "x", 4, 0, 0}, {0}, 0},
        {{0x10, "x", 54, 50, 60}, {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}, 54},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(RenderMenu::passi(caso.riga), caso.passi) << caso.riga.massimo;
        EXPECT_EQ(RenderMenu::passoAttuale(caso.riga), caso.attuale) << caso.riga.massimo;
    }
}

}  // namespace
}  // namespace velarco
