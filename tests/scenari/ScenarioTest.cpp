/*
 * Checks how scenario JSON becomes a Scenario value: the defaults, the fields of the initial
 * state, the order of the timeline, monitor models, input names and the messages for bad input.
 * Good texts go through scenarioDi, which fails the test by itself on a refusal. Bad ones go
 * straight to Scenario::analizza, so that the message can be compared. Files on disk go through
 * Scenario::leggi. No simulation is run here.
 */
#include "scenari/Scenario.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "ScenariDiProva.h"
#include "base/Impostazioni.h"

namespace velarco {
namespace {

TEST(Scenario, AnEmptyObjectIsTheBuiltInScenario) {
    const Scenario s = scenarioDi("{}");
    // ASSERT and not EXPECT, because the lines below dereference s.monitor and must not run when
    // it is empty.
    ASSERT_TRUE(s.monitor);
    EXPECT_EQ(s.monitor->modello.nome, "PA27JCV");
    EXPECT_EQ(s.monitor->modello.capacita, ModelloMonitor::pa27jcv().capacita);
    EXPECT_EQ(s.monitor->ingressoMac, 0x1A);
    // Both inputs come from the defaults: 0x1A, where the Mac is, and 0x11, which is HDMI.
    EXPECT_EQ(s.monitor->computerAccesi, (std::set<std::uint8_t>{0x1A, 0x11}));
    EXPECT_EQ(s.monitor->orientamento, 1);
    EXPECT_TRUE(s.monitor->acceso);
    EXPECT_TRUE(s.laptop);
    EXPECT_FALSE(s.studioDisplay);
    EXPECT_EQ(s.luminositaStudio, 0.5);
    EXPECT_TRUE(s.displayWidgetCenter);
    EXPECT_TRUE(s.cronologia.empty());
    // With neither "fino" nor any event to count from, the default length is 10 s.
    EXPECT_EQ(s.durataPredefinita(), 10s);
}

TEST(Scenario, ReadsEveryPartOfTheInitialState) {
    // The values for the displays, the orientation and the power state differ from the defaults
    // checked in the test above, so a field the reader skipped would show up as a failed
    // comparison.
    const Scenario s = scenarioDi(R"({
        "nome": "tutto", "fino": 12.5,
        "monitor": {
            "modello": {"base": "VG27AQ", "nome": "VG27AQL1A",
                        "vcp": {"0x10": {"corrente": 30}, "0x62": null,
                                "0xAA": {"massimo": 4, "corrente": 1, "valori": [1, 2, 3, 4],
                                         "solaLettura": true}},
                        "ingressi": ["HDMI", "DisplayPort", 18],
                        "rispondeSuAltroIngresso": false,
                        "ritardi": {"scrittura": 0.2}, "codiciLenti": ["0x14"]},
            "valori": {"contrasto": 10, "0x87": "0x20"},
            "ingressoMac": "DisplayPort", "computerAccesi": ["HDMI 2"],
            "orientamento": 5, "acceso": false,
            "guasti": {"nak": 0.25, "seme": 9}
        },
        "display": {"laptop": false, "studioDisplay": true, "luminositaStudio": 0.25},
        "displayWidgetCenter": false,
        "app": [{"nome": "Safari", "bundle": "com.apple.Safari", "politica": "normale",
                 "finestre": [{"titolo": "Apple", "x": 10, "y": 20, "ridotta": true}]}],
        "primoPiano": "Safari",
        "file": {"Library/a.txt": "ciao", "b.json": {"k": [1]}},
        "impostazioni": {"enabled": false, "interval": 0.5, "n": 3, "t": "x",
                         "l": [1, 2], "collegamenti": {"mac": 26}},
        "impostazioniSuFile": true
    })");
    ASSERT_TRUE(s.monitor);
    const ModelloMonitor& m = s.monitor->modello;
    EXPECT_EQ(m.nome, "VG27AQL1A");
    // An entry under "vcp" changes the base's entry field by field: 0x10 gives "corrente" alone,
    // so 30 replaces the current value and the maximum is left as it was.
    EXPECT_EQ(m.vcp.at(0x10).corrente, 30);
    EXPECT_EQ(m.vcp.at(0x10).massimo, 100);  // kept from the base
    // A null entry takes the code out of the model's table, which is different from leaving the
    // code out of the JSON.
    EXPECT_FALSE(m.vcp.contains(0x62));
    EXPECT_TRUE(m.vcp.at(0xAA).solaLettura);
    // "valori" is applied on top of the model and takes either a control name or a hex code as its
    // key: "contrasto" lands on 0x12. The value may be a hex string too, so "0x20" is stored as
    // 32.
    EXPECT_EQ(m.vcp.at(0x12).corrente, 10);
    EXPECT_EQ(m.vcp.at(0x87).corrente, 0x20);
    EXPECT_EQ(m.vcp.at(0x60).corrente, 0x0F);  // shows the Mac at power-up
    // A changed table declares what it holds.
    EXPECT_EQ(m.capacita, ModelloMonitor::componiCapacita("VG27AQL1A", m.vcp));
    // The values 1 to 4 given for 0xAA must come out in the capability string as two-digit hex, in
    // the order of the array.
    EXPECT_NE(m.capacita.find("AA(01 02 03 04)"), std::string::npos);
    // Names turn into input codes and a plain number is taken as the code itself, in the order
    // written: "HDMI" is 0x11, "DisplayPort" is 0x0F and 18 is 0x12.
    EXPECT_EQ(m.ingressi, (std::vector<std::uint8_t>{0x11, 0x0F, 0x12}));
    EXPECT_FALSE(m.rispondeSuAltroIngresso);
    // Delays are written in seconds and may have a fraction: 0.2 becomes 200 ms.
    EXPECT_EQ(m.ritardi.scrittura, 200ms);
    EXPECT_EQ(m.codiciLenti, (std::set<std::uint8_t>{0x14}));
    EXPECT_EQ(s.monitor->ingressoMac, 0x0F);
    // The JSON lists just "HDMI 2" (0x12), yet the set also holds 0x0F: the Mac's own input is
    // added to the computers that are on.
    EXPECT_EQ(s.monitor->computerAccesi, (std::set<std::uint8_t>{0x0F, 0x12}));
    EXPECT_EQ(s.monitor->orientamento, 5);
    EXPECT_FALSE(s.monitor->acceso);
    EXPECT_EQ(s.monitor->guasti.nak, 0.25);
    EXPECT_EQ(s.monitor->guasti.seme, 9u);

