/*
 * Checks the picture tab: the grid of ProArt modes and the brightness, contrast and sharpness
 * sliders. A test plugs a simulated monitor in a given mode, builds the view and compares which
 * blocks exist, which are enabled and which option is selected. A mode travels as one value whose
 * high byte is the mode's code, both in what the monitor reports and in what pressing an option
 * writes. The view follows the model, so after a write the monitor must be given time and the
 * model refreshed.
 */
#include "panel/SchedaImmagine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ProvaPannello.h"
#include "panel/AzioniPannello.h"

namespace velarco {
namespace {

using SchedaImmagineTest = ProvaPannello;

std::vector<std::string> chiavi(const Sezione& s) {
    std::vector<std::string> elenco;
    for (const Blocco& b : s.contenuto) elenco.push_back(b.chiave);
    return elenco;
}

TEST_F(SchedaImmagineTest, AProArtOffersItsModesAndThePictureSliders) {
    collega();
    const PannelloView v = vista(Scheda::immagine);
    ASSERT_EQ(v.sezioni.size(), 2u);
    const Sezione& modo = v.sezioni[0];
    EXPECT_EQ(modo.chiave, "modo");
    EXPECT_EQ(modo.titolo, "Modalità ProArt");
    EXPECT_EQ(modo.icona, "paintpalette");
    EXPECT_EQ(modo.nota, "Native");
    ASSERT_EQ(chiavi(modo), std::vector<std::string>{"modi"}) << "no HDR explanation";

    const Blocco& griglia = modo.contenuto[0];
    EXPECT_EQ(griglia.tipo, Blocco::Tipo::scelte);
    EXPECT_EQ(griglia.colonne, 3);
    EXPECT_TRUE(griglia.abilitato);
    ASSERT_EQ(griglia.opzioni.size(), ModoProArt::scelte().size());
    // Code 1 is written as 1 × 256 + 255.
    EXPECT_EQ(griglia.opzioni[0], (Blocco::Opzione{"Native", 511, true}));
    // The action names the control and the option supplies the value: pressing sRGB runs imposta
    // with 0xE3 and 5 × 256 + 255 = 1535, or 0x05FF.
    EXPECT_EQ(griglia.opzioni[1], (Blocco::Opzione{"sRGB", 5 * 256 + 255, false}));
    EXPECT_EQ(griglia.azione, (Azione{Comando::imposta, {}, {0xE3}}));

    const Sezione& immagine = v.sezioni[1];
    EXPECT_EQ(immagine.chiave, "immagine");
    EXPECT_EQ(immagine.titolo, "Immagine");
    EXPECT_EQ(immagine.icona, "sun.max");
    EXPECT_EQ(chiavi(immagine), (std::vector<std::string>{"luminosita", "contrasto", "nitidezza"}));
    const Blocco& luminosita = immagine.contenuto[0];
    EXPECT_EQ(luminosita.testo, "Luminosità");
    EXPECT_EQ(luminosita.valore, "50");
    EXPECT_TRUE(luminosita.abilitato);
    EXPECT_EQ(luminosita.azione, (Azione{Comando::imposta, {}, {0x10}}));
}

// Starts in sRGB, 0x05FF, so that choosing Native, 0x01FF or 511, is a real change. Looking at the
// last write leaves room for earlier ones to the same code.
TEST_F(SchedaImmagineTest, PressingAModeWritesItsCodeInTheHighByte) {
    collega(conModo(ModelloMonitor::pa27jcv(), 0x05FF));
    const Blocco griglia = blocco(sezione(vista(Scheda::immagine), "modo"), "modi");
    ASSERT_TRUE(griglia.azione);
    // As the shell sends it: the option's value appended.
    Azione azione = *griglia.azione;
    azione.numeri.push_back(griglia.opzioni.at(0).valore);
    AzioniPannello::shared().esegui(azione);
    attendi(5s);
    const std::vector<MondoSimulato::Scrittura> scritture = mondo.scrittureDi(0xE3);
    ASSERT_FALSE(scritture.empty());
    EXPECT_EQ(scritture.back().valore, 511);
    // The write alone does not prove that the view follows; the refresh brings the value read from
    // the monitor into the model before the grid is described again.
    aggiorna();
    EXPECT_EQ(selezionate(blocco(sezione(vista(Scheda::immagine), "modo"), "modi")),
              std::vector<std::string>{"Native"});
}

// One case of the mode test: the complete value of 0xE3, the options expected to be selected and
// the section's note. An unknown mode has no selection and an absent note, not an empty text.
struct CasoModo {
    int valore;
    std::vector<std::string> selezionate;
    std::optional<std::string> nota;
};

class SelezioneModo : public ProvaPannello, public ::testing::WithParamInterface<CasoModo> {};

TEST_P(SelezioneModo, TheModeIsSelectedByTheHighByteOfItsValue) {
    const CasoModo& caso = GetParam();
    collega(conModo(ModelloMonitor::pa27jcv(), caso.valore, {0x10, 0x12}));
    const Sezione modo = sezione(vista(Scheda::immagine), "modo");
    EXPECT_EQ(modo.nota, caso.nota);
    EXPECT_EQ(selezionate(blocco(modo, "modi")), caso.selezionate);
    EXPECT_TRUE(blocco(modo, "modi").abilitato) << "an unknown mode counts as not HDR";
}

// For 0x0501 the high byte is 5, so sRGB is selected although the grid itself would write 0x05FF.
// For 0x0CFF the code is 12, which matches no option.
INSTANTIATE_TEST_SUITE_P(Valori, SelezioneModo,
                         ::testing::Values(CasoModo{0x0501, {"sRGB"}, "sRGB"},  // any low byte
                                           CasoModo{0x08FF, {"Adobe RGB"}, "Adobe RGB"},
                                           // A code the table does not know.
                                           CasoModo{0x0CFF, {}, std::nullopt}));

TEST_F(SchedaImmagineTest, TheSlidersFollowWhatTheModeLetsChange) {
    // sRGB locks the brightness and leaves contrast and sharpness.
    collega(conModo(ModelloMonitor::pa27jcv(), 0x05FF));
    const Sezione immagine = sezione(vista(Scheda::immagine), "immagine");
    EXPECT_FALSE(blocco(immagine, "luminosita").abilitato);
    EXPECT_TRUE(blocco(immagine, "contrasto").abilitato);
    EXPECT_TRUE(blocco(immagine, "nitidezza").abilitato);
}

TEST_F(SchedaImmagineTest, InHdrTheGridIsDisabledAndTheExplanationNamesTheMode) {
    // 17 × 256 + 255 is 0x11FF, so the mode's code is 17. It has a name for the note and the
    // explanation, yet no option of the grid is selected.
    collega(conModo(ModelloMonitor::pa27jcv(), 17 * 256 + 255, {0x10, 0x87, 0x16, 0x18, 0x1A}));
    const Sezione modo = sezione(vista(Scheda::immagine), "modo");
    EXPECT_EQ(modo.nota, "HDR HLG BT.2100");
    ASSERT_EQ(chiavi(modo), (std::vector<std::string>{"modi", "hdr"}));
    EXPECT_FALSE(modo.contenuto[0].abilitato);
    EXPECT_TRUE(selezionate(modo.contenuto[0]).empty());
    const Blocco& spiegazione = modo.contenuto[1];
    EXPECT_EQ(spiegazione.tipo, Blocco::Tipo::testo);
    EXPECT_EQ(spiegazione.testo,
              "HDR HLG BT.2100 attivo: in HDR la modalità segue il segnale del Mac. Per "
              "sceglierne un'altra disattiva HDR in Impostazioni → Monitor.");
    EXPECT_EQ(spiegazione.icona, "sun.max.trianglebadge.exclamationmark");
    // An explanation in the muted colour; its symbol alone says "notice", in orange.
    EXPECT_EQ(spiegazione.stile, Blocco::Stile::attenuato);

    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(blocco(sezione(vista(Scheda::immagine), "modo"), "hdr").testo,
              "HDR HLG BT.2100 active: in HDR the mode follows the Mac's signal. To choose "
              "another one turn off HDR in Settings → Displays.");
}

TEST_F(SchedaImmagineTest, WithoutProArtModesOnlyTheSupportedSliders) {
    ModelloMonitor modello = ModelloMonitor::vg27aq();
    // With 0x12 erased the contrast slider must disappear, not merely be disabled. The capability
    // string is composed again afterwards so that it no longer lists the code.
    modello.vcp.erase(0x12);
    modello.capacita = ModelloMonitor::componiCapacita(modello.nome, modello.vcp,
                                                       ModelloMonitor::Scrittura::fitta);
    collega(modello);
    const PannelloView v = vista(Scheda::immagine);
    EXPECT_FALSE(haSezione(v, "modo"));
    ASSERT_EQ(v.sezioni.size(), 1u);
    EXPECT_EQ(chiavi(v.sezioni[0]), (std::vector<std::string>{"luminosita", "nitidezza"}));
    EXPECT_TRUE(v.sezioni[0].contenuto[0].abilitato) << "no mode to lock it";
}

TEST_F(SchedaImmagineTest, WithoutAMonitorTheSlidersAreUnknownAndDisabled) {
    // No monitor is plugged, so this refresh finds none. The slider is kept in place with a dash
    // as its text and no cur at all, which keeps an unknown value distinct from zero.
    aggiorna();
    const PannelloView v = vista(Scheda::immagine);
    ASSERT_EQ(v.sezioni.size(), 1u);
    const Blocco& luminosita = blocco(v.sezioni[0], "luminosita");
    EXPECT_FALSE(luminosita.abilitato);
    EXPECT_EQ(luminosita.valore, "\u2014");
    EXPECT_FALSE(luminosita.cur);
}

}  // namespace
}  // namespace velarco
