/*
 * Plugs simulated displays, builds the general tab's view and compares its blocks with the
 * expected keys, texts, icons and actions. One group of tests covers the card that picks the main
 * display, the other the card with the Studio Display copy and the colour profile. The tests
 * change the simulated world or the settings, usually refresh the model, then ask for a new view,
 * since a view already taken does not follow later changes. A press runs the action carried by a
 * block, and its outcome is read from the model, the settings or the next view. Time is virtual
 * and moves with attendi.
 */
#include "panel/SchedaGenerale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../GestioneColoreConProblema.h"
#include "../Stampe.h"
#include "ProvaPannello.h"
#include "base/DataBreve.h"
#include "base/DataIso.h"
#include "colour/Profili.h"
#include "colour/ProfiliColore.h"
#include "monitor/MonitorASUS.h"
#include "panel/AzioniPannello.h"

namespace velarco {
namespace {

using SchedaGeneraleTest = ProvaPannello;

// This display is there before a test plugs anything: unplugging it without collega leaves no
// display, and after collega it leaves the ASUS alone.
constexpr IdDisplay laptop = 1;

// The main row has the filled circle, attivo set and its role added after the size. The other has
// an empty circle and the size alone, and both carry the same command with their own display id.
TEST_F(SchedaGeneraleTest, EveryDisplayIsARowThatMakesItMain) {
    collega();
    const PannelloView v = vista(Scheda::generale);
    ASSERT_EQ(v.sezioni.size(), 2u) << "the main display, then the profiles";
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
    EXPECT_EQ(principale.azione, (Azione{Comando::rendiPrincipale, {}, {laptop}}));

    const Blocco& altro = s.contenuto[1];
    EXPECT_EQ(altro.testo, "ASUS PA27JCV");
    EXPECT_EQ(altro.dettaglio, "2560 × 1440");
    EXPECT_EQ(altro.icona, "circle");
    EXPECT_FALSE(altro.attivo);
    EXPECT_EQ(altro.azione,
              (Azione{Comando::rendiPrincipale, {}, {static_cast<std::int64_t>(asus)}}));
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

// With no display the row list is empty and the caption, the same text as with one display, is the
// section's whole content. The note names the main display, so here it has no value.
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
    // The language is changed after the model was refreshed and no refresh follows: these texts
    // are translated when the view is built, not when the model is read.
    Lingua::impostaScelta(Lingua::english);
    const Sezione s = sezione(vista(Scheda::generale), "monitor");
    EXPECT_EQ(s.titolo, "Main display");
    ASSERT_FALSE(s.contenuto.empty());
    EXPECT_EQ(s.contenuto[0].dettaglio, "1512 × 982 · main (menu bar and Dock)");
}

// The "Profili" card: the Studio Display copy where it can be applied, the desktop's colour
// profile always.
class SchedaGeneraleProfiliTest : public ProvaPannello {
  protected:
    // Plugs the display whose presence, beside a suitable ProArt, makes the card offer the copy.
    // The refresh is part of it, so a test that needs the model still behind must plug the display
    // on the computer directly.
    void collegaStudio() {
        mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
        aggiorna();
    }
    // Builds the view anew at each call and returns the section by value. A section kept from
    // before a press still shows the old state, so call this again to see the effect.
    Sezione profili() { return sezione(vista(Scheda::generale), "profili"); }
    // The card's keys where the copy is not offered.
    const std::vector<std::string> soloProfilo{"profiloColore.titolo", "profiloColore",
                                               "profiloAutomatico", "profiloColore.regole"};
    // Lists the top-level keys in display order. Blocks nested in figli, such as the children of
    // "copiaStudio.stato", are not included and need their own check.
    static std::vector<std::string> chiavi(const Sezione& s) {
        std::vector<std::string> elenco;
        for (const Blocco& b : s.contenuto) elenco.push_back(b.chiave);
        return elenco;
    }
    // Plays the shell's part: copies the block's action, appends the control's value when there is
    // one and runs it. Turning the switch off, for example, adds a 0 to numeri. ASSERT_TRUE
    // returns from this helper alone, so after a block without an action the calling test goes on,
    // already marked as failed.
    static void premi(const Blocco& b, std::optional<long long> valore = std::nullopt) {
        ASSERT_TRUE(b.azione) << b.chiave;
        Azione azione = *b.azione;
        if (valore) azione.numeri.push_back(*valore);
        AzioniPannello::shared().esegui(azione);
    }
    // The PA27JCV without the codes given, its capability string saying so.
    static ModelloMonitor senza(std::initializer_list<std::uint8_t> codici) {
        ModelloMonitor modello = ModelloMonitor::pa27jcv();
        for (std::uint8_t codice : codici) modello.vcp.erase(codice);
        // Composed again after the erasures: the string would otherwise still announce the codes
        // just removed from the table, and the monitor would contradict itself.
        modello.capacita = ModelloMonitor::componiCapacita(modello.nome, modello.vcp,
                                                           ModelloMonitor::Scrittura::spaziata);
        return modello;
    }
};

TEST_F(SchedaGeneraleProfiliTest, WithAStudioDisplayTheCopyComesFirstAndTheHintLast) {
    collega();
    collegaStudio();
    const Sezione s = profili();
    EXPECT_EQ(s.titolo, "Profili");
    EXPECT_EQ(s.icona, "rectangle.on.rectangle");
    EXPECT_FALSE(s.collassabile);
    EXPECT_EQ(chiavi(s),
              (std::vector<std::string>{"copiaStudio", "copiaStudio.stato", "copiaStudio.divisore",
                                        "profiloColore.titolo", "profiloColore",
                                        "profiloAutomatico", "profiloColore.regole", "trueTone"}));

    const Blocco applica = blocco(s, "copiaStudio");
    EXPECT_EQ(applica.tipo, Blocco::Tipo::pulsante);
    EXPECT_TRUE(applica.ampio);
    EXPECT_EQ(applica.icona, "display.2");
    EXPECT_EQ(applica.testo, "Copia impostazioni Display Studio");
    EXPECT_EQ(applica.dettaglio, Profili::dettaglio());
    EXPECT_EQ(applica.valore, "Applica");
    EXPECT_TRUE(applica.abilitato);
    EXPECT_EQ(applica.azione, Azione{Comando::applicaProfiloStudio});

    // Never applied: only the white matching's button, at the row's end.
    const Blocco stato = blocco(s, "copiaStudio.stato");
    ASSERT_EQ(stato.figli.size(), 1u);
    const Blocco& abbina = stato.figli[0];
    EXPECT_EQ(abbina.chiave, "abbinaBianco");
    EXPECT_EQ(abbina.testo, "Abbina il bianco…");
    EXPECT_EQ(abbina.suggerimento,
              "Confronta a vista il bianco dei due monitor e correggi il ProArt");
    EXPECT_TRUE(abbina.spazio);
    EXPECT_EQ(abbina.azione, Azione{Comando::abbinaBianco});
    EXPECT_EQ(blocco(s, "copiaStudio.divisore").tipo, Blocco::Tipo::divisore);

    EXPECT_EQ(blocco(s, "profiloColore.titolo").testo, "Profilo colore di macOS");
    const Blocco profilo = blocco(s, "profiloColore");
    EXPECT_EQ(profilo.testo, m().profiloColore());
    EXPECT_EQ(profilo.stile, Blocco::Stile::normale);
    const Blocco automatico = blocco(s, "profiloAutomatico");
    EXPECT_EQ(automatico.tipo, Blocco::Tipo::interruttore);
    EXPECT_EQ(automatico.testo, "Abbina automaticamente alla modalità ProArt");
    EXPECT_TRUE(automatico.attivo);
    EXPECT_EQ(blocco(s, "profiloColore.regole").testo,
              "sRGB → sRGB · Adobe RGB → Adobe RGB · BT.2020, Rec.709 → profili ASUS · DCI-P3 a "
              "6500K e gamma 2.2 → «" +
                  ProfiliColore::nomeCustom() +
                  "» · Native, DICOM, User, HDR → predefinito del monitor");
    const Blocco trueTone = blocco(s, "trueTone");
    EXPECT_EQ(trueTone.testo,
              "Per un confronto fedele disattiva True Tone sullo Studio Display (Impostazioni → "
              "Monitor).");
    EXPECT_EQ(trueTone.stile, Blocco::Stile::attenuato);
}

TEST_F(SchedaGeneraleProfiliTest, TheSealShowsOnlyBesideAnAssignedProfile) {
    const struct {
        std::optional<std::string> file;
        std::string testo;
        std::string icona;
    } casi[] = {
        {std::nullopt, "\u2014", ""},
        {"ASUS_Display_AdobeRGB.icm", "Adobe RGB (ASUS)", "checkmark.seal"},
    };
    collega();
    for (const auto& caso : casi) {
        ProfiliColore::impostaAssegnato(caso.file);
        aggiorna();
        const Blocco profilo = blocco(profili(), "profiloColore");
        EXPECT_EQ(profilo.testo, caso.testo);
        EXPECT_EQ(profilo.icona, caso.icona) << caso.testo;
    }
}

TEST_F(SchedaGeneraleProfiliTest, WithoutAStudioDisplayOnlyTheColourProfile) {
    collega();
    EXPECT_EQ(chiavi(profili()), soloProfilo);
}

// Each monitor is the first one the test plugs: the capabilities of a model are kept by its
// name once read.
TEST_F(SchedaGeneraleProfiliTest, WithoutTheColourTemperatureOnlyTheColourProfile) {
    collega(senza({0x14}));
    collegaStudio();
    EXPECT_EQ(chiavi(profili()), soloProfilo);
}

TEST_F(SchedaGeneraleProfiliTest, WithoutDciP3OnlyTheColourProfile) {
    ModelloMonitor senzaDciP3 = ModelloMonitor::pa27jcv();
    // The code 0x0A is taken out of both places where the model lists it, the values of 0xE3 and
    // the modes, before the capability string is composed. It is decimal 10, the mode in which the
    // copy leaves the monitor.
    std::erase(senzaDciP3.vcp[0xE3].valori, 0x0A);
    std::erase_if(senzaDciP3.modi, [](const auto& modo) { return modo.codice == 0x0A; });
    senzaDciP3.capacita = ModelloMonitor::componiCapacita(senzaDciP3.nome, senzaDciP3.vcp);
    collega(std::move(senzaDciP3));
    collegaStudio();
    EXPECT_EQ(chiavi(profili()), soloProfilo);
}

// Where a colour manager reports them: the profile it gives the monitor, under its own words,
// and why it took no profile, once, right below.
TEST_F(SchedaGeneraleProfiliTest, TheColourManagersDescriptionAndReasonShowInTheCard) {
    // Installed before the monitor is plugged, so the refresh made while plugging already finds
    // the manager's description and its problem.
    GestioneColoreConProblema::installa(
        Mondo::corrente().piattaforma(),
        ProblemaColore{ProblemaColore::Tipo::nonInEsecuzione, "colord", {}},
        "PA27JCV \u2013 sRGB (Velarco)");
    ProfiliColore::impostaAssegnato(std::string("ASUS_Display_sRGB.icm"));
    collega();
    const Sezione s = profili();
    EXPECT_EQ(chiavi(s),
              (std::vector<std::string>{"profiloColore.titolo", "profiloColore", "problemaColore",
                                        "profiloAutomatico", "profiloColore.regole"}));
    EXPECT_EQ(blocco(s, "profiloColore").testo, "PA27JCV \u2013 sRGB (Velarco)");
    const Blocco problema = blocco(s, "problemaColore");
    EXPECT_EQ(problema.testo, "colord non è in esecuzione");
    EXPECT_EQ(problema.stile, Blocco::Stile::avviso);
}

TEST_F(SchedaGeneraleProfiliTest, WithoutProArtModesThereIsNoCard) {
    collega(ModelloMonitor::vg27aq());
    collegaStudio();
    EXPECT_FALSE(haSezione(vista(Scheda::generale), "profili"));
}

TEST_F(SchedaGeneraleProfiliTest, ApplyingShowsWhenAndTheValuesItWrote) {
    collega();
    collegaStudio();
    // Checks the starting point: brightness 50 differs from the 75 expected later, so finding 75
    // proves that the copy was written and read back.
    ASSERT_EQ(m().valori().at(Ctrl::luminosita).cur, 50);
    // Taken before the press while the virtual clock stands still, so the recorded time must equal
    // it exactly.
    const Istante allora = mondo.orologio().data();

    premi(blocco(profili(), "copiaStudio"));
    const std::vector<Blocco> stato = blocco(profili(), "copiaStudio.stato").figli;
    ASSERT_EQ(stato.size(), 2u);
    EXPECT_EQ(stato[0].chiave, "applicato");
    EXPECT_EQ(stato[0].testo, "Applicato " + DataBreve::testo(allora));
    EXPECT_EQ(stato[0].stile, Blocco::Stile::attenuato);
    EXPECT_EQ(stato[1].chiave, "abbinaBianco");
    EXPECT_EQ(Profili::ultimoApplicato(), allora);

    // The model shows what the copy wrote once it has been read back.
    attendi(8s);
    EXPECT_EQ(m().valori().at(Ctrl::luminosita).cur, 75);
    EXPECT_EQ(m().valori().at(Ctrl::temperatura).cur, 5);
    EXPECT_EQ(m().modo()->code, 10);
}

TEST_F(SchedaGeneraleProfiliTest, ApplyingRefreshesTheModelOnceSevenSecondsLater) {
    collega();
    collegaStudio();
    // Each refresh assigns the connection state; when they happen, in virtual time.
    std::vector<Durata> aggiornamenti;
    // Counts refreshes through the notification for collegato. The callback writes to a local
    // vector by reference, so it must be removed before the test returns, as done below once the
    // wait is over.
    const int token = m().osserva([&](PannelloModel::Proprieta p) {
        if (p == PannelloModel::Proprieta::collegato) aggiornamenti.push_back(mondo.adesso());
    });
    const Durata inizio = mondo.adesso();
    premi(blocco(profili(), "copiaStudio"));
    // Twenty seconds go well past the accepted window, so a second refresh within that time would
    // be counted as well.
    attendi(20s);
    m().smettiDiOsservare(token);
    // The monitor's work (the writes, the full read at 6 s) holds the clock while it runs, so
    // the refresh may come a little after its time, never before.
    ASSERT_EQ(aggiornamenti.size(), 1u);
    // For a press at 3 s the refresh must fall from 10 s up to, but not including, 12 s.
    EXPECT_GE(aggiornamenti[0], inizio + 7s);
    EXPECT_LT(aggiornamenti[0], inizio + 9s);
}

TEST_F(SchedaGeneraleProfiliTest, TheLastRunIsShownFromTheStartWithoutGainsNoMatching) {
    const Istante ieri = *DataIso::daTesto("2024-12-31T18:45:00Z");
    mondo.impostazioni().imposta(Profili::chiaveApplicato, ieri);
    collega(senza({0x16, 0x18, 0x1A}));
    collegaStudio();
    const std::vector<Blocco> stato = blocco(profili(), "copiaStudio.stato").figli;
    ASSERT_EQ(stato.size(), 1u);
    EXPECT_EQ(stato[0].testo, "Applicato " + DataBreve::testo(ieri));
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(blocco(profili(), "copiaStudio.stato").figli[0].testo,
              "Applied " + DataBreve::testo(ieri));
}

TEST_F(SchedaGeneraleProfiliTest, ACopyFromTheMenuShowsInTheOpenPanelToo) {
    collega();
    collegaStudio();
    attendi(1h);
    const Istante adesso = mondo.orologio().data();
    // Called directly, without the card's action and with no refresh after it: the next
    // description alone must pick up the new time.
    Profili::applica();
    const std::vector<Blocco> stato = blocco(profili(), "copiaStudio.stato").figli;
    ASSERT_EQ(stato.size(), 2u);
    EXPECT_EQ(stato[0].testo, "Applicato " + DataBreve::testo(adesso));
}

// Both possible children are missing, the date of a run and the matching button, so the row is
// dropped and not left empty. The divider does not depend on it and stays.
TEST_F(SchedaGeneraleProfiliTest, WithoutGainsOrARunThereIsNoStatusRow) {
    collega(senza({0x16, 0x18, 0x1A}));
    collegaStudio();
    EXPECT_FALSE(haBlocco(profili(), "copiaStudio.stato"));
    EXPECT_TRUE(haBlocco(profili(), "copiaStudio.divisore"));
}

TEST_F(SchedaGeneraleProfiliTest, ApplyIsDisabledWhileTheMonitorIsNotConnected) {
    // Identified and offered, but the model has not seen it yet.
    MondoPannello::collega();
    // Plugged on the computer directly, since collegaStudio would refresh the model and remove the
    // state under test.
    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    ASSERT_FALSE(m().collegato());
    EXPECT_FALSE(blocco(profili(), "copiaStudio").abilitato);
    aggiorna();
    EXPECT_TRUE(blocco(profili(), "copiaStudio").abilitato);
}

TEST_F(SchedaGeneraleProfiliTest, TheSwitchSetsTheAutomaticProfileAndShowsItAtOnce) {
    collega();
    // The automatic matching is on by default, yet plugging the monitor has not assigned a
    // profile; the name expected at the end must therefore come from the switch.
    EXPECT_EQ(blocco(profili(), "profiloColore").testo, "—") << "nothing assigned yet";
    premi(blocco(profili(), "profiloAutomatico"), 0);
    EXPECT_FALSE(ProfiliColore::automatico());
    EXPECT_FALSE(m().profiloAutomatico());
    EXPECT_FALSE(blocco(profili(), "profiloAutomatico").attivo);
    premi(blocco(profili(), "profiloAutomatico"), 1);
    EXPECT_TRUE(ProfiliColore::automatico());
    EXPECT_TRUE(m().profiloAutomatico());
    // Turned on, it aligned at once: Native mode takes the monitor's own profile.
    EXPECT_EQ(blocco(profili(), "profiloColore").testo, "PA27JCV (predefinito del monitor)");
}

TEST_F(SchedaGeneraleProfiliTest, MatchingWhiteAsksTheShellToOpenIt) {
    collega();
    collegaStudio();
    const Blocco stato = blocco(profili(), "copiaStudio.stato");
    ASSERT_EQ(stato.figli.size(), 1u);
    premi(stato.figli[0]);
    // The press leaves one call with the shell, recorded here by name, and comparing the whole
    // list excludes a second one.
    EXPECT_EQ(finestre.chiamate, std::vector<std::string>{"apriAbbina"});
}

TEST_F(SchedaGeneraleProfiliTest, TheCardInEnglish) {
    collega();
    collegaStudio();
    // Blocks are looked up by key, which does not change with the language, so the same keys find
    // the translated blocks.
    Lingua::impostaScelta(Lingua::english);
    const Sezione s = profili();
    EXPECT_EQ(s.titolo, "Profiles");
    EXPECT_EQ(blocco(s, "copiaStudio").testo, "Copy Studio Display settings");
    EXPECT_EQ(blocco(s, "copiaStudio").valore, "Apply");
    EXPECT_EQ(blocco(s, "copiaStudio.stato").figli[0].testo, "Match white…");
    EXPECT_EQ(blocco(s, "profiloColore.titolo").testo, "macOS color profile");
    EXPECT_EQ(blocco(s, "profiloAutomatico").testo, "Match automatically to the ProArt mode");
    EXPECT_EQ(blocco(s, "trueTone").testo,
              "For an accurate comparison turn off True Tone on the Studio Display (Settings → "
              "Displays).");
}

}  // namespace
}  // namespace velarco