    EXPECT_FALSE(s.laptop);
    EXPECT_TRUE(s.studioDisplay);
    EXPECT_EQ(s.luminositaStudio, 0.25);
    EXPECT_FALSE(s.displayWidgetCenter);
    ASSERT_EQ(s.app.size(), 1u);
    EXPECT_EQ(s.app[0].info.bundle, "com.apple.Safari");
    ASSERT_EQ(s.app[0].finestre.size(), 1u);
    EXPECT_EQ(s.app[0].finestre[0].posizione, (Punto{10, 20}));
    // The window gives a position but no size, so this is the default size.
    EXPECT_EQ(s.app[0].finestre[0].dimensione, (Dimensione{800, 600}));
    EXPECT_TRUE(s.app[0].finestre[0].ridotta);
    EXPECT_EQ(s.primoPiano, "Safari");
    ASSERT_EQ(s.file.size(), 2u);
    EXPECT_EQ(s.file[0].percorso, "Library/a.txt");
    EXPECT_EQ(s.file[0].contenuto, "ciao");
    // Content written as a JSON object is stored as text. Both sides are parsed before the
    // comparison, so spacing in that text does not matter.
    EXPECT_EQ(nlohmann::json::parse(s.file[1].contenuto), nlohmann::json::parse(R"({"k":[1]})"));
    // The type of each JSON value picks the type stored: 3 stays an integer, 0.5 a floating-point
    // number and [1, 2] a list of integers. A nested object is kept as compact JSON text, so here
    // the spacing does count.
    const std::map<std::string, Valore> attese = {
        {"enabled", false},
        {"interval", 0.5},
        {"n", std::int64_t{3}},
        {"t", std::string("x")},
        {"l", std::vector<std::int64_t>{1, 2}},
        {"collegamenti", std::string(R"({"mac":26})")},
    };
    EXPECT_EQ(s.impostazioni, attese);
    EXPECT_TRUE(s.impostazioniSuFile);
    EXPECT_EQ(s.fino, 12500ms);
}

TEST(Scenario, TheTimelineRunsInTimeOrderTiesAsWritten) {
    // The events are out of order on purpose, and the two at 3 s have another event between them.
    // The sort must be stable, or "imposta" could come before "checkpoint".
    const Scenario s = scenarioDi(R"({"cronologia": [
        {"t": 3, "evento": "checkpoint", "nome": "c"},
        {"t": 1.5, "evento": "sensore", "valore": 2},
        {"t": 3, "evento": "imposta", "controllo": "luminosita", "valore": 10},
        {"t": 0.000001, "evento": "alimentazione", "acceso": true}
    ]})");
    std::vector<std::pair<Durata, std::string>> visti;
    for (const EventoScenario& e : s.cronologia) visti.emplace_back(e.quando, e.evento);
    // 0.000001 s must arrive as 1 us and not be rounded down to zero, so the conversion from
    // seconds has to keep microseconds.
    const std::vector<std::pair<Durata, std::string>> attesi = {
        {1us, "alimentazione"}, {1500ms, "sensore"}, {3s, "checkpoint"}, {3s, "imposta"}};
    EXPECT_EQ(visti, attesi);
    // The last event is at 3 s and the default length is 8 s, which leaves five seconds after it.
    EXPECT_EQ(s.durataPredefinita(), 8s);
}

