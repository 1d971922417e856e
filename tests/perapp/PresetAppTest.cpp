/*
 * Runs the per-app modes against a simulated computer and monitor, and checks which mode writes
 * follow as applications come to the front. An activation passes through the queued work to
 * PresetApp, which may write a rule's mode or restore the remembered one; the monitor's log of
 * writes to 0xE3 shows the outcome, and regolaAttiva and modoPrecedente show the state kept
 * between activations. The mode has to be read into the cache before the first activation, or
 * there is nothing to remember. Further tests cover loading and saving the rules and the switch,
 * and adding rules through the application chooser.
 */
#include "perapp/PresetApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "../MondoSimulato.h"
#include "base/Lingua.h"
#include "colour/ProfiliColore.h"
#include "finestre/Finestre.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "platform/Dialoghi.h"

namespace velarco {
namespace {

using namespace std::chrono_literals;
using Regola = PresetApp::Regola;
using Stato = ComputerSimulato::Stato;

const Regola photoshop{"com.adobe.Photoshop", "Photoshop", "/Applications/Photoshop.app", 8};
const Regola safari{"com.apple.Safari", "Safari", "/Applications/Safari.app", 5};

// The ProArt monitor in mode `valore`; its firmware also has the HDR mode HLG BT.2100 (17).
ModelloMonitor inModo(int valore) {
    // `valore` is the whole 16-bit value with the mode code in its high byte: 0x0AFF stands for
    // mode 10, since 0x0AFF >> 8 is 10.
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    modello.vcp[0xE3].corrente = static_cast<std::uint16_t>(valore);
    modello.vcp[0xE3].valori.push_back(17);
    // Code 17 is added to the monitor's own mode list as well as to the values of the control.
    modello.modi.push_back({17, {}, {}});
    return modello;
}

// The simulated computer with Photoshop, Safari and a helper without a bundle identifier
// running, the per-app modes started; the monitor is plugged by each test.
class PresetAppTest : public ::testing::Test {
  protected:
    PresetAppTest() {
        // Fixes the language, because some tests compare whole Italian sentences.
        Lingua::impostaScelta(Lingua::italiano);
        for (const Regola& r : {photoshop, safari}) {
            // avviaApp returns the process identifier given to the application, which attiva later
            // needs; the 0 passed in is not the one used.
            pid[r.bundle] = mondo.computer->avviaApp({{0, r.nome, r.bundle, r.percorso}});
        }
        // "senzaBundle" is only a key of this map: the application itself has neither a bundle
        // identifier nor a path.
        pid["senzaBundle"] =
            mondo.computer->avviaApp({{0, "Aiutante", std::nullopt, std::nullopt}});
        // Finder and this application are not started here; they already run in the simulated
        // computer under these fixed identifiers.
        pid["com.apple.finder"] = 101;
        pid["it.velarco.Velarco"] = 100;
    }

    // Plugs `modello`, identifies it and reads every control into the cache.
    void collega(ModelloMonitor modello, bool leggiValori = true) {
        mondo.collegaMonitor(std::move(modello));
        MonitorASUS::shared().aggiorna();
        // Identification has to finish before the controls can be read, hence one run of the queue
        // before the reading and another after it.
        mondo.pompa();
        // Passing false skips this and leaves no cached mode, which is the starting point of the
        // SenzaCache tests.
        if (leggiValori) Immagine::shared().aggiornaTutti();
        mondo.pompa();
    }
    static PresetApp& preset() { return PresetApp::shared(); }
    void avvia(std::vector<Regola> regole) {
        // The rules are set before the start, so that the first activation already finds them.
        preset().impostaRegole(std::move(regole));
        preset().avvia();
    }
    // Brings the application with that bundle identifier to the front and lets the writes
    // reach the monitor.
    void attiva(const std::string& bundle) {
        // A failed ASSERT leaves this helper only; the calling test goes on and its later checks
        // fail too.
        ASSERT_TRUE(mondo.computer->attivaApp(pid.at(bundle))) << bundle;
        mondo.pompa();
        // Moves the simulated clock five seconds on, because a mode write is scheduled and does
        // not happen during the activation itself.
        mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 5s);
    }
    // The user chooses a mode, which reaches the monitor.
    void scegliModo(int valore) {
        // Takes the full 16-bit value, so HDR mode 17 is passed as 0x11FF.
        Immagine::shared().imposta(Ctrl::modo, valore);
        mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 5s);
    }
    std::vector<int> modiScritti() const {
        std::vector<int> valori;
        // Keeps every write to the mode control in order, the user's choices as well as those made
        // by rules.
        for (const auto& s : mondo.scrittureDi(0xE3)) valori.push_back(s.valore);
        return valori;
    }
    std::optional<std::string> precedente() const {
        const std::optional<AppInEsecuzione> app = Finestre::appPrecedente();
        if (!app) return std::nullopt;
        return app->nome;
    }

