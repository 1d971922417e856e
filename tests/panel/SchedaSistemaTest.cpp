/*
 * Describes the system tab and checks its language, monitor, audio, update and information cards.
 * Tests choose a language and a monitor, take a snapshot with descrivi() and compare blocks found
 * by section and key path; righe reduces the information card to name and value pairs. Control
 * presses go through premi, and mondo.pompa() must run before a new snapshot can show a value
 * written to the monitor.
 */
#include "panel/SchedaSistema.h"

#include "../Stampe.h"
#include "ProvaScheda.h"
#include "colour/ProfiliColore.h"
#include "monitor/Ctrl.h"

namespace velarco {
namespace {

class SchedaSistemaTest : public ProvaScheda {
  protected:
    // Leaves the monitor to each test, as some need another model or none at all.
    SchedaSistemaTest() : ProvaScheda(Scheda::sistema) {}

    // The information card's rows as (name, value).
    static std::vector<std::pair<std::string, std::string>> righe(const SezioniProva& d) {
        std::vector<std::pair<std::string, std::string>> elenco;
        for (const Blocco& b : d.sezione("info")->contenuto) {
            // Dividers, the reset row and other kinds of block are skipped, so the comparisons
            // cover just the name and value rows, in order.
            if (b.tipo == Blocco::Tipo::rigaInfo) elenco.emplace_back(b.testo, b.valore);
        }
        return elenco;
    }
};

using Righe = std::vector<std::pair<std::string, std::string>>;

TEST_F(SchedaSistemaTest, AProArtShowsEveryCardInOrder) {
    collega();
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.chiavi(), (std::vector<std::string>{"lingua", "sistema", "audio", "aggiornamenti",
                                                    "info"}));
    // Titles and icons in the same order as the keys above, so entry i belongs to section i.
    const std::vector<std::pair<std::string, std::string>> intestazioni = {
        {"Lingua", "globe"},
        {"Monitor", "gearshape"},
        {"Audio", "speaker.wave.2"},
        {"Aggiornamenti", "arrow.down.circle"},
        {"Informazioni e ripristino", "info.circle"}};
    for (std::size_t i = 0; i < intestazioni.size(); ++i) {
        EXPECT_EQ(d.sezioni[i].titolo, intestazioni[i].first);
        EXPECT_EQ(d.sezioni[i].icona, intestazioni[i].second);
    }

    const std::optional<Blocco> volume = d.blocco("audio", {"volume"});
    // Stops here if the slider is missing, as the next lines dereference it.
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->tipo, Blocco::Tipo::cursore);
    EXPECT_EQ(volume->testo, "Volume");
    EXPECT_EQ(volume->valore, "30");
    // The action names the control only; the slider supplies the value.
    EXPECT_EQ(volume->azione, (Azione{Comando::imposta, {}, {Ctrl::volume}}));
}

TEST_F(SchedaSistemaTest, TheLanguagePickerListsTheChoicesWithTheStoredOneSelected) {
    // The choice is set before descrivi(), because the texts are produced in the language in force
    // at that moment.
    Lingua::impostaScelta(Lingua::english);
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.blocco("lingua", {"lingua", "etichetta"})->testo, "App language");
    const std::optional<Blocco> scelta = d.blocco("lingua", {"lingua", "scelta"});
    EXPECT_EQ(scelta->tipo, Blocco::Tipo::selettore);
    EXPECT_EQ(scelta->larghezzaFissa, 220);
    EXPECT_TRUE(scelta->spazio);
    // The second field is the code a press sends: 0 follows the Mac, 1 is Italian, 2 is English.
    // The language names themselves are not translated.
    EXPECT_EQ(opzioni(scelta), (std::vector<OpzioneVista>{{"Automatic (Mac language)", 0, false},
                                                          {"Italiano", 1, false},
                                                          {"English", 2, true}}));
    EXPECT_EQ(scelta->azione, Azione{Comando::lingua});
}