TEST(Scenario, ModelsDefinedFromNothingOrByName) {
    // The raw string needs the delimiter j because the malformed capability text ends in a bracket
    // followed by a quote, which would close a plain raw string too early.
    const Scenario vuoto = scenarioDi(R"j({"monitor": {"modello": {"base": null, "nome": "X1",
        "vcp": {"0x10": {"massimo": 50, "corrente": 5}}, "ingressi": ["HDMI"],
        "capacita": "(vcp(10)"}}})j");
    EXPECT_EQ(vuoto.monitor->modello.nome, "X1");
    EXPECT_EQ(vuoto.monitor->modello.capacita, "(vcp(10)");  // as it stands, malformed
    EXPECT_TRUE(vuoto.monitor->modello.modi.empty());
    // No "ingressoMac" is given, so the Mac goes on the one input this model has, HDMI, and not on
    // the 0x1A of the built-in scenario.
    EXPECT_EQ(vuoto.monitor->ingressoMac, 0x11);

    // "modello" may be a plain string instead of an object. It then names a built-in model, taken
    // without changes.
    const Scenario rotto = scenarioDi(R"({"monitor": {"modello": "VA27EHE"}})");
    EXPECT_EQ(rotto.monitor->modello.capacita, ModelloMonitor::va27ehe().capacita);
    // The default set of computers follows the model: 0x01 and 0x11 here, against 0x1A and 0x11
    // for the PA27JCV.
    EXPECT_EQ(rotto.monitor->computerAccesi, (std::set<std::uint8_t>{0x01, 0x11}));

    // An explicit null means no monitor at all, while a missing "monitor" gives the built-in one,
    // as the first test shows.
    EXPECT_FALSE(scenarioDi(R"({"monitor": null})").monitor);
}