    MondoSimulato mondo;
    std::map<std::string, Pid> pid;
};

TEST_F(PresetAppTest, TwoAppsWithRulesThenOneWithoutBringBackTheModeFromBeforeBoth) {
    // The starting mode is 10, the one that must come back at the end.
    collega(inModo(0x0AFF));  // DCI-P3
    avvia({photoshop, safari});

    attiva(photoshop.bundle);
    // The rule holds the plain code 8, while the monitor receives it in the high byte, as 0x08FF.
    EXPECT_EQ(modiScritti(), std::vector<int>{0x08FF});
    EXPECT_EQ(preset().regolaAttiva(), photoshop.bundle);
    EXPECT_EQ(preset().modoPrecedente(), 10);

    attiva(safari.bundle);
    EXPECT_EQ(modiScritti(), (std::vector<int>{0x08FF, 0x05FF}));
    EXPECT_EQ(preset().regolaAttiva(), safari.bundle);
    EXPECT_EQ(preset().modoPrecedente(), 10) << "the first rule's remembered mode stays";

    attiva("com.apple.finder");
    // Finder has no rule, so the remembered 10 is written back as 0x0AFF and both pieces of state
    // are cleared.
    EXPECT_EQ(modiScritti(), (std::vector<int>{0x08FF, 0x05FF, 0x0AFF}));
    EXPECT_EQ(preset().regolaAttiva(), std::nullopt);
    EXPECT_EQ(preset().modoPrecedente(), std::nullopt);
    EXPECT_EQ(mondo.monitor->valore(0xE3).value_or(0) >> 8, 10);

    attiva(safari.bundle);
    EXPECT_EQ(preset().modoPrecedente(), 10) << "remembered afresh";
}

TEST_F(PresetAppTest, InHdrNothingIsWrittenAndWhatIsRememberedStays) {
    collega(inModo(0x0AFF));
    avvia({photoshop, safari});
    attiva(photoshop.bundle);
    ASSERT_EQ(modiScritti(), std::vector<int>{0x08FF});

    // The user puts the monitor in HDR while Photoshop's rule is applied.
    scegliModo(0x11FF);
    attiva("com.apple.finder");
    attiva(safari.bundle);
    // The 0x11FF is the user's own choice; neither Finder nor Safari has added a write.
    EXPECT_EQ(modiScritti(), (std::vector<int>{0x08FF, 0x11FF}));
    // Photoshop's rule still counts as the active one although two other applications have been in
    // front since, so the mode from before it is not lost.
    EXPECT_EQ(preset().regolaAttiva(), photoshop.bundle);
    EXPECT_EQ(preset().modoPrecedente(), 10);
    EXPECT_EQ(precedente(), "Safari") << "the window zones still follow the app in front";

    // Out of HDR, the next application applies or restores as usual.
    scegliModo(0x01FF);
    attiva("com.apple.finder");
    // Finder brings back 10, from before Photoshop's rule, and not the 1 the user chose on leaving
    // HDR, because that rule was still active.
    EXPECT_EQ(modiScritti(), (std::vector<int>{0x08FF, 0x11FF, 0x01FF, 0x0AFF}));
    EXPECT_EQ(preset().regolaAttiva(), std::nullopt);
}