TEST_F(SchedaSistemaTest, ChoosingALanguageDescribesTheTabInIt) {
    // Sends code 2, English, and the next description must already use it, with no monitor plugged
    // in.
    premi(descrivi().blocco("lingua", {"lingua", "scelta"}), 2);
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.sezione("lingua")->titolo, "Language");
    EXPECT_EQ(std::get<2>(opzioni(d.blocco("lingua", {"lingua", "scelta"}))[2]), true);
}

TEST_F(SchedaSistemaTest, PowerSavingShowsTheCachedValueAndWritesOneOrZero) {
    collega();
    const std::optional<Blocco> spento = descrivi().blocco("sistema", {"risparmio"});
    EXPECT_EQ(spento->testo, "Risparmio energetico del monitor");
    EXPECT_FALSE(spento->attivo);
    EXPECT_TRUE(spento->abilitato);
    // The switch appends 1 or 0 itself.
    EXPECT_EQ(spento->azione, (Azione{Comando::imposta, {}, {Ctrl::risparmio}}));
    premi(spento, 1);
    // Runs the queued write, so that the next description finds the new value.
    mondo.pompa();
    EXPECT_TRUE(descrivi().blocco("sistema", {"risparmio"})->attivo);
    // Takes the block from a new description, since `spento` dates from before the first press.
    premi(descrivi().blocco("sistema", {"risparmio"}), 0);
    mondo.pompa();
    EXPECT_FALSE(descrivi().blocco("sistema", {"risparmio"})->attivo);
    // Collects every value written to this control, in order, to show that each press caused
    // exactly one write: 1, then 0.
    std::vector<int> scritti;
    for (const MondoSimulato::Scrittura& s : mondo.scrittureDi(Ctrl::risparmio)) {
        scritti.push_back(s.valore);
    }
    EXPECT_EQ(scritti, (std::vector<int>{1, 0}));
}

TEST_F(SchedaSistemaTest, OnlyTheOsdLanguagesTheMonitorDeclaresAreOffered) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    // Narrows the simulated monitor's OSD languages to codes 2 and 5, with 5 in use.
    modello.vcp[0xCC].valori = {0x02, 0x05};
    modello.vcp[0xCC].corrente = 0x05;
    // The capability string is built from the control table at the moment of the call, so it has
    // to be rebuilt after the edits above or it would still declare the earlier languages.
    modello.capacita = ModelloMonitor::componiCapacita(modello.nome, modello.vcp);
    collega(modello);
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.blocco("sistema", {"linguaOsd", "etichetta"})->testo, "Lingua dell'OSD");
    const std::optional<Blocco> scelta = d.blocco("sistema", {"linguaOsd", "scelta"});
    EXPECT_EQ(scelta->larghezzaFissa, 170);
    EXPECT_TRUE(scelta->abilitato);
    // The monitor lists 2 before 5 but the picker shows 5 first: the order is the tab's own. Code
    // 5 is selected because it is the current value.
    EXPECT_EQ(opzioni(scelta),
              (std::vector<OpzioneVista>{{"Italiano", 5, true}, {"English", 2, false}}));
    EXPECT_EQ(scelta->azione, (Azione{Comando::imposta, {}, {Ctrl::lingua}}));
}

TEST_F(SchedaSistemaTest, TheInformationRowsOfAProArt) {
    collega();
    const SezioniProva d = descrivi();
    // The serial is the simulated display's EDID's.
    EXPECT_EQ(righe(d), (Righe{{"Modello", "ASUS ProArt PA27JCV"},
                               {"Firmware", "—"},
                               {"Numero di serie", "1"},
                               {"Ore di utilizzo", "1234 h"},
                               {"Ingresso", "USB-C"},
                               {"Profilo colore macOS", "—"},
                               {"Funzioni dichiarate dal monitor", "lette"}}));
    // Only the figures are set in the monospaced face, not the model's name.
    std::vector<std::string> inCifre;
    for (const Blocco& b : d.sezione("info")->contenuto) {
        if (b.cifre) inCifre.push_back(b.chiave);
    }
    EXPECT_EQ(inCifre, std::vector<std::string>{"ore"});
    EXPECT_EQ(d.contenuto("info").back(), "ripristino");
    // The dot is part of the key, so the divider is a block of the section itself, while
    // {"ripristino", "testo"} is a path to a child of the reset row.
    EXPECT_EQ(d.blocco("info", {"ripristino.linea"})->tipo, Blocco::Tipo::divisore);
    EXPECT_EQ(d.blocco("info", {"ripristino", "testo"})->testo,
              "Riporta il monitor alle impostazioni di fabbrica");
    const std::optional<Blocco> ripristina = d.blocco("info", {"ripristino", "ripristina"});
    EXPECT_EQ(ripristina->testo, "Ripristina…");
    EXPECT_EQ(ripristina->stile, Blocco::Stile::distruttivo);
    EXPECT_TRUE(ripristina->abilitato);
    EXPECT_EQ(ripristina->azione, Azione{Comando::ripristinaFabbrica});
}

