/*
 * Runs whole scenarios and checks the JSON report that comes out: checkpoints, final state, bus
 * counters and transfers, settings, files and posted events. Most tests get the report from
 * rapportoDi and then pick a moment with checkpoint. Many checks hold one part of the report
 * against another, such as the cached values under "immagine" against the monitor's own under
 * "hardware". Scenario times are in seconds, report times in milliseconds.
 */
#include "scenari/Simulazione.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "../Stampe.h"
#include "ScenariDiProva.h"
#include "monitor/Ctrl.h"

namespace velarco {
namespace {

using nlohmann::ordered_json;

Scenario fixture(const char* nome) {
    const LetturaScenario lettura = Scenario::leggi(fixtureScenario(nome));
    EXPECT_TRUE(lettura.scenario) << lettura.errore;
    // After a refusal the test goes on with a default Scenario, so later failures in the same test
    // may just follow from the one recorded above.
    return lettura.scenario.value_or(Scenario{});
}

std::string testo(const ordered_json& rapporto) {
    // In its default strict mode dump throws on bytes that are not valid UTF-8. The replace
    // handler puts a substitute character there, so a report can be turned into text whatever
    // strings it holds.
    return rapporto.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

// Every control the cache holds shows what the monitor really has.
void expectCacheComeIlMonitor(const ordered_json& stato) {
    // The loop follows the cache, so a control missing from it is not noticed here, and an empty
    // cache passes. A caller that needs the cache to be full has to check its size as well.
    for (const auto& [nome, valore] : stato["immagine"]["valori"].items()) {
        const std::optional<Ctrl> ctrl = Ctrl::daNome(nome);
        // ASSERT leaves this helper but not the test that called it. It is needed because ctrl is
        // dereferenced just below.
        ASSERT_TRUE(ctrl) << nome;
        char codice[8];
        // The "hardware" values are keyed by code in this form, with capital hex digits, while the
        // cache is keyed by control name: code 0x1A needs the key "0x1A".
        std::snprintf(codice, sizeof codice, "0x%02X", ctrl->rawValue());
        EXPECT_EQ(valore["cur"], stato["hardware"]["valori"][codice]) << nome;
    }
}

TEST(Simulazione, TheDefaultScenarioFillsTheCacheAndReadsTheCapabilitiesOnce) {
    const ordered_json r = rapportoDi(fixture("predefinito.json"));
    EXPECT_EQ(r["scenario"], "predefinito");
    EXPECT_EQ(r["fino_ms"], 11000);
    const ordered_json sei = checkpoint(r, "dopo 6 secondi");
    EXPECT_EQ(sei["t_ms"], 6000);
    // With as many entries as there are controls, the comparison that follows covers the full set.
    EXPECT_EQ(sei["immagine"]["valori"].size(), Ctrl::allCases.size());
    expectCacheComeIlMonitor(sei);
    EXPECT_EQ(sei["monitorASUS"]["nomeCompleto"], "ASUS ProArt PA27JCV");
    EXPECT_EQ(sei["monitorASUS"]["capacitaLette"], true);
    EXPECT_EQ(sei["polling"], (ordered_json{{"connected", true}, {"lastSensor", 1}}));
    // The string read over the bus is saved under the model's name. Comparing it whole shows up
    // any piece that was lost, repeated or out of order.
    EXPECT_EQ(r["impostazioni"]["capacita.PA27JCV"]["valore"], ModelloMonitor::pa27jcv().capacita);
    EXPECT_EQ(r["bus"]["fallimenti"], 0);
    // The capability string does not fit in one reply, so even a single pass over it takes more
    // than one read.
    EXPECT_GT(r["bus"]["codici"]["capacita"]["letture"].get<int>(), 1);
    EXPECT_EQ(r["shell"], ordered_json::array({"attaccaMenu", "updateIcon"}));
    EXPECT_FALSE(r.contains("trasferimenti"));  // only with the bus option
}

TEST(Simulazione, TheSameScenarioTwiceGivesTheSameBytes) {
    Simulazione::Opzioni opzioni;
    opzioni.bus = true;
    // This scenario brings together things that could differ between runs: random faults with a
    // fixed seed, control characters in a file, settings kept on file and two brightness changes
    // 20 ms apart.
    const std::string conTutto = R"({
        "app": [{"nome": "Safari", "finestre": [{"titolo": "a"}]}],
        "file": {"bin/deskflow-mode.sh": "#!/bin/sh\n", "Library/x.bin": "\u0001\u0002"},
        "impostazioni": {"interval": 0.3},
        "impostazioniSuFile": true,
        "monitor": {"guasti": {"nak": 0.1, "byteCorrotto": 0.1, "seme": 5}},
        "cronologia": [
            {"t": 1, "evento": "sensore", "valore": 2},
            {"t": 2, "evento": "imposta", "controllo": "luminosita", "valore": 10},
            {"t": 2.02, "evento": "imposta", "controllo": "luminosita", "valore": 11},
            {"t": 3, "evento": "tastoIngresso", "ingresso": "HDMI"},
            {"t": 4, "evento": "checkpoint", "nome": "a metà"}
        ]})";
    const std::vector<Scenario> scenari = {fixture("predefinito.json"), fixture("guasti-30.json"),
                                           fixture("senza-monitor.json"), fixture("tuf.json"),
                                           scenarioDi(conTutto)};
    for (const Scenario& s : scenari) {
        const std::string primo = testo(rapportoDi(s, opzioni));
        // rapportoDi creates a new simulation on each call, so the second run starts from the
        // scenario and not from what the first one left.
        const std::string secondo = testo(rapportoDi(s, opzioni));
        EXPECT_EQ(primo, secondo) << s.nome;
        // The temporary folder differs from run to run: it never shows.
        EXPECT_EQ(primo.find("velarco-scenario-"), std::string::npos) << s.nome;
    }
}

TEST(Simulazione, BusTransfersAreListedInOrderAndWellFormed) {
    Simulazione::Opzioni opzioni;
    opzioni.bus = true;
    const ordered_json r = rapportoDi(fixture("predefinito.json"), opzioni);
    const ordered_json& elenco = r["trasferimenti"];
    // The list and the counter are two records of the same transfers, so their lengths must agree.
    ASSERT_EQ(elenco.size(), r["bus"]["trasferimenti"].get<std::size_t>());
    // Two capital hex digits per byte with single spaces between them. The outer question mark
    // also lets an empty transfer through.
    const std::regex esadecimale("([0-9A-F]{2}( [0-9A-F]{2})*)?");
    long long ultimo = 0;
    std::set<std::string> direzioni;
    for (const auto& t : elenco) {
        ASSERT_EQ(t.size(), 4u) << t.dump();
        const long long ms = t.at("t_ms");
        // Equal times are allowed, since several transfers may fall within the same millisecond.
        EXPECT_GE(ms, ultimo);
        ultimo = ms;
        const std::string dir = t.at("dir");
        direzioni.insert(dir);
        const std::string hex = t.at("hex");
        ASSERT_TRUE(std::regex_match(hex, esadecimale)) << hex;
        EXPECT_EQ(t.at("esito"), "ok");
        std::vector<int> byte;
        // Each byte takes three characters, two digits and a space. The last has no space, but the
        // step still ends the loop: for "51 82" i is 0, then 3, then 6, which is past the 5
        // characters.
        for (std::size_t i = 0; i < hex.size(); i += 3)
            byte.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
        if (dir == "w") {
            // From the length byte on: the length, that many bytes, the checksum.
            ASSERT_FALSE(byte.empty());
            // The low seven bits of the first byte count the data bytes. 0x84 announces 4, and
            // with the length byte itself and the checksum that makes 6.
            EXPECT_EQ(byte.size(), static_cast<std::size_t>((byte[0] & 0x7F) + 2)) << hex;
        } else {
            ASSERT_EQ(dir, "r");
            // at() throws on an empty reply, where an index would read outside the vector.
            EXPECT_EQ(byte.at(0), 0x6E) << hex;  // the monitor's address starts every reply
        }
    }
    // Both directions must have been seen, otherwise an empty list would pass the loop without a
    // single check.
    EXPECT_EQ(direzioni, (std::set<std::string>{"w", "r"}));
    EXPECT_LE(ultimo, r["finale"]["t_ms"].get<long long>());
}

TEST(Simulazione, ThirtyPercentFaultsRunToTheEndAndHealOnceTheBusIsSound) {
    Simulazione::Opzioni opzioni;
    opzioni.bus = true;
    const ordered_json r = rapportoDi(fixture("guasti-30.json"), opzioni);
    EXPECT_GE(r["finale"]["t_ms"].get<int>(), 65000);
    int falliti = 0;
    std::set<std::string> esiti;
    for (const auto& t : r["trasferimenti"]) {
        // Transfers from 50 s on are left out, so the failures counted below must come from the
        // earlier part of the run.
        if (t["t_ms"].get<int>() >= 50000) continue;
        falliti += t["esito"] != "ok";
        esiti.insert(t["esito"].get<std::string>());
    }
    EXPECT_GT(falliti, 0);
    // The set can hold "ok" too, so more than three entries means at least three different kinds
    // of failure.
    EXPECT_GT(esiti.size(), 3u);  // several kinds of fault, each with its reason
    const ordered_json sano = checkpoint(r, "bus di nuovo sano");
    // No write may still be waiting at this point. A pending value could make the cache and the
    // monitor differ for a good reason, and the comparison on the next line would mean little.
    EXPECT_EQ(sano["immagine"]["pendenti"], ordered_json::object());
    expectCacheComeIlMonitor(sano);
    // The user's last values are on the monitor.
    EXPECT_EQ(sano["hardware"]["valori"]["0x10"], 30);
    EXPECT_EQ(sano["hardware"]["valori"]["0x62"], 10);
}

TEST(Simulazione, WithoutAMonitorNothingGoesOnTheBus) {
    const ordered_json r = rapportoDi(fixture("senza-monitor.json"));
    const ordered_json c = checkpoint(r, "solo il portatile");
    EXPECT_EQ(c["hardware"], nullptr);
    EXPECT_EQ(c["polling"]["connected"], false);
    EXPECT_EQ(c["monitorASUS"]["displayID"], nullptr);
    EXPECT_EQ(c["display"].size(), 1u);
    // The whole object is compared, so a single transfer, or an entry for any one code, makes this
    // fail.
    EXPECT_EQ(r["bus"],
              (ordered_json{
                  {"trasferimenti", 0}, {"fallimenti", 0}, {"codici", ordered_json::object()}}));
}

TEST(Simulazione, ATufMonitorOffersWhatItDeclares) {
    const ordered_json r = rapportoDi(fixture("tuf.json"));
    const ordered_json c = checkpoint(r, "capacita lette");
    const ordered_json& m = c["monitorASUS"];
    EXPECT_EQ(m["serie"], "TUF");
    EXPECT_EQ(m["capacitaLette"], true);
    EXPECT_EQ(m["haModiProArt"], false);
    EXPECT_EQ(m["haSensoreRotazione"], false);
    EXPECT_EQ(m["haPBP"], false);
    EXPECT_EQ(m["ingressi"], ordered_json::array({"HDMI", "HDMI 2", "DisplayPort"}));
    EXPECT_EQ(c["hardware"]["ingresso"], "DisplayPort");
    // Nothing behind HDMI 2: the monitor goes back to the Mac.
    EXPECT_EQ(checkpoint(r, "HDMI 2 senza computer")["hardware"]["ingresso"], "DisplayPort");
    // This model has no rotation sensor, so the polling state keeps null here, where the default
    // scenario shows 1.
    EXPECT_EQ(c["polling"]["lastSensor"], nullptr);
}

TEST(Simulazione, TheLengthComesFromTheOptionsThenTheScenario) {
    const Scenario s = scenarioDi(R"({"fino": 3})");
    EXPECT_EQ(rapportoDi(s)["fino_ms"], 3000);
    Simulazione::Opzioni opzioni;
    opzioni.fino = 1500ms;
    // The scenario asks for 3 s and the options for 1.5 s. The options win, and the scenario's own
    // value is used just when they leave the length unset, as in the call above.
    const ordered_json breve = rapportoDi(s, opzioni);
    EXPECT_EQ(breve["fino_ms"], 1500);
    // Work under way at the end (here the capability read) finishes first.
    EXPECT_LT(breve["finale"]["t_ms"].get<int>(), 3000);
}

TEST(Simulazione, FilesAndUserDefaultsShowAsTheyAreAtTheEnd) {
    const Scenario s = scenarioDi(R"({
        "file": {"note.txt": "ciao"},
        "impostazioni": {"enabled": false},
        "impostazioniSuFile": true,
        "cronologia": [{"t": 1, "evento": "sensore", "valore": 2}]
    })");
    std::string errore;
    // The simulation is created by hand and not through rapportoDi, because a file has to be put
    // in its home folder after crea and before esegui.
    std::unique_ptr<Simulazione> simulazione = Simulazione::crea(s, {}, errore);
    ASSERT_TRUE(simulazione) << errore;
    // A file that is not text, as the app's colour profiles are.
    ASSERT_TRUE(scriviAtomico(simulazione->mondo().home() / "Library/dati.icc",
                              std::string("\0\xFF\x01", 3)));
    const ordered_json r = simulazione->esegui();