// The desktop's colour profile follows each mode written, as after a choice of the user's.
TEST_F(PresetAppTest, TheColourProfileFollowsEachModeWritten) {
    namespace fs = std::filesystem;
    collega(inModo(0x05FF));
    // The profiles must exist as files before a mode is written. Their content is just their own
    // name, enough for this test.
    fs::create_directories(ProfiliColore::sorgentiASUS());
    for (const char* file : {"ASUS_Display_sRGB.icm", "ASUS_Display_AdobeRGB.icm"}) {
        std::ofstream(ProfiliColore::sorgentiASUS() / file, std::ios::binary) << file;
    }
    const std::string uuid = *mondo.mondo().piattaforma().display->info(mondo.display)->uuid;
    // Looks up the profile assigned to the simulated display, or nothing. The inner lambda needs
    // its explicit return type because its two returns have different types.
    const auto profilo = [&]() -> std::optional<fs::path> {
        return mondo.computer->leggi([&](const Stato& s) -> std::optional<fs::path> {
            const auto trovato = s.profili.find(uuid);
            if (trovato == s.profili.end()) return std::nullopt;
            return trovato->second;
        });
    };
    avvia({photoshop});
    attiva(photoshop.bundle);
    // Mode 8 goes with the Adobe RGB file and mode 5 with the sRGB one, both expected in the
    // application's own profile folder rather than in the source folder.
    EXPECT_EQ(profilo(), ProfiliColore::cartella() / "ASUS_Display_AdobeRGB.icm");
    attiva("com.apple.finder");
    EXPECT_EQ(profilo(), ProfiliColore::cartella() / "ASUS_Display_sRGB.icm");
}

TEST_F(PresetAppTest, AnAppWithARuleWhileTheMonitorIsInHdrChangesNothing) {
    collega(inModo(0x11FF));  // HDR HLG BT.2100
    avvia({photoshop});
    attiva(photoshop.bundle);
    EXPECT_TRUE(modiScritti().empty());
    // Nothing was applied before HDR here, so no rule becomes active and no mode is remembered.
    EXPECT_EQ(preset().regolaAttiva(), std::nullopt);
    EXPECT_EQ(preset().modoPrecedente(), std::nullopt);
}

TEST_F(PresetAppTest, ThisAppsOwnWindowsNeitherApplyNorRestoreNorCountAsTheAppBefore) {
    collega(inModo(0x05FF));
    avvia({photoshop});
    attiva(photoshop.bundle);
    // Opening this application's own panel must not count as leaving Photoshop: the rule stays
    // active, and mode 5 is restored only when Finder follows.
    attiva("it.velarco.Velarco");
    EXPECT_EQ(modiScritti(), std::vector<int>{0x08FF});
    EXPECT_EQ(preset().regolaAttiva(), photoshop.bundle);
    EXPECT_EQ(precedente(), "Photoshop");

    attiva("com.apple.finder");
    EXPECT_EQ(modiScritti(), (std::vector<int>{0x08FF, 0x05FF}));
    EXPECT_EQ(precedente(), "Finder");
}

TEST_F(PresetAppTest, SwitchedOffOrWithoutABundleNothingChangesButTheAppBeforeIsRecorded) {
    collega(inModo(0x05FF));
    avvia({photoshop});
    attiva(photoshop.bundle);
    // Switching off leaves the active rule and the remembered mode as they are; activations just
    // stop acting on them.
    preset().impostaAttivo(false);
    attiva("com.apple.finder");
    EXPECT_EQ(modiScritti(), std::vector<int>{0x08FF}) << "the remembered mode is not restored";
    EXPECT_EQ(preset().regolaAttiva(), photoshop.bundle);
    EXPECT_EQ(precedente(), "Finder");

    preset().impostaAttivo(true);
    // An application without a bundle identifier can match no rule, yet it does not count as
    // leaving the active one either.
    attiva("senzaBundle");
    EXPECT_EQ(modiScritti(), std::vector<int>{0x08FF});
    EXPECT_EQ(preset().regolaAttiva(), photoshop.bundle);
    EXPECT_EQ(precedente(), "Aiutante");
}

TEST_F(PresetAppTest, ARuleForTheModeAlreadyOnWritesNothingAndLeavingRestoresNothing) {
    // The monitor is already in the rule's mode 8, so there is nothing to write, and returning to
    // Finder has nothing to undo.
    collega(inModo(0x08FF));
    avvia({photoshop});
    attiva(photoshop.bundle);
    attiva("com.apple.finder");
    EXPECT_TRUE(modiScritti().empty());
    EXPECT_EQ(preset().regolaAttiva(), std::nullopt);
}

