/*
 * Describes the per-app rules tab as plain data and checks the blocks it holds and the effect of
 * their actions. A test sets rules in the shared PresetApp, calls descrivi() for a snapshot of the
 * sections, and looks blocks up by section key and key path. Pressing a control with premi, or
 * sending a hand-made action with esegui, changes PresetApp and the simulated settings, which are
 * then read back. A snapshot does not follow later changes, so descrivi() has to be called again
 * after each action whose result is to be seen.
 */
#include "panel/SchedaPresetApp.h"

#include "../ServiziDesktopAssenti.h"
#include "ProvaScheda.h"
#include "perapp/PresetApp.h"

namespace velarco {
namespace {

using Regola = PresetApp::Regola;

// The last field is the rule's mode code: with 8 the row's picker must have the option whose code
// is 8 selected.
const Regola photoshop{"com.adobe.Photoshop", "Photoshop", "/Applications/Photoshop.app", 8};
const Regola safari{"com.apple.Safari", "Safari", "/Applications/Safari.app", 5};

class SchedaPresetAppTest : public ProvaScheda {
  protected:
    // Plugs the default monitor before each test, because the mode pickers are filled from the
    // modes the monitor offers.
    SchedaPresetAppTest() : ProvaScheda(Scheda::app) { collega(); }

