/*
 * Checks how the panel's colour tab is described for a given monitor: which cards appear, which
 * controls they hold, and what is selected, enabled or folded. A test shapes a simulated monitor
 * model, plugs it with collega, which also refreshes the panel's model, and then reads the
 * description that vista builds. That description is a snapshot, so monitor values and settings
 * must be in place before vista is called. One test goes further and executes the controls'
 * actions, counting the calls to the profile callback.
 */
#include "panel/SchedaColore.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ProvaPannello.h"
#include "descrizioni/Blocchi.h"
#include "descrizioni/Tema.h"
#include "panel/AzioniPannello.h"

namespace velarco {
namespace {

using SchedaColoreTest = ProvaPannello;

// Keys in the order the card holds them, so one comparison checks presence, absence and order
// together.
std::vector<std::string> chiavi(const Sezione& s) {
    std::vector<std::string> elenco;
    for (const Blocco& b : s.contenuto) elenco.push_back(b.chiave);
    return elenco;
}
std::vector<std::string> etichette(const Blocco& b) {
    std::vector<std::string> testi;
    for (const Blocco::Opzione& o : b.opzioni) testi.push_back(o.testo);
    return testi;
}

TEST_F(SchedaColoreTest, AFullProArtHasEveryColourControlAndBothBalances) {
    collega();
    const PannelloView v = vista(Scheda::colore);
    ASSERT_EQ(v.sezioni.size(), 2u);

    const Sezione& colore = v.sezioni[0];
    EXPECT_EQ(colore.chiave, "colore");
    EXPECT_EQ(colore.titolo, "Colore");
    EXPECT_EQ(colore.icona, "drop");
    EXPECT_TRUE(colore.collassabile);
    EXPECT_TRUE(colore.aperta);
    EXPECT_EQ(chiavi(colore),
              (std::vector<std::string>{"temperatura.titolo", "temperatura", "gamma.titolo",
                                        "gamma", "saturazione", "tinta", "lucBlu"}));
    // blocco returns a copy; binding it to a const reference keeps that temporary alive until the
    // end of the test.
    const Blocco& temperatura = blocco(colore, "temperatura");
    EXPECT_EQ(temperatura.colonne, 3);
    EXPECT_EQ(etichette(temperatura),
              (std::vector<std::string>{"4000K", "5000K", "5500K", "DCI-P3 (6300K)", "6500K",
                                        "7500K", "8200K", "9300K", "10000K", "M Model"}));
    EXPECT_EQ(selezionate(temperatura), std::vector<std::string>{"6500K"});
    EXPECT_TRUE(temperatura.abilitato);
    // The action carries the control's code alone. The chosen value is appended when an option is
    // used, so {0x14} becomes {0x14, value}.
    EXPECT_EQ(temperatura.azione, (Azione{Comando::imposta, {}, {0x14}}));
    // The monitor reads gamma back as 0x78FF: the high byte picks 2.2 (0x7800).
    const Blocco& gamma = blocco(colore, "gamma");
    EXPECT_EQ(blocco(colore, "gamma.titolo").testo, "Gamma");
    EXPECT_EQ(gamma.colonne, 5);
    EXPECT_EQ(etichette(gamma), (std::vector<std::string>{"1.8", "2.0", "2.2", "2.4", "2.6"}));
    EXPECT_EQ(selezionate(gamma), std::vector<std::string>{"2.2"});
    EXPECT_EQ(gamma.azione, (Azione{Comando::imposta, {}, {0x72}}));
    EXPECT_EQ(blocco(colore, "lucBlu").testo, "Filtro luce blu");
    EXPECT_EQ(blocco(colore, "lucBlu").max, 4);

    const Sezione& rgb = v.sezioni[1];
    EXPECT_EQ(rgb.chiave, "rgb");
    EXPECT_EQ(rgb.titolo, "Bilanciamento RGB");
    EXPECT_EQ(rgb.icona, "slider.horizontal.3");
    EXPECT_TRUE(rgb.collassabile);
    EXPECT_FALSE(rgb.aperta) << "folded at first";
    // The divider stands between the gains and the offsets, and is expected only where the monitor
    // has both groups.
    EXPECT_EQ(chiavi(rgb),
              (std::vector<std::string>{"guadagno.titolo", "gainR", "gainG", "gainB", "divisore",
                                        "offset.titolo", "offR", "offG", "offB"}));
    EXPECT_EQ(blocco(rgb, "guadagno.titolo").testo, "Guadagno · bilanciamento del bianco");
    EXPECT_EQ(blocco(rgb, "offset.titolo").testo, "Offset · livello del nero");
    EXPECT_EQ(blocco(rgb, "gainG").testo, "Verde");
    EXPECT_EQ(blocco(rgb, "offB").testo, "Blu");
    EXPECT_EQ(blocco(rgb, "offB").azione, (Azione{Comando::imposta, {}, {0x70}}));
    // Each channel's slider in its colour; the other sliders keep the style's own.
    const std::vector<std::pair<std::string, Tema::Colore>> tinte = {
        {"gainR", Tema::red},     {"gainG", Tema::green}, {"gainB", Tema::control},
        {"offR", Tema::red},      {"offG", Tema::green},  {"offB", Tema::control}};
    for (const auto& [chiave, tinta] : tinte) EXPECT_EQ(blocco(rgb, chiave).colore, tinta) << chiave;
    EXPECT_EQ(blocco(colore, "lucBlu").colore, std::nullopt);
}

// The temperature is compared whole: 0x0105 is 261, not 5, so nothing is selected although the low
// byte matches. For the gamma, 0x8C12 counts as 0x8C, which is 2.4, and its low byte 0x12 makes no
// difference.
TEST_F(SchedaColoreTest, ATemperatureMustMatchExactlyAGammaOnlyInItsHighByte) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    modello.vcp[0x14].corrente = 0x0105;  // 6500K's 5 with a stray high byte
    modello.vcp[0x72].corrente = 0x8C12;
    collega(modello);
    const Sezione colore = sezione(vista(Scheda::colore), "colore");
    EXPECT_TRUE(selezionate(blocco(colore, "temperatura")).empty());
    EXPECT_EQ(selezionate(blocco(colore, "gamma")), std::vector<std::string>{"2.4"});
}

// One row: the raw value of the mode control, whose high byte is the mode's code, and whether each
// of the three controls is expected to be enabled.
struct CasoModo {
    int modo;
    bool temperatura, gamma, saturazione;
};

class AbilitazioneColore : public ProvaPannello, public ::testing::WithParamInterface<CasoModo> {};

TEST_P(AbilitazioneColore, TheGridsAndSlidersFollowWhatTheModeLetsChange) {
    const CasoModo& caso = GetParam();
    // The mode is stored in the model before plugging, so the refresh inside collega already sees
    // it. With no third argument, conModo would add a code the model does not know with an empty
    // set of adjustable codes.
    collega(conModo(ModelloMonitor::pa27jcv(), caso.modo));
    const Sezione colore = sezione(vista(Scheda::colore), "colore");
    EXPECT_EQ(blocco(colore, "temperatura").abilitato, caso.temperatura);
    EXPECT_EQ(blocco(colore, "gamma").abilitato, caso.gamma);
    EXPECT_EQ(blocco(colore, "saturazione").abilitato, caso.saturazione);
}

// The high byte names the mode: 0x05FF gives 5, 0x08FF gives 8 and 0x0BFF gives 11. The last two
// rows each disable a different grid, so a single flag shared by both grids would fail.
INSTANTIATE_TEST_SUITE_P(Modi, AbilitazioneColore,
                         ::testing::Values(
                             // sRGB: contrast and sharpness only.
                             CasoModo{0x05FF, false, false, false},
                             // Adobe RGB: all but the temperature; DICOM: all but the gamma.
                             CasoModo{0x08FF, false, true, true},
                             CasoModo{0x0BFF, true, false, true}));

TEST_F(SchedaColoreTest, GainsWithoutOffsetsHaveNoDivider) {
    // The TUF monitor: the temperature presets it declares (its "user" preset 0x0B is not one
    // the panel offers), no gamma, no hue, no blue-light filter.
    collega(ModelloMonitor::vg27aq());
    const PannelloView v = vista(Scheda::colore);
    const Sezione colore = sezione(v, "colore");
    EXPECT_EQ(chiavi(colore),
              (std::vector<std::string>{"temperatura.titolo", "temperatura", "saturazione"}));
    EXPECT_EQ(etichette(blocco(colore, "temperatura")),
              (std::vector<std::string>{"6500K", "7500K", "9300K"}));
    EXPECT_EQ(chiavi(sezione(v, "rgb")),
              (std::vector<std::string>{"guadagno.titolo", "gainR", "gainG", "gainB"}));
}

TEST_F(SchedaColoreTest, NeitherGainsNorOffsetsNoBalanceCard) {
    collega(senzaRgb());
    const PannelloView v = vista(Scheda::colore);
    EXPECT_FALSE(haSezione(v, "rgb"));
    EXPECT_TRUE(haSezione(v, "colore"));
}

TEST_F(SchedaColoreTest, OffsetsWithoutGainsHaveNoDividerEither) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    for (std::uint8_t codice : {0x16, 0x18, 0x1A}) modello.vcp.erase(codice);
    // The capabilities are composed from the control map, so this must come after the erasures;
    // composed earlier, they would still declare the three gains.
    modello.capacita = ModelloMonitor::componiCapacita(modello.nome, modello.vcp);
    collega(modello);
    EXPECT_EQ(chiavi(sezione(vista(Scheda::colore), "rgb")),
              (std::vector<std::string>{"offset.titolo", "offR", "offG", "offB"}));
}