// `modo` is the code in the rule and `scritti` the full list of mode writes expected by the end of
// the test.
struct CasoSenzaCache {
    std::int64_t modo;
    std::vector<int> scritti;
};

class SenzaCache : public PresetAppTest, public ::testing::WithParamInterface<CasoSenzaCache> {};

// With no cached mode the rule's mode is written unless it is 0; nothing is remembered, so
// leaving restores nothing.
TEST_P(SenzaCache, TheRulesModeIsWrittenUnlessItIsZero) {
    // Connects without reading the controls, so the mode in use is unknown to the cache.
    collega(ModelloMonitor::pa27jcv(), false);
    Regola regola = photoshop;
    regola.modo = GetParam().modo;
    avvia({regola});
    attiva(photoshop.bundle);
    // The rule becomes active even when its code is one that writes nothing, such as 0 or 256.
    EXPECT_EQ(preset().regolaAttiva(), photoshop.bundle);
    EXPECT_EQ(preset().modoPrecedente(), std::nullopt);
    attiva("com.apple.finder");
    EXPECT_EQ(modiScritti(), GetParam().scritti);
    EXPECT_EQ(preset().regolaAttiva(), std::nullopt);
}

// Cutting a code down to one byte would turn 256 into 0 and -1 into 255, so these cases tell a
// range check from a truncation.
INSTANTIATE_TEST_SUITE_P(PresetApp, SenzaCache,
                         ::testing::Values(CasoSenzaCache{8, {0x08FF}}, CasoSenzaCache{0, {}},
                                           // A code beyond one byte selects no mode.
                                           CasoSenzaCache{256, {}}, CasoSenzaCache{-1, {}},
                                           CasoSenzaCache{std::numeric_limits<std::int64_t>::max(),
                                                          {}}));

// A code beyond one byte is refused before anything is scheduled: nothing is written and no
// colour profile alignment is set to follow it, as it is after a one-byte code.
TEST_F(PresetAppTest, AModeCodeBeyondOneByteSchedulesNothing) {
    collega(ModelloMonitor::pa27jcv(), false);
    // The refused code has to come first: the log of writes grows across the rounds, and after
    // 0x08 it would no longer be empty.
    for (const auto& [modo, programma] :
         {std::pair<std::int64_t, bool>{0x100, false}, {0x08, true}}) {
        Regola regola = photoshop;
        regola.modo = modo;
        avvia({regola});
        const std::size_t prima = mondo.orologio().programmate();
        // Activates the application directly, because attiva() would also run the clock five
        // seconds on; here the work scheduled by the activation can be compared with the count
        // taken just before.
        ASSERT_TRUE(mondo.computer->attivaApp(pid.at(photoshop.bundle)));
        mondo.pompa();
        EXPECT_EQ(mondo.orologio().programmate() > prima, programma) << modo;
        EXPECT_EQ(modiScritti().empty(), !programma) << modo;
        // Leaves the rule, so that the next round starts with a new activation of Photoshop.
        attiva("com.apple.finder");
    }
}

// Rules as stored: the canonical encoding of `regole`.
std::string codificate(const std::vector<Regola>& regole) {
    // `value()` throws when the rules have no encoding, so a wrong expectation cannot pass as an
    // empty one.
    return PresetApp::codifica(regole).value();
}

TEST_F(PresetAppTest, StoredRulesAreReadInOrderAndSavedBackReencoded) {
    // The fields are out of order, the spacing is loose and "versione" is unknown to a rule. The
    // text must be stored before the rules are first read.
    mondo.impostazioni().imposta(
        PresetApp::chiaveRegole,
        std::string(R"([{"modo": 8, "percorso": "/Applications/Photoshop.app", "nome": "Photoshop",
                        "bundle": "com.adobe.Photoshop", "versione": 3},
                       {"bundle": "com.apple.Safari", "nome": "Safari",
                        "percorso": "/Applications/Safari.app", "modo": 5}])"));
    EXPECT_EQ(preset().regole(), (std::vector<Regola>{photoshop, safari}));
    // Reading alone is enough to save the canonical form: fields in a fixed order, no spaces, the
    // unknown field dropped.
    EXPECT_EQ(
        mondo.impostazioni().testo(PresetApp::chiaveRegole),
        R"([{"bundle":"com.adobe.Photoshop","nome":"Photoshop","percorso":"/Applications/Photoshop.app","modo":8},{"bundle":"com.apple.Safari","nome":"Safari","percorso":"/Applications/Safari.app","modo":5}])");
    // The text decoded, so no copy of it is kept aside.
    EXPECT_FALSE(mondo.impostazioni().valore(PresetApp::chiaveIlleggibile));
}