    static PresetApp& preset() { return PresetApp::shared(); }
    // Sends an action without going through a block, so a test can also send one that no element
    // on the tab would produce.
    static void esegui(const Azione& azione) { AzioniPannello::shared().esegui(azione); }
};

// Where the application in front cannot be known the rules stay editable, under one line
// that says they cannot apply in this session.
TEST_F(SchedaPresetAppTest, WhereTheFrontAppCannotBeKnownOneLineSaysWhy) {
    // One rule is set first, to show that its row is still listed as regola.0 beneath the warning.
    preset().impostaRegole({photoshop});
    ServiziDesktopAssenti::installa(Mondo::corrente().piattaforma(),
                                    MotivoDesktopAssente::senzaWindowManager);
    Lingua::impostaScelta(Lingua::english);
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.contenuto("presetapp"),
              (std::vector<std::string>{"attivo", "spiegazione", "primoPianoAssente", "regola.0",
                                        "aggiungi"}));
    const std::optional<Blocco> motivo = d.blocco("presetapp", {"primoPianoAssente"});
    EXPECT_EQ(motivo->testo, "Per-app modes are not available: no window manager");
    EXPECT_EQ(motivo->stile, Blocco::Stile::avviso);
    EXPECT_TRUE(d.blocco("presetapp", {"attivo"})->abilitato);
}

TEST_F(SchedaPresetAppTest, WithoutRulesTheSwitchTheExampleAndTheAddButton) {
    const SezioniProva d = descrivi();
    // ASSERT, because the lines below dereference what they find in this section.
    ASSERT_EQ(d.chiavi(), std::vector<std::string>{"presetapp"});
    EXPECT_EQ(d.sezione("presetapp")->titolo, "Preset per app");
    EXPECT_EQ(d.sezione("presetapp")->icona, "square.stack.3d.up");
    // The example "vuoto" stands where the rule rows would be; it goes as soon as there is a rule.
    EXPECT_EQ(d.contenuto("presetapp"),
              (std::vector<std::string>{"attivo", "spiegazione", "vuoto", "aggiungi"}));

    const std::optional<Blocco> attivo = d.blocco("presetapp", {"attivo"});
    EXPECT_EQ(attivo->tipo, Blocco::Tipo::interruttore);
    EXPECT_EQ(attivo->testo, "Cambia modalità ProArt quando un'app passa in primo piano");
    EXPECT_TRUE(attivo->attivo);
    // The action carries no value of its own: the switch adds its new state when it is pressed, 0
    // further down for off.
    EXPECT_EQ(attivo->azione, Azione{Comando::presetAppAttivo});
    EXPECT_EQ(d.blocco("presetapp", {"spiegazione"})->testo,
              "Quando lasci l'app torna la modalità di prima. Il profilo colore di macOS segue la "
              "modalità. In HDR non cambia nulla.");
    const std::optional<Blocco> vuoto = d.blocco("presetapp", {"vuoto"});
    EXPECT_EQ(vuoto->testo,
              "Nessuna app. Esempio: Photoshop → Adobe RGB, Safari → sRGB, Final Cut → Rec.709.");
    EXPECT_EQ(vuoto->stile, Blocco::Stile::attenuato);
    const std::optional<Blocco> aggiungi = d.blocco("presetapp", {"aggiungi"});
    EXPECT_EQ(aggiungi->tipo, Blocco::Tipo::pulsante);
    EXPECT_EQ(aggiungi->testo, "Aggiungi app…");
    EXPECT_EQ(aggiungi->icona, "plus");
    EXPECT_EQ(aggiungi->azione, Azione{Comando::aggiungiApp});

    // The switch works without any rule.
    premi(attivo, 0);
    // The result is checked in memory, in the stored setting and in a fresh description, since
    // `attivo` still holds the state from before the press.
    EXPECT_FALSE(preset().attivo());
    EXPECT_EQ(mondo.impostazioni().booleano(PresetApp::chiaveAttivo), false);
    EXPECT_FALSE(descrivi().blocco("presetapp", {"attivo"})->attivo);
}

TEST_F(SchedaPresetAppTest, OneRowPerRuleWithIconNameModePickerAndRemoval) {
    Lingua::impostaScelta(Lingua::english);
    // The monitor has no mode 99, so this rule's picker has no option to select. The rule must
    // still get its row.
    Regola ignoto = safari;
    ignoto.modo = 99;
    preset().impostaRegole({photoshop, ignoto});
    const SezioniProva d = descrivi();
    EXPECT_EQ(
        d.contenuto("presetapp"),
        (std::vector<std::string>{"attivo", "spiegazione", "regola.0", "regola.1", "aggiungi"}));
    EXPECT_EQ(d.blocco("presetapp", {"attivo"})->testo,
              "Change ProArt mode when an app comes to the front");
    EXPECT_EQ(d.blocco("presetapp", {"aggiungi"})->testo, "Add app…");

    // The number in the key is the rule's position in the list, counted from 0.
    const std::optional<Blocco> riga = d.blocco("presetapp", {"regola.0"});
    EXPECT_EQ(riga->tipo, Blocco::Tipo::riga);
    EXPECT_TRUE(riga->fondo);
    std::vector<std::string> figli;
    for (const Blocco& b : riga->figli) figli.push_back(b.chiave);
    EXPECT_EQ(figli, (std::vector<std::string>{"icona", "nome", "modo", "togli"}));

    const std::optional<Blocco> icona = d.blocco("presetapp", {"regola.0", "icona"});
    EXPECT_EQ(icona->tipo, Blocco::Tipo::iconaApp);
    EXPECT_EQ(icona->valore, "/Applications/Photoshop.app");
    EXPECT_EQ(d.blocco("presetapp", {"regola.0", "nome"})->testo, "Photoshop");

    const std::optional<Blocco> modo = d.blocco("presetapp", {"regola.0", "modo"});
    EXPECT_EQ(modo->tipo, Blocco::Tipo::selettore);
    EXPECT_TRUE(modo->testo.empty()) << "no label of its own";
    EXPECT_EQ(modo->larghezzaFissa, 150);
    EXPECT_TRUE(modo->spazio);
    // The action names the row and the application, and the picker appends the chosen mode:
    // choosing 14 here would send {0, 14}. With both row and bundle present, an action meant for
    // an older list can be recognised and dropped.
    EXPECT_EQ(modo->azione, (Azione{Comando::presetAppModo, photoshop.bundle, {0}}));
    // The expected options are built from the monitor's own list, so names, codes and order must
    // agree with it, and only code 8 may be selected.
    std::vector<OpzioneVista> attese;
    for (const ModoProArt& m : MonitorASUS::shared().modiProArt())
        attese.emplace_back(m.nome, m.code, m.code == 8);
    EXPECT_EQ(opzioni(modo), attese);
    // A mode the monitor does not offer shows nothing chosen.
    for (const OpzioneVista& o : opzioni(d.blocco("presetapp", {"regola.1", "modo"})))
        EXPECT_FALSE(std::get<2>(o)) << std::get<0>(o);

    const std::optional<Blocco> togli = d.blocco("presetapp", {"regola.1", "togli"});
    EXPECT_EQ(togli->tipo, Blocco::Tipo::pulsante);
    EXPECT_TRUE(togli->testo.empty());
    EXPECT_EQ(togli->icona, "minus.circle");
    EXPECT_EQ(togli->suggerimento, "Remove this app");
    // Removal carries the bundle and no row index, which is why it reaches every rule of the
    // application.
    EXPECT_EQ(togli->azione, (Azione{Comando::presetAppTogli, safari.bundle}));
    EXPECT_FALSE(d.blocco("presetapp", {"vuoto"}));
}

TEST_F(SchedaPresetAppTest, ChoosingAModeChangesTheRuleAndNotTheMonitor) {
    preset().impostaRegole({photoshop, safari});
    // 0xE3 is the control that mode writes go to. The count is taken beforehand so that writes
    // made while connecting do not matter.
    const std::size_t prima = mondo.scrittureDi(0xE3).size();
    premi(descrivi().blocco("presetapp", {"regola.1", "modo"}), 14);
    EXPECT_EQ(preset().regole()[1].modo, 14);
    // Decodes the stored text again, to show that the new mode was saved and not just held in
    // memory.
    EXPECT_EQ(
        PresetApp::decodifica(*mondo.impostazioni().testo(PresetApp::chiaveRegole))->at(1).modo,
        14);
    // Options follow the monitor's mode order, which puts code 14 at index 6.
    EXPECT_EQ(std::get<2>(opzioni(descrivi().blocco("presetapp", {"regola.1", "modo"}))[6]), true);
    // Lets a delayed write go out before counting; without the wait the comparison could pass too
    // early.
    attendi(5s);
    EXPECT_EQ(mondo.scrittureDi(0xE3).size(), prima);
}

// An action sent for a list that has changed since, or carrying what no element would, is
// dropped.
TEST_F(SchedaPresetAppTest, ActionsForAnotherRuleOrModeChangeNothing) {
    preset().impostaRegole({photoshop, safari});
    // Row and bundle must agree and the mode must be one on offer. {0} has a row but no mode,
    // Finder has no rule to remove, and 2 is neither of the switch's values.
    const Azione scartate[] = {
        {Comando::presetAppModo, safari.bundle, {0, 14}},     // row 0 is Photoshop's
        {Comando::presetAppModo, photoshop.bundle, {2, 14}},  // no row 2
        {Comando::presetAppModo, photoshop.bundle, {-1, 14}},
        {Comando::presetAppModo, photoshop.bundle, {0, 99}},  // not a mode the monitor offers
        {Comando::presetAppModo, photoshop.bundle, {0}},
        {Comando::presetAppTogli, "com.apple.finder"},
        {Comando::presetAppAttivo, {}, {2}},
    };
    for (const Azione& azione : scartate) esegui(azione);
    EXPECT_EQ(preset().regole(), (std::vector<Regola>{photoshop, safari}));
    EXPECT_TRUE(preset().attivo());
}

TEST_F(SchedaPresetAppTest, RemovingTakesEveryRuleOfThatApp) {
    // Same bundle as row 0 with another mode. Pressing the button of row 2 must take rows 0 and 2
    // together, and Safari then moves up to regola.0.
    Regola doppione = photoshop;
    doppione.modo = 5;
    preset().impostaRegole({photoshop, safari, doppione});
    premi(descrivi().blocco("presetapp", {"regola.2", "togli"}), 0);
    EXPECT_EQ(preset().regole(), std::vector<Regola>{safari});
    EXPECT_EQ(descrivi().contenuto("presetapp"),
              (std::vector<std::string>{"attivo", "spiegazione", "regola.0", "aggiungi"}));
}

TEST_F(SchedaPresetAppTest, TheAddButtonOpensTheChooserAndShowsTheNewRow) {
    // The chooser takes its answer from this queue, so both the package and the answer must be in
    // place before the button's action runs.
    mondo.computer->modifica([](ComputerSimulato::Stato& s) {
        s.pacchetti["/Applications/Final Cut Pro.app"] = "com.apple.FinalCut";
        s.risposteScelte.push_back(std::vector<std::string>{"/Applications/Final Cut Pro.app"});
    });
    const std::optional<Blocco> aggiungi = descrivi().blocco("presetapp", {"aggiungi"});
    // Both the block and its action are optional, and both are dereferenced next.
    ASSERT_TRUE(aggiungi && aggiungi->azione);
    esegui(*aggiungi->azione);
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.blocco("presetapp", {"regola.0", "nome"})->testo, "Final Cut Pro");
    // Index 2 is Adobe RGB, the mode a new rule gets when the monitor offers it, so it is also the
    // selected option.
    EXPECT_EQ(std::get<0>(opzioni(d.blocco("presetapp", {"regola.0", "modo"}))[2]), "Adobe RGB");
    EXPECT_EQ(std::get<2>(opzioni(d.blocco("presetapp", {"regola.0", "modo"}))[2]), true);
}

}  // namespace
}  // namespace velarco