TEST(Scenario, EveryExampleScenarioReads) {
    for (const char* nome :
         {"predefinito.json", "guasti-30.json", "senza-monitor.json", "tuf.json", "preset-app.json"}) {
        // The check inside the loop is an EXPECT, so one refused file does not hide the result of
        // the files after it.
        const LetturaScenario lettura = Scenario::leggi(fixtureScenario(nome));
        EXPECT_TRUE(lettura.scenario) << nome << ": " << lettura.errore;
    }
}

TEST(Scenario, AMissingFileSaysSo) {
    const LetturaScenario lettura = Scenario::leggi("/nonexistent/scenario.json");
    EXPECT_FALSE(lettura.scenario);
    // The path stands where messages about the content have "$", so the reader can tell a file
    // that was not opened from one that was refused.
    EXPECT_EQ(lettura.errore, "/nonexistent/scenario.json: cannot read the file");
}

// Bad scenarios: each is refused with a message that names the place and the trouble.
TEST(Scenario, BadScenariosAreRefusedWithThePlaceAndTheReason) {
    struct Caso {
        std::string testo;
        std::string messaggio;  // the start of the expected message
    };
    // Places start at "$", join field names with dots and put array positions in brackets. The
    // keys of "file" are quoted in brackets, since they hold dots and slashes of their own. Cases
    // without a "monitor" are checked against the built-in model: "HDMI 2" is refused there
    // because it has USB-C, DisplayPort and HDMI. Several numbers sit just past a limit, such as
    // 65536 for 0...65535 or 101 for 0...100.
    const std::vector<Caso> casi = {
        {"{", "$: not JSON: [json.exception.parse_error.101] parse error at line 1, column 2"},
        {"\xff\xfe{}", "$: not JSON:"},
        {"", "$: not JSON:"},
        {"[]", "$: expected an object, got []"},
        {R"({"monitr": {}})", "$.monitr: unknown field (known: \"nome\", \"fino\""},
        {R"({"fino": "10"})", "$.fino: expected a number in 0...86400, got \"10\""},
        {R"({"fino": 1e300})", "$.fino: expected a number in 0...86400"},
        // Beyond a double's range: the parser refuses the document (and throws no parse_error).
        {R"({"fino": 1e400})",
         "$: not JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {R"({"impostazioni": {"a": [1, -1e999]}})",
         "$: not JSON: [json.exception.out_of_range.406] number overflow parsing '-1e999'"},
        {R"({"monitor": 3})", "$.monitor: expected an object, got 3"},
        {R"({"monitor": {"modello": "PA99"}})",
         "$.monitor.modello: no built-in model \"PA99\" (built in: \"PA27JCV\" \"VG27AQ\" "
         "\"VA27EHE\")"},
        {R"({"monitor": {"modello": {"base": null}}})",
         "$.monitor.modello: a model without \"base\" needs a \"nome\""},
        {R"({"monitor": {"modello": {"base": null, "nome": "X"}}})",
         "$.monitor: the monitor has no inputs"},
        {R"({"monitor": {"modello": {"vcp": {"zz": {}}}}})",
         "$.monitor.modello.vcp.zz: not a VCP code"},
        {R"({"monitor": {"modello": {"vcp": {"0x100": {}}}}})",
         "$.monitor.modello.vcp.0x100: not a VCP code"},
        {R"({"monitor": {"modello": {"vcp": {"0x10": {"corrente": 200}}}}})",
         "$.monitor.modello.vcp.0x10: \"corrente\" is above \"massimo\""},
        {R"({"monitor": {"modello": {"vcp": {"0x10": {"massimo": 70000}}}}})",
         "$.monitor.modello.vcp.0x10.massimo: expected an integer in 0...65535, got 70000"},
        {R"({"monitor": {"modello": {"vcp": {"0x10": {"tipo": "continuo"}}}}})",
         "$.monitor.modello.vcp.0x10.tipo: expected one of \"impostazione\", \"momentaneo\""},
        {R"({"monitor": {"modello": {"ingressi": "HDMI"}}})",
         "$.monitor.modello.ingressi: expected an array, got \"HDMI\""},
        {R"({"monitor": {"modello": {"ritardi": {"scrittura": -1}}}})",
         "$.monitor.modello.ritardi.scrittura: expected a number in 0...86400, got -1"},
        {R"({"monitor": {"orientamento": "su"}})",
         "$.monitor.orientamento: expected an integer in 0...65535, got \"su\""},
        {R"({"monitor": {"orientamento": 18446744073709551615}})",
         "$.monitor.orientamento: expected an integer in 0...65535, got 18446744073709551615"},
        {R"({"monitor": {"ingressoMac": "VGA"}})",
         "$.monitor.ingressoMac: expected an input (\"USB-C\""},
        {R"({"monitor": {"ingressoMac": "HDMI 2"}})",
         "$.monitor.ingressoMac: the monitor has no input HDMI 2 (it has USB-C, DisplayPort, "
         "HDMI)"},
        {R"({"monitor": {"computerAccesi": [300]}})",
         "$.monitor.computerAccesi[0]: expected an integer in 0...255, got 300"},
        {R"({"monitor": {"valori": {"luminosita": 101}}})",
         "$.monitor.valori.luminosita: expected an integer in 0...100, got 101"},
        {R"({"monitor": {"valori": {"0xAB": 1}}})",
         "$.monitor.valori.0xAB: the monitor has no VCP code 0xAB"},
        {R"({"monitor": {"guasti": {"nak": 1.5}}})",
         "$.monitor.guasti.nak: expected a number in 0...1, got 1.5"},
        {R"({"monitor": {"guasti": {"seme": -1}}})", "$.monitor.guasti.seme: expected an integer"},
        {R"({"display": {"studio": true}})", "$.display.studio: unknown field"},
        {R"({"app": [{"bundle": "x"}]})", "$.app[0]: missing field \"nome\""},
        {R"({"app": [{"nome": "A", "finestre": [{"larghezza": -5}]}]})",
         "$.app[0].finestre[0].larghezza: expected a number in 0...100000, got -5"},
        {R"({"app": [{"nome": "A", "politica": "sfondo"}]})",
         "$.app[0].politica: expected one of \"normale\", \"accessoria\", \"proibita\""},
        {R"({"primoPiano": "Safari"})", "$.primoPiano: no such application in \"app\""},
        {R"({"file": {"../fuori.txt": "x"}})",
         "$.file[\"../fuori.txt\"]: not a path inside the home folder"},
        {R"({"file": {"a/../../fuori.txt": "x"}})", "$.file[\"a/../../fuori.txt\"]: not a path"},
        {R"({"file": {"/etc/passwd": "x"}})", "$.file[\"/etc/passwd\"]: not a path"},
        {R"({"file": {"cartella/": "x"}})", "$.file[\"cartella/\"]: not a path"},
        {R"({"file": {"": "x"}})", "$.file[\"\"]: not a path"},
        {R"({"impostazioni": {"x": null}})",
         "$.impostazioni.x: expected a setting value (not null), got null"},
        {R"({"impostazioniSuFile": 1})", "$.impostazioniSuFile: expected true or false, got 1"},
        {R"({"cronologia": {}})", "$.cronologia: expected an array, got {}"},
        {R"({"cronologia": [3]})", "$.cronologia[0]: expected an event object, got 3"},
        {R"({"cronologia": [{"t": 1, "evento": "salta"}]})",
         "$.cronologia[0].evento: expected one of \"sensore\", \"tastoIngresso\""},
        {R"({"cronologia": [{"evento": "sensore", "valore": 2}]})",
         "$.cronologia[0]: missing field \"t\""},
        {R"({"cronologia": [{"t": -1, "evento": "checkpoint"}]})",
         "$.cronologia[0].t: expected a number in 0...86400, got -1"},
        {R"({"cronologia": [{"t": 1, "evento": "sensore"}]})",
         "$.cronologia[0]: missing field \"valore\""},
        {R"({"cronologia": [{"t": 1, "evento": "sensore", "valore": 2, "ora": 1}]})",
         "$.cronologia[0].ora: unknown field (known: \"t\", \"evento\", \"valore\")"},
        {R"({"monitor": null, "cronologia": [{"t": 1, "evento": "tastoIngresso", "ingresso": "HDMI"}]})",
         "$.cronologia[0]: this scenario has no monitor (\"monitor\" is null)"},
        {R"({"monitor": null, "cronologia": [{"t": 1, "evento": "collegaDisplay", "display": "monitor"}]})",
         "$.cronologia[0].display: this scenario has no monitor"},
        {R"({"display": {"luminositaStudio": 1.5}})",
         "$.display.luminositaStudio: expected a number in 0...1, got 1.5"},
        {R"({"cronologia": [{"t": 1, "evento": "luminositaStudio", "valore": -0.1}]})",
         "$.cronologia[0].valore: expected a number in 0...1, got -0.1"},
        {R"({"cronologia": [{"t": 1, "evento": "collegaDisplay", "display": "tv"}]})",
         "$.cronologia[0].display: expected one of \"laptop\", \"monitor\", \"studioDisplay\""},
        {R"({"cronologia": [{"t": 1, "evento": "imposta", "controllo": "luminosità", "valore": 1}]})",
         "$.cronologia[0].controllo: expected a control name (\"luminosita\", \"modo\", ...) or "
         "its VCP code"},
        {R"({"cronologia": [{"t": 1, "evento": "imposta", "controllo": "0xAA", "valore": 1}]})",
         "$.cronologia[0].controllo: expected a control name"},
        {R"({"cronologia": [{"t": 1, "evento": "imposta", "controllo": "volume", "valore": 65536}]})",
         "$.cronologia[0].valore: expected an integer in 0...65535, got 65536"},
        {R"({"cronologia": [{"t": 1, "evento": "risveglio", "cosa": "schermi", "ancheSchermi": false}]})",
         "$.cronologia[0].ancheSchermi: only a system wake may leave the displays asleep"},
        {R"({"cronologia": [{"t": 1, "evento": "tastoIngresso", "ingresso": "HDMI 2"}]})",
         "$.cronologia[0].ingresso: the monitor has no input HDMI 2"},
        {R"({"cronologia": [{"t": 1, "evento": "tastoModo", "modo": 2}]})",
         "$.cronologia[0].modo: the monitor has no ProArt mode 0x02"},
        {R"({"monitor": {"modello": "VG27AQ"}, "cronologia": [{"t": 1, "evento": "tastoModo", "modo": 1}]})",
         "$.cronologia[0].modo: the monitor has no ProArt mode 0x01"},
        {R"({"cronologia": [{"t": 1, "evento": "guasti", "tassi": {"nak": 2}}]})",
         "$.cronologia[0].tassi.nak: expected a number in 0...1, got 2"},
        {R"({"cronologia": [{"t": 1, "evento": "menu"}]})",
         "$.cronologia[0]: missing field \"voce\""},
    };
    for (const Caso& caso : casi) {
        const LetturaScenario lettura = Scenario::analizza(caso.testo);
        EXPECT_FALSE(lettura.scenario) << caso.testo;
        // Comparing the start alone lets a row leave out the tail of a long message, such as a
        // list of known fields. When the real message is shorter than expected, substr returns all
        // of it and the comparison fails without throwing.
        EXPECT_EQ(lettura.errore.substr(0, caso.messaggio.size()), caso.messaggio)
            << caso.testo << "\n  gave: " << lettura.errore;
    }
}