// Shapes that decode as they are: modes no monitor knows, the same application twice, no
// rules, the JSON as bytes.
TEST_F(PresetAppTest, UnknownModesAndDuplicatesAreKept) {
    const Regola ignoto{"com.adobe.Photoshop", "Photoshop", "/Applications/Photoshop.app", 99};
    const Regola negativo{"com.adobe.Photoshop", "PS", "/x", -5};
    const std::string testo = codificate({ignoto, negativo});
    // Stored as bytes rather than as text. The rules must still load, and the value comes back as
    // text once it has been saved again.
    mondo.impostazioni().imposta(PresetApp::chiaveRegole, Bytes(testo.begin(), testo.end()));
    EXPECT_EQ(preset().regole(), (std::vector<Regola>{ignoto, negativo}));
    EXPECT_EQ(mondo.impostazioni().testo(PresetApp::chiaveRegole), testo);
}

class RegoleIlleggibili : public PresetAppTest, public ::testing::WithParamInterface<Valore> {};

// Whatever does not decode gives no rules and stays stored, untouched, until the first save;
// that save keeps it under its own key. Nothing else stored changes.
TEST_P(RegoleIlleggibili, StartEmptyAndAreKeptAsideAtTheFirstSave) {
    Impostazioni& impostazioni = mondo.impostazioni();
    impostazioni.imposta(PresetApp::chiaveRegole, GetParam());
    // An unrelated setting, there to show that neither the loading nor the save touches it.
    impostazioni.imposta("layoutMultiFrame", std::string("4q"));
    // A copy of all the settings, edited further down into the exact result expected after the
    // save.
    std::map<std::string, Valore> prima = impostazioni.tutte();

    EXPECT_TRUE(preset().regole().empty());
    EXPECT_TRUE(preset().attivo());
    // Comparing every setting shows that reading rules that do not decode writes nothing, unlike
    // reading ones that do.
    EXPECT_EQ(impostazioni.tutte(), prima);

    preset().impostaRegole({photoshop});
    // After the first save the old value sits unchanged, with its own type, under the second key,
    // and the new rules take its former place.
    prima[PresetApp::chiaveIlleggibile] = GetParam();
    prima[PresetApp::chiaveRegole] = codificate({photoshop});
    EXPECT_EQ(impostazioni.tutte(), prima);

    // Only once: later saves leave the kept value as it is.
    impostazioni.imposta(PresetApp::chiaveIlleggibile, std::string("visto"));
    preset().impostaRegole({});
    EXPECT_EQ(impostazioni.testo(PresetApp::chiaveIlleggibile), "visto");
}

// The cases go from text that is not JSON, through wrong shapes and missing or mistyped fields, to
// stored values that are not text. 8.5 is not a whole number, and 1e30 and 18446744073709551615
// exceed the 64-bit signed maximum of 9223372036854775807. One incomplete rule discards the valid
// one before it, and so does text after the closing bracket.
INSTANTIATE_TEST_SUITE_P(
    PresetApp, RegoleIlleggibili,
    ::testing::Values(
        Valore(std::string("non è JSON")), Valore(std::string("")), Valore(std::string("{}")),
        Valore(std::string("[1]")), Valore(std::string("[[]]")), Valore(std::string("null")),
        Valore(std::string(R"([{"bundle": "a", "nome": "A", "percorso": "/A"}])")),
        Valore(std::string(R"([{"bundle": "a", "nome": "A", "percorso": "/A", "modo": "8"}])")),
        Valore(std::string(R"([{"bundle": "a", "nome": "A", "percorso": "/A", "modo": 8.5}])")),
        Valore(std::string(R"([{"bundle": "a", "nome": "A", "percorso": "/A", "modo": null}])")),
        Valore(std::string(R"([{"bundle": 3, "nome": "A", "percorso": "/A", "modo": 8}])")),
        Valore(std::string(R"([{"bundle": "a", "nome": "A", "percorso": "/A", "modo": 1e30}])")),
        Valore(std::string(
            R"([{"bundle": "a", "nome": "A", "percorso": "/A", "modo": 18446744073709551615}])")),
        Valore(std::string(R"([{"bundle": "a", "nome": "A", "percorso": "/A", "modo": 8},
                               {"bundle": "b"}])")),
        Valore(std::string(R"([{"bundle": "a", "nome": "A", "percorso": "/A", "modo": 8}] x)")),
        Valore(std::int64_t{7}), Valore(true), Valore(std::vector<std::int64_t>{1, 2})));

