/*
 * Checks the window-layout tab: the grid of layouts, the miniature of the chosen layout's zones,
 * and the notices shown when windows cannot be moved. A test prepares what it needs, such as the
 * stored layout, the language, the permission or the platform's services, then calls descrivi and
 * reads the result by section key and element path. A description does not follow later changes,
 * so a test that changes something describes the tab again.
 */
#include "panel/SchedaFinestre.h"

#include "../DisplayFissi.h"
#include "../ServiziDesktopAssenti.h"
#include "ProvaScheda.h"
#include "finestre/Finestre.h"

namespace velarco {
namespace {

class SchedaFinestreTest : public ProvaScheda {
  protected:
    // These tests need no monitor, so the model is refreshed without a call to collega.
    SchedaFinestreTest() : ProvaScheda(Scheda::finestre) { aggiorna(); }

    // Writes the id straight to the settings without looking it up, which lets a test store one
    // the catalogue lacks.
    void scegli(const std::string& id) {
        mondo.impostazioni().imposta(std::string(SchedaFinestre::chiaveLayout), id);
    }
};

TEST_F(SchedaFinestreTest, AFreshInstallationShowsTheTwoColumnsAndTheirZones) {
    const SezioniProva d = descrivi();
    ASSERT_EQ(d.chiavi(), std::vector<std::string>{"multiframe"});
    EXPECT_EQ(d.sezione("multiframe")->titolo, "MultiFrame");
    EXPECT_EQ(d.sezione("multiframe")->icona, "rectangle.3.group");
    EXPECT_EQ(d.contenuto("multiframe"),
              (std::vector<std::string>{"spiegazione", "disposizione", "layout", "zone",
                                        "anteprima"}));

    const std::optional<Blocco> layout = d.blocco("multiframe", {"layout"});
    EXPECT_EQ(layout->colonne, 3);
    EXPECT_TRUE(layout->abilitato);
    EXPECT_EQ(layout->azione, Azione{Comando::layout});
    const std::vector<Finestre::Layout>& catalogo = Finestre::layouts();
    ASSERT_EQ(layout->opzioni.size(), catalogo.size());
    // An option's value is its index in the catalogue, while the setting and the miniature's
    // action use the layout's id. With nothing stored, "2c" at index 0 is the selected one.
    for (std::size_t i = 0; i < catalogo.size(); ++i) {
        EXPECT_EQ(layout->opzioni[i].valore, static_cast<long long>(i));
        EXPECT_EQ(layout->opzioni[i].selezionata, catalogo[i].id == "2c") << catalogo[i].id;
    }
    EXPECT_EQ(layout->opzioni[0].testo, "Due colonne");

    const std::optional<Blocco> anteprima = d.blocco("multiframe", {"anteprima"});
    EXPECT_EQ(anteprima->tipo, Blocco::Tipo::anteprimaZone);
    EXPECT_EQ(anteprima->azione, (Azione{Comando::zona, "2c"}));
    const std::vector<Finestre::Zona>& zone = catalogo[0].zone;
    // The numbers are x, y, width and height as fractions of the whole area: the right column
    // starts at 0.5, is 0.5 wide and takes the full height.
    EXPECT_EQ(anteprima->zone,
              (std::vector<Blocco::Zona>{{zone[0].id, "Sinistra", 0, 0, 0.5, 1},
                                         {zone[1].id, "Destra", 0.5, 0, 0.5, 1}}));
}

TEST_F(SchedaFinestreTest, TheStoredLayoutIsSelectedAndDrawnWithItsZonesTranslated) {
    Lingua::impostaScelta(Lingua::english);
    scegli("4q");
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.blocco("multiframe", {"zone"})->testo, "Zones");
    const std::optional<Blocco> anteprima = d.blocco("multiframe", {"anteprima"});
    EXPECT_EQ(anteprima->azione, (Azione{Comando::zona, "4q"}));
    // Asserted because index 3 is read next; that zone starts at (0.5, 0.5), the lower right
    // quarter.
    ASSERT_EQ(anteprima->zone.size(), 4u);
    EXPECT_EQ(anteprima->zone[3].nome, "Bottom right");
    EXPECT_EQ(anteprima->zone[3].x, 0.5);
    EXPECT_EQ(anteprima->zone[3].y, 0.5);
}

TEST_F(SchedaFinestreTest, PressingALayoutStoresItAndDrawsItsZones) {
    // premi appends 2 to the action's numbers; the layout at that index is then stored by its id,
    // "13", not by its index.
    premi(descrivi().blocco("multiframe", {"layout"}), 2);
    const SezioniProva d = descrivi();
    EXPECT_EQ(mondo.impostazioni().testo(std::string(SchedaFinestre::chiaveLayout)), "13");
    EXPECT_EQ(std::get<2>(opzioni(d.blocco("multiframe", {"layout"}))[2]), true);
    EXPECT_EQ(d.blocco("multiframe", {"anteprima"})->azione, (Azione{Comando::zona, "13"}));
    EXPECT_EQ(d.blocco("multiframe", {"anteprima"})->zone[1].nome, "Due terzi destri");
}

// An unknown id does not fall back to "2c": the grid stays with nothing selected, and the zones'
// title goes away together with the miniature.
TEST_F(SchedaFinestreTest, AnUnknownStoredLayoutSelectsNothingAndDrawsNoMiniature) {
    scegli("5x");
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.contenuto("multiframe"),
              (std::vector<std::string>{"spiegazione", "disposizione", "layout"}));
    const std::optional<Blocco> layout = d.blocco("multiframe", {"layout"});
    for (const Blocco::Opzione& o : layout->opzioni) {
        EXPECT_FALSE(o.selezionata) << o.testo;
    }
}