TEST(Scenario, DeepNestingIsRefusedBeforeAnythingRecursesOnIt) {
    // Code that calls itself once per level could run out of stack on 200000 nested arrays, so the
    // depth has to be checked before any such walk. The brackets are balanced, which leaves the
    // depth as the one reason to refuse the text.
    const std::string profondo =
        R"({"file": {"a.json": )" + std::string(200000, '[') + std::string(200000, ']') + "}}";
    EXPECT_EQ(Scenario::analizza(profondo).errore, "$: nested more than 64 levels deep");
    // Sixty arrays inside the "file" object inside the outer object make 62 levels, just under the
    // limit of 64.
    const std::string giusto =
        R"({"file": {"a.json": )" + std::string(60, '[') + std::string(60, ']') + "}}";
    EXPECT_TRUE(Scenario::analizza(giusto).scenario);
}

// Damaged copies of a rich scenario: each is read or refused with a message, never a crash.
TEST(Scenario, DamagedScenariosAreReadOrRefusedNeverACrash) {
    const std::string sano = leggiFile(fixtureScenario("guasti-30.json")).value_or("");
    // A fixture that cannot be read arrives here as an empty string. The test must stop then,
    // because the loop takes a remainder by testo.size(), which would be a division by zero.
    ASSERT_FALSE(sano.empty());
    // The seed is fixed, and the standard fixes the sequence mt19937 gives for a seed, so a
    // failing copy comes up again in the next run.
    std::mt19937 caso(7);
    using namespace std::string_literals;
    // These are the characters that JSON punctuation, numbers and the words true, false and null
    // are made of, plus a null byte and 0xFF, which is never valid in UTF-8. The s suffix keeps
    // the length: built from a plain literal, the string would end at the null byte and lose the
    // last two characters.
    const std::string alfabeto = "{}[]\":,0123456789.-+eE tfnulrsa\\\0\xff"s;
    for (int prova = 0; prova < 5000; ++prova) {
        std::string testo = sano;
        // Each copy gets one to four edits. An edit removes at most 8 bytes, so up to 24 may be
        // gone before the fourth one, and the fixture has to be longer than that for testo.size()
        // to stay above zero.
        for (int n = 1 + caso() % 4; n > 0; --n) {
            const std::size_t dove = caso() % testo.size();
            const char c = alfabeto[caso() % alfabeto.size()];
            switch (caso() % 3) {
                case 0:
                    testo[dove] = c;
                    break;
                case 1:
                    testo.insert(testo.begin() + dove, c);
                    break;
                default:
                    // erase cuts the count off at the end of the string, so a position near the
                    // end needs no check.
                    testo.erase(dove, 1 + caso() % 8);
                    break;
            }
        }
        const LetturaScenario lettura = Scenario::analizza(testo);
        // The two sides must differ, which means exactly one of them holds: a scenario with no
        // message, or a message with no scenario. Both together, or neither, is a failure.
        EXPECT_NE(lettura.scenario.has_value(), !lettura.errore.empty());
    }
}

TEST(Scenario, InputsByNameOrCode) {
    EXPECT_EQ(Scenario::ingressoDaNome("USB-C"), 0x1A);
    EXPECT_EQ(Scenario::ingressoDaNome("DisplayPort 2"), 0x10);
    // Names are matched with their exact case, so "usb-c" is no input.
    EXPECT_EQ(Scenario::ingressoDaNome("usb-c"), std::nullopt);
    EXPECT_EQ(Scenario::nomeIngresso(0x11), "HDMI");
    // A code without a name is shown as two-digit hex, a form that "ingressoMac" also accepts, as
    // the text below shows.
    EXPECT_EQ(Scenario::nomeIngresso(0x01), "0x01");
    const Scenario s =
        scenarioDi(R"({"monitor": {"ingressoMac": "0x0F", "computerAccesi": [17]}})");
    EXPECT_EQ(s.monitor->ingressoMac, 0x0F);
    // 17 is the decimal form of 0x11, and 0x0F joins the set because the Mac is on that input.
    EXPECT_EQ(s.monitor->computerAccesi, (std::set<std::uint8_t>{0x0F, 0x11}));
}

}  // namespace
}  // namespace velarco