struct CasoAttivo {
    // Empty means that nothing is stored under the key.
    std::optional<Valore> memorizzato;
    bool attivo;
};

class InterruttoreMemorizzato : public PresetAppTest,
                                public ::testing::WithParamInterface<CasoAttivo> {};

TEST_P(InterruttoreMemorizzato, OnlyAStoredFalseStartsSwitchedOff) {
    if (GetParam().memorizzato)
        mondo.impostazioni().imposta(PresetApp::chiaveAttivo, *GetParam().memorizzato);
    EXPECT_EQ(preset().attivo(), GetParam().attivo);
}

// Only a stored boolean false switches the feature off: the integer 0 and the text "false" have
// another type and count as on, like a missing setting.
INSTANTIATE_TEST_SUITE_P(PresetApp, InterruttoreMemorizzato,
                         ::testing::Values(CasoAttivo{std::nullopt, true}, CasoAttivo{false, false},
                                           CasoAttivo{true, true},
                                           CasoAttivo{std::int64_t{0}, true},
                                           CasoAttivo{std::string("false"), true}));

// avvia() is not called here: saving does not depend on the per-app modes having been started.
TEST_F(PresetAppTest, EveryChangeIsSavedAtOnce) {
    preset().impostaAttivo(false);
    EXPECT_EQ(mondo.impostazioni().booleano(PresetApp::chiaveAttivo), false);
    preset().impostaRegole({safari, photoshop});
    EXPECT_EQ(mondo.impostazioni().testo(PresetApp::chiaveRegole), codificate({safari, photoshop}));
}

TEST_F(PresetAppTest, RulesThatCannotBeEncodedLeaveWhatIsStored) {
    preset().impostaRegole({safari});
    Regola rotto = photoshop;
    // The byte FF is never valid in UTF-8, so this name cannot be written as JSON text.
    rotto.nome = "Photo\xFFshop";
    preset().impostaRegole({rotto});
    // The rules in memory change all the same; just the stored text stays at the last set that
    // could be encoded.
    EXPECT_EQ(preset().regole(), std::vector<Regola>{rotto});
    EXPECT_EQ(mondo.impostazioni().testo(PresetApp::chiaveRegole), codificate({safari}));
}

// The applications the chooser will answer with.
class AggiungiTest : public PresetAppTest {
  protected:
    AggiungiTest() {
        // Maps paths to bundle identifiers. Two of the paths share one identifier, to test that an
        // application is added once.
        mondo.computer->modifica([](Stato& s) {
            s.pacchetti["/Applications/Final Cut Pro.app"] = "com.apple.FinalCut";
            s.pacchetti["/Applications/Utility/Foo.app.app"] = "com.example.foo";
            s.pacchetti["/Applications/Foo copia.app"] = "com.example.foo";
        });
    }
    void rispondi(std::optional<std::vector<std::string>> percorsi) {
        // Adds one answer to the queue the chooser reads from; an empty optional stands for the
        // user cancelling.
        mondo.computer->modifica([&](Stato& s) { s.risposteScelte.push_back(percorsi); });
    }
    std::vector<SceltaApplicazioni> scelte() const {
        return mondo.computer->leggi([](const Stato& s) { return s.scelte; });
    }
};