    const ordered_json& file = r["file"];
    EXPECT_EQ(file["note.txt"], "ciao");
    // The bytes 00 FF 01 are not valid UTF-8, so the report gives them as an object with base64
    // and not as a string. In groups of six bits they are 0, 15, 60 and 1, which are the letters
    // A, P, 8 and B.
    EXPECT_EQ(file["Library/dati.icc"], (ordered_json{{"base64", "AP8B"}}));
    ASSERT_TRUE(file.contains(".config/velarco/preferenze.json"));
    // The file holds the same typed entries as the report. It is parsed first, so its layout does
    // not matter.
    EXPECT_EQ(ordered_json::parse(file[".config/velarco/preferenze.json"].get<std::string>()),
              r["impostazioni"]);
    EXPECT_EQ(r["impostazioni"]["enabled"], (ordered_json{{"tipo", "bool"}, {"valore", false}}));
    // Automatic rotation is off: the sensor turned, the picture did not.
    EXPECT_EQ(r["processi"], ordered_json::array());
}

// The state dumps show which colour profile the desktop gives each display and the profile
// files written: the factory profile once two periodic checks agree on Native (the 40th round),
// sRGB's ASUS profile 3 s after it is chosen in the menu, DCI-P3's, and the copy profile, made
// from DisplayWidget Center's Display P3 profile, at 6500 K and gamma 2.2.
TEST(Simulazione, StateDumpsShowEachDisplaysColourProfileAndTheProfileFiles) {
    const ordered_json r = rapportoDi(R"({
        "fino": 45,
        "cronologia": [
            {"t": 3, "evento": "checkpoint", "nome": "inizio"},
            {"t": 20, "evento": "checkpoint", "nome": "nativo"},
            {"t": 21, "evento": "menu", "voce": "modo.5"},
            {"t": 23.9, "evento": "checkpoint", "nome": "prima"},
            {"t": 27, "evento": "checkpoint", "nome": "sRGB"},
            {"t": 28, "evento": "menu", "voce": "modo.10"},
            {"t": 34, "evento": "checkpoint", "nome": "DCI-P3"},
            {"t": 35, "evento": "menu", "voce": "temperatura.5"},
            {"t": 36, "evento": "menu", "voce": "gamma.30720"},
            {"t": 42, "evento": "checkpoint", "nome": "copia"}
        ]
    })");
    ASSERT_TRUE(r["errori"].empty()) << testo(r["errori"]);
    const std::string cartella = "~/Library/ColorSync/Profiles/";

    const ordered_json inizio = checkpoint(r, "inizio");
    // The assigned profiles are keyed by display ID, and JSON keys are strings, so the number is
    // turned into text.
    const std::string monitor = std::to_string(inizio["monitorASUS"]["displayID"].get<int>());
    ASSERT_EQ(inizio["profiliColore"]["assegnati"].size(), 2u) << "the laptop and the monitor";
    for (const auto& [id, profilo] : inizio["profiliColore"]["assegnati"].items()) {
        EXPECT_EQ(profilo, nullptr) << id;
    }
    EXPECT_EQ(inizio["profiliColore"]["file"], ordered_json::object());

    const ordered_json nativo = checkpoint(r, "nativo")["profiliColore"];
    EXPECT_EQ(nativo["assegnati"][monitor], "fabbrica");
    // The factory profile is assigned without any file being written.
    EXPECT_EQ(nativo["file"], ordered_json::object());
    // The menu choice came at 21 s and this is 2.9 s later, just before the change is due, so
    // nothing may have moved yet.
    EXPECT_EQ(checkpoint(r, "prima")["profiliColore"], nativo);

    const ordered_json sRGB = checkpoint(r, "sRGB")["profiliColore"];
    EXPECT_EQ(sRGB["assegnati"][monitor], cartella + "ASUS_Display_sRGB.icm");
    ASSERT_EQ(sRGB["file"].size(), 1u);
    EXPECT_GT(sRGB["file"]["ASUS_Display_sRGB.icm"]["byte"].get<int>(), 132);

    const ordered_json dci = checkpoint(r, "DCI-P3")["profiliColore"];
    EXPECT_EQ(dci["assegnati"][monitor], cartella + "ASUS_Display_DCIP3.icm");
    // Files add up: the sRGB profile stays when DCI-P3 is chosen, so the count goes from 1 to 2,
    // and to 3 with the copy.
    EXPECT_EQ(dci["file"].size(), 2u);

    const std::string copia = "PA27JCV-Copia-Studio-Display-Velarco.icc";
    const ordered_json finale = r["finale"]["profiliColore"];
    // The end of the run, at 45 s or later, must match the checkpoint at 42 s: once the copy is
    // assigned, nothing replaces it.
    EXPECT_EQ(checkpoint(r, "copia")["profiliColore"], finale);
    EXPECT_EQ(finale["assegnati"][monitor], cartella + copia);
    ASSERT_EQ(finale["file"].size(), 3u);
    EXPECT_GT(finale["file"][copia]["byte"].get<int>(), 132);
    // The setting keeps the bare file name, while the assigned profile above has the folder in
    // front.
    EXPECT_EQ(r["impostazioni"]["profiloColoreAssegnato"]["valore"], copia);
    EXPECT_TRUE(r["file"].contains("Library/ColorSync/Profiles/" + copia));
}