TEST_F(SchedaSistemaTest, TheColourProfileRowNamesTheAssignedProfile) {
    collega();
    ProfiliColore::impostaAssegnato(std::string("ASUS_Display_AdobeRGB.icm"));
    // The refresh comes after the assignment, so that the description below can take the new
    // profile into account.
    aggiorna();
    const std::optional<Blocco> riga = descrivi().blocco("info", {"profiloColore"});
    ASSERT_TRUE(riga);
    // The row shows a readable name, not the file name assigned above.
    EXPECT_EQ(riga->valore, "Adobe RGB (ASUS)");
}

TEST_F(SchedaSistemaTest, AMonitorWithoutUsageHoursHasNoSuchRow) {
    collega(ModelloMonitor::vg27aq());
    const SezioniProva d = descrivi();
    // Besides the usage hours, the colour profile row is also absent for this model.
    EXPECT_EQ(righe(d), (Righe{{"Modello", "ASUS TUF VG27AQ"},
                               {"Firmware", "—"},
                               {"Numero di serie", "1"},
                               {"Ingresso", "DisplayPort"},
                               {"Funzioni dichiarate dal monitor", "lette"}}));
}

TEST_F(SchedaSistemaTest, WithoutAMonitorEverythingIsUnknownAndNothingCanBeChanged) {
    aggiorna();
    const SezioniProva d = descrivi();
    // Unlike on the VG27AQ, the usage hours keep their row, with a dash: there is no monitor yet
    // to say that it lacks them. The colour profile row is absent.
    EXPECT_EQ(righe(d), (Righe{{"Modello", "—"},
                               {"Firmware", "—"},
                               {"Numero di serie", "—"},
                               {"Ore di utilizzo", "—"},
                               {"Ingresso", "—"},
                               {"Funzioni dichiarate dal monitor", "—"}}));
    EXPECT_FALSE(d.blocco("sistema", {"risparmio"})->abilitato);
    EXPECT_FALSE(d.blocco("audio", {"volume"})->abilitato);
    // The disabled state must reach the row's children as well, so the label and the picker are
    // checked one by one.
    EXPECT_FALSE(d.blocco("sistema", {"linguaOsd"})->abilitato);
    EXPECT_FALSE(d.blocco("sistema", {"linguaOsd", "scelta"})->abilitato);
    EXPECT_FALSE(d.blocco("sistema", {"linguaOsd", "etichetta"})->abilitato);
    EXPECT_FALSE(d.blocco("info", {"ripristino", "ripristina"})->abilitato);
}

TEST_F(SchedaSistemaTest, InEnglishTheRowsAreNamedInEnglishAndTheValuesStayVerbatim) {
    Lingua::impostaScelta(Lingua::english);
    collega();
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.sezione("info")->titolo, "Information and reset");
    // The model's name is the same in both languages, whereas the value of the last row is
    // translated from "lette" to "read".
    EXPECT_EQ(righe(d).front(), (std::pair<std::string, std::string>{"Model", "ASUS ProArt PA27JCV"}));
    EXPECT_EQ(righe(d).back(),
              (std::pair<std::string, std::string>{"Functions declared by the monitor", "read"}));
}

}  // namespace
}  // namespace velarco