TEST_F(AggiungiTest, EachNewApplicationChosenGetsARuleInOrderAndIsSaved) {
    collega(ModelloMonitor::pa27jcv());
    preset().impostaRegole({photoshop});
    // Photoshop already has a rule, Rotto.app has no known package, and "Foo copia" has the same
    // bundle as the Foo added just before it. Those three are skipped, so six chosen paths give
    // three new rules, in the order chosen.
    rispondi(std::vector<std::string>{
        "/Applications/Final Cut Pro.app", photoshop.percorso, "/Applications/Rotto.app",
        "/Applications/Utility/Foo.app.app", "/Applications/Foo copia.app", safari.percorso});
    preset().aggiungi();

    // The names come from the file names without their suffix; for Foo.app.app both suffixes go.
    // Each new rule gets mode 8, which this monitor offers.
    const std::vector<Regola> attese{
        photoshop,
        {"com.apple.FinalCut", "Final Cut Pro", "/Applications/Final Cut Pro.app", 8},
        {"com.example.foo", "Foo", "/Applications/Utility/Foo.app.app", 8},
        {safari.bundle, "Safari", safari.percorso, 8}};
    EXPECT_EQ(preset().regole(), attese);
    EXPECT_EQ(mondo.impostazioni().testo(PresetApp::chiaveRegole), codificate(attese));

    const std::vector<SceltaApplicazioni> mostrate = scelte();
    // One chooser, which allows several selections, served all six paths.
    ASSERT_EQ(mostrate.size(), 1u);
    EXPECT_EQ(mostrate[0].cartella, "/Applications");
    EXPECT_EQ(mostrate[0].pulsante, "Aggiungi");
    EXPECT_EQ(mostrate[0].messaggio,
              "Scegli le app che devono usare una modalità ProArt quando sono in primo piano");
    EXPECT_TRUE(mostrate[0].multipla);
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.pila.front(); }), 100)
        << "the chooser brings this application to the front";
}

TEST_F(AggiungiTest, CancellingAddsNothingAndSavesNothing) {
    // This text does not decode, so any save would replace it and move it to the other key.
    // Finding it unchanged proves that cancelling saves nothing.
    mondo.impostazioni().imposta(PresetApp::chiaveRegole, std::string("rotto"));
    Lingua::impostaScelta(Lingua::english);
    rispondi(std::nullopt);
    preset().aggiungi();
    EXPECT_TRUE(preset().regole().empty());
    EXPECT_EQ(mondo.impostazioni().testo(PresetApp::chiaveRegole), "rotto");
    ASSERT_EQ(scelte().size(), 1u);
    EXPECT_EQ(scelte()[0].pulsante, "Add");
    EXPECT_EQ(scelte()[0].messaggio,
              "Choose the apps that should use a ProArt mode when they are in front");
}

// `capacita` is the capability string the monitor is taken to declare, and `modo` the mode the new
// rule must get.
struct CasoModoNuovo {
    std::optional<std::string> capacita;  // none: no monitor
    std::int64_t modo;
};

class ModoNuovo : public AggiungiTest, public ::testing::WithParamInterface<CasoModoNuovo> {};

// Adobe RGB when the monitor offers it, else the first mode it offers (in the order of every
// mode list), else Native.
TEST_P(ModoNuovo, ComesFromTheModesTheMonitorOffers) {
    if (GetParam().capacita) {
        // The string is stored under the model's key before the monitor is plugged in, so that
        // identification uses it instead of the simulated monitor's own.
        mondo.impostazioni().imposta("capacita.PA27JCV", *GetParam().capacita);
        collega(ModelloMonitor::pa27jcv());
    }
    rispondi(std::vector<std::string>{"/Applications/Final Cut Pro.app"});
    preset().aggiungi();
    ASSERT_EQ(preset().regole().size(), 1u);
    EXPECT_EQ(preset().regole()[0].modo, GetParam().modo);
}

// The codes inside E3(...) are hexadecimal. With 01 05 08 0A the list contains 8, so 8 wins
// although 1 comes first. With 0E 0A the result is 10 and not 14, because the mode list's order
// decides and not the string's. Without E3, or without a monitor, the result is 1.
INSTANTIATE_TEST_SUITE_P(PresetApp, ModoNuovo,
                         ::testing::Values(CasoModoNuovo{"vcp(10 12 E3(01 05 08 0A))", 8},
                                           CasoModoNuovo{"vcp(10 12 E3(01 05))", 1},
                                           CasoModoNuovo{"vcp(10 12 E3(0E 0A))", 10},
                                           CasoModoNuovo{"vcp(10 12)", 1},
                                           CasoModoNuovo{std::nullopt, 1}));

}  // namespace
}  // namespace velarco