TEST_F(SchedaFinestreTest, WithoutTheAccessibilityPermissionTheNoticeAndItsButton) {
    mondo.computer->modifica([](ComputerSimulato::Stato& s) { s.accessibilitaConcessa = false; });
    SezioniProva d = descrivi();
    const std::optional<Blocco> avviso = d.blocco("multiframe", {"permesso"});
    ASSERT_TRUE(avviso);
    EXPECT_EQ(avviso->icona, "lock.shield");
    // In the muted colour; its symbol alone says "notice", in orange.
    EXPECT_EQ(avviso->stile, Blocco::Stile::attenuato);
    EXPECT_EQ(avviso->testo,
              "Per spostare le finestre Velarco ha bisogno del permesso Accessibilità (Impostazioni "
              "di Sistema → Privacy e sicurezza). Al primo clic su una zona macOS lo chiede.");
    const std::optional<Blocco> concedi = d.blocco("multiframe", {"concedi"});
    EXPECT_EQ(concedi->testo, "Concedi il permesso…");
    EXPECT_EQ(concedi->azione, Azione{Comando::autorizzaAccessibilita});
    // Describing asks nobody for the permission.
    EXPECT_EQ(mondo.computer->leggi([](const auto& s) { return s.richiestePermesso; }), 0);

    // Granting the permission is enough: the tab is described again without a call to aggiorna,
    // and both elements are gone.
    mondo.computer->modifica([](ComputerSimulato::Stato& s) { s.accessibilitaConcessa = true; });
    d = descrivi();
    EXPECT_FALSE(d.blocco("multiframe", {"permesso"}));
    EXPECT_FALSE(d.blocco("multiframe", {"concedi"}));
}

// Where the session cannot move windows no permission would help: one line says why, in place
// of the permission's notice and button, and the zones are disabled; the displays' own reason,
// true as well, is not said twice here.
TEST_F(SchedaFinestreTest, WhereWindowsCannotBeMovedOneLineSaysWhyInsteadOfThePermission) {
    // With the permission withheld the notice would normally appear, so its absence from the lists
    // below shows that the session's reason takes its place.
    mondo.computer->modifica([](ComputerSimulato::Stato& s) { s.accessibilitaConcessa = false; });
    ServiziDesktopAssenti::installa(Mondo::corrente().piattaforma(),
                                    MotivoDesktopAssente::sessioneWayland);
    DisplayFissi::installa(Mondo::corrente().piattaforma(), MotivoDisplayFissi::sessioneWayland);
    struct Caso {
        std::string layout;
        std::vector<std::string> contenuto;
    };
    // The second case has no zones to disable, yet the reason is still shown.
    const std::vector<Caso> casi{
        {"2c", {"spiegazione", "disposizione", "layout", "zone", "finestreAssenti", "anteprima"}},
        {"5x", {"spiegazione", "disposizione", "layout", "finestreAssenti"}},
    };
    for (const Caso& caso : casi) {
        scegli(caso.layout);
        const SezioniProva d = descrivi();
        EXPECT_EQ(d.contenuto("multiframe"), caso.contenuto) << caso.layout;
        const std::optional<Blocco> motivo = d.blocco("multiframe", {"finestreAssenti"});
        ASSERT_TRUE(motivo) << caso.layout;
        EXPECT_EQ(motivo->testo,
                  "Disposizione delle finestre non disponibile in questa sessione (Wayland)");
        EXPECT_EQ(motivo->stile, Blocco::Stile::avviso);
    }
    // The loop ends on "5x", which has no miniature. Reading through the empty optional would be
    // undefined, so "2c" is stored again first.
    scegli("2c");
    EXPECT_FALSE(descrivi().blocco("multiframe", {"anteprima"})->abilitato);
}

}  // namespace
}  // namespace velarco