// Used as the shell uses them: a colour temperature or a gamma brings the desktop's colour
// profile in line at once, the sliders never do.
TEST_F(SchedaColoreTest, OnlyATemperatureOrAGammaRealignsTheColourProfile) {
    collega();
    int allineamenti = 0;
    m().impostaAllineamentoProfilo([&allineamenti] { ++allineamenti; });
    const Sezione colore = sezione(vista(Scheda::colore), "colore");
    const std::pair<const char*, bool> casi[] = {
        {"temperatura", true}, {"gamma", true},  {"saturazione", false},
        {"tinta", false},      {"lucBlu", false},
    };
    for (const auto& [chiave, allinea] : casi) {
        const Blocco b = blocco(colore, chiave);
        ASSERT_TRUE(b.azione) << chiave;
        Azione azione = *b.azione;
        // A grid sends its first option's value. A slider has no options, so it sends 1; the
        // emptiness check must come first because front() on an empty list is undefined.
        azione.numeri.push_back(b.opzioni.empty() ? 1 : b.opzioni.front().valore);
        // The counter runs on across the loop, so each control is judged by the difference it
        // makes: the gamma moves it from 1 to 2, and the three sliders leave it at 2.
        const int prima = allineamenti;
        AzioniPannello::shared().esegui(azione);
        EXPECT_EQ(allineamenti - prima, allinea ? 1 : 0) << chiave;
    }
}

// Both stored states are the opposite of the opening ones, where colore is open and rgb folded, so
// a description that ignored the settings would fail both checks.
TEST_F(SchedaColoreTest, TheCardsKeepTheFoldedStateTheUserLeft) {
    collega();
    mondo.impostazioni().imposta(Blocchi::chiaveSezione("colore"), false);
    mondo.impostazioni().imposta(Blocchi::chiaveSezione("rgb"), true);
    const PannelloView v = vista(Scheda::colore);
    EXPECT_FALSE(sezione(v, "colore").aperta);
    EXPECT_TRUE(sezione(v, "rgb").aperta);
    // Folded content is still described.
    EXPECT_FALSE(sezione(v, "colore").contenuto.empty());
}

}  // namespace
}  // namespace velarco