TEST(Simulazione, TheCaptureScenarioReportsTheClicksSwitchAndTheActivityLog) {
    const ordered_json r = rapportoDi(fixture("acquisizione.json"));
    const ordered_json& tasti = r["eventiPostati"]["tasti"];
    // The size is checked with ASSERT because the next lines read the first element.
    ASSERT_GE(tasti.size(), 2u);
    EXPECT_EQ(tasti[0]["codice"], 13);
    EXPECT_EQ(tasti[0]["modificatori"], 0x40000 | 0x80000 | 0x100000);
    EXPECT_EQ(r["eventiPostati"]["movimenti"][0]["deltaX"], 120);
    // The conversion to std::string throws if the log is shown as a base64 object, so this also
    // requires the log to be plain text.
    const std::string registro = r["file"]["Library/Logs/Velarco-acquisizione.log"];
    // Each piece starts at a space inside the line, so whatever stands before it is not compared.
    // The newline at the end of the first pins down the end of that line.
    for (const char* riga : {" clic sul proiettore in (1200.0, 700.0)\n", " sul PC (93%, 91%)\n",
                             " di nuovo sul Mac\n"})
        EXPECT_NE(registro.find(riga), std::string::npos) << riga;
    const std::string log = r["file"]["Library/Logs/deskflow.log"];
    EXPECT_NE(log.find(R"(switch from "Mac" to "PC" at 960,540)"), std::string::npos);
    EXPECT_EQ(r["errori"], ordered_json::array());
}

}  // namespace
}  // namespace velarco
