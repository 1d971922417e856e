/*
 * Checks how the full menu is cut down to a shorter one for the tray, and that the result works as
 * a real menu. The first test calls the selection alone and compares keys in order; the second
 * renders it and follows a slider move and a chosen item back to the callbacks.
 */
#include "ui/RiquadroVassoio.h"

#include <gtest/gtest.h>

#include <QSlider>
#include <QWidgetAction>

#include "ui/WidgetRigaCursore.h"

namespace velarco {
namespace {

// "esci" must stay last, because a test takes it with back(). The two sliders have a text row
// between them, to show that they are still gathered under one title.
std::vector<VoceMenu> menuCompleto() {
    VoceMenu pannello =
        VoceMenu::comando("pannello", "Apri pannello…", Azione{Comando::showPannello});
    pannello.tasto = "p";
    VoceMenu esci = VoceMenu::comando("esci", "Esci", Azione{Comando::esci});
    esci.tasto = "q";
    return {
        VoceMenu::soloTesto("stato", "ASUS ProArt"),
        pannello,
        VoceMenu::soloTesto("avviso", "Sensore non leggibile"),
        VoceMenu::separatore("sep.stato"),
        VoceMenu::intestazione("schermo", "Schermo"),
        VoceMenu::comando("schermo.mac", "Tutto Mac", Azione{Comando::setMode, "mac"}),
        VoceMenu::separatore("sep.schermo"),
        VoceMenu::intestazione("immagine", "Immagine"),
        VoceMenu::sottomenuDi(
            "modo", "Modalità",
            {VoceMenu::comando("m", "Standard", {Comando::scegli, {}, {0xE3, 255}})}),
        VoceMenu::conCursore("lum", RigaCursore{0x10, "Luminosità", 40, 0, 100}),
        VoceMenu::soloTesto("nota", "una riga più in basso"),
        VoceMenu::conCursore("vol", RigaCursore{0x62, "Volume", 5, 0, 100}),
        VoceMenu::separatore("sep.immagine"),
        esci,
    };
}

std::vector<std::string> chiavi(const std::vector<VoceMenu>& voci) {
    std::vector<std::string> risultato;
    for (const VoceMenu& voce : voci) risultato.push_back(voce.chiave);
    return risultato;
}

TEST(RiquadroVassoioTest, HoldsTheStatusTheSlidersUnderTheirTitleAndTheKeyItems) {
    // The order is the selection's own: "pannello" comes second in the full menu but ends up
    // beside "esci", as the two entries with a `tasto`. The source's separators are dropped and
    // numbered ones are put between the groups. "nota" is left out, while "avviso", up with the
    // status, stays.
    EXPECT_EQ(chiavi(RiquadroVassoio::voci(menuCompleto())),
              (std::vector<std::string>{"stato", "avviso", "sep.riquadro.1", "immagine", "lum",
                                        "vol", "sep.riquadro.2", "pannello", "esci"}));

    // Without a monitor: no sliders, no empty group.
    const std::vector<VoceMenu> senza = {VoceMenu::soloTesto("stato", "Nessun monitor"),
                                         VoceMenu::separatore("s"), menuCompleto().back()};
    // The missing slider group uses up no separator: the next one is still number 1.
    EXPECT_EQ(chiavi(RiquadroVassoio::voci(senza)),
              (std::vector<std::string>{"stato", "sep.riquadro.1", "esci"}));
}

TEST(RiquadroVassoioTest, RendersRealSlidersThatSetTheirControl) {
    // Both vectors are captured by reference, so they are declared before `riquadro` and outlive
    // it.
    std::vector<std::pair<std::uint8_t, int>> mossi;
    std::vector<Azione> scelte;
    RiquadroVassoio riquadro({.azione = [&](const Azione& a) { scelte.push_back(a); },
                              .cursore = [&](std::uint8_t c, int v) { mossi.emplace_back(c, v); }});
    riquadro.aggiorna(menuCompleto());

    auto* azione = dynamic_cast<QWidgetAction*>(riquadro.render().azioneDi("lum"));
    ASSERT_NE(azione, nullptr);
    auto* riga = dynamic_cast<WidgetRigaCursore*>(azione->defaultWidget());
    ASSERT_NE(riga, nullptr);
    EXPECT_EQ(riga->cursore().value(), 40);
    riga->cursore().setValue(41);
    EXPECT_EQ(mossi, (std::vector<std::pair<std::uint8_t, int>>{{0x10, 41}}));

    riquadro.render().azioneDi("esci")->trigger();
    EXPECT_EQ(scelte, std::vector<Azione>{Azione{Comando::esci}});
    // Nine is the length of the key list in the first test, with its title and two separators
    // included.
    EXPECT_EQ(riquadro.menu().actions().size(), 9);
}

}  // namespace
}  // namespace velarco
