// The timeline's events reach the simulated machine at their times: each is checked through
// checkpoints taken just before and at (or just after) its moment.
#include "../Stampe.h"
#include "scenari/EventoScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScenariDiProva.h"
#include "macpc/Collegamenti.h"

namespace velarco {
namespace {

using nlohmann::ordered_json;

// Wraps a list of events in a complete scenario text. What is passed as altro goes before the
// timeline, so it must be whole JSON members and end with a comma of its own.
std::string conCheckpoint(const std::string& eventi, const std::string& altro = "") {
    return R"({)" + altro + R"("cronologia": [)" + eventi + "]}";
}

TEST(EventoScenario, TheStandAndThePowerButtonActAtTheirTimes) {
    // Events with the same time run in the order they are written, so a checkpoint placed after an
    // event at 2 s already sees its effect. The one at 1.999 shows the state a millisecond
    // earlier.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 1.999, "evento": "checkpoint", "nome": "prima"},
        {"t": 2, "evento": "sensore", "valore": 3},
        {"t": 2, "evento": "checkpoint", "nome": "girato"},
        {"t": 3, "evento": "alimentazione", "acceso": false},
        {"t": 3, "evento": "checkpoint", "nome": "spento"},
        {"t": 4, "evento": "alimentazione", "acceso": true},
        {"t": 4, "evento": "checkpoint", "nome": "acceso"})"));
    EXPECT_EQ(checkpoint(r, "prima")["hardware"]["orientamento"], 1);
    EXPECT_EQ(checkpoint(r, "girato")["hardware"]["orientamento"], 3);
    EXPECT_EQ(checkpoint(r, "spento")["hardware"]["acceso"], false);
    EXPECT_EQ(checkpoint(r, "acceso")["hardware"]["acceso"], true);
    // The polling loop saw the sensor, and the app turned the picture upside down.
    EXPECT_EQ(r["finale"]["polling"]["lastSensor"], 3);
    // Index 1 is the external monitor, and sensor value 3 corresponds to half a turn.
    EXPECT_EQ(r["finale"]["display"][1]["rotazione"], 180);
    // One rotation in the whole run: neither the start nor the power button makes the app launch
    // the tool again.
    ASSERT_EQ(r["processi"].size(), 1u);
    // A lower bound and not an exact time, because the app learns of the turn when its polling
    // next reads the sensor.
    EXPECT_GE(r["processi"][0]["t_ms"].get<int>(), 2000);
    EXPECT_EQ(r["processi"][0]["eseguibile"], "/opt/homebrew/bin/displayplacer");
}

TEST(EventoScenario, InputsAndTheirComputersBehaveAsTheMonitorDoes) {
    // The monitor needs time to change input. Right after the key it is still searching, and a
    // second later it shows HDMI, whose computer is on from the start in this scenario.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 2, "evento": "tastoIngresso", "ingresso": "HDMI"},
        {"t": 2, "evento": "checkpoint", "nome": "cerca"},
        {"t": 3, "evento": "checkpoint", "nome": "pc"},
        {"t": 4, "evento": "computer", "ingresso": "HDMI", "acceso": false},
        {"t": 4, "evento": "checkpoint", "nome": "pc spento"},
        {"t": 6, "evento": "checkpoint", "nome": "ricaduta"})"));
    EXPECT_EQ(checkpoint(r, "cerca")["hardware"]["ingressoCercato"], "HDMI");
    EXPECT_EQ(checkpoint(r, "pc")["hardware"]["ingresso"], "HDMI");
    const ordered_json spento = checkpoint(r, "pc spento")["hardware"];
    // The computer has just gone off, and the monitor stays on its input until the wait for a
    // signal runs out.
    EXPECT_EQ(spento["ingresso"], "HDMI");
    EXPECT_EQ(spento["computerAccesi"], ordered_json::array({"USB-C"}));
    // Without a signal the monitor goes back to the Mac's live input after 1.5 s.
    EXPECT_EQ(checkpoint(r, "ricaduta")["hardware"]["ingresso"], "USB-C");
}

TEST(EventoScenario, TheModeButtonBringsThatModesOwnValuesAndThePollingReadsIt) {
    // The button is pressed on the monitor, so the app isn't told and finds out by polling. The
    // second checkpoint comes nine seconds later to leave time for that.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 3, "evento": "tastoModo", "modo": "0x05"},
        {"t": 3, "evento": "checkpoint", "nome": "sRGB"},
        {"t": 12, "evento": "checkpoint", "nome": "letto"})"));
    const ordered_json srgb = checkpoint(r, "sRGB")["hardware"]["valori"];
    // The mode is the high byte of the value: 0x05 from the event appears as 0x05FF.
    EXPECT_EQ(srgb["0xE3"], 0x05FF);
    EXPECT_EQ(srgb["0x10"], 35) << "sRGB's own brightness";
    // This is the app's cached value, while the two above are the monitor's own.
    EXPECT_EQ(checkpoint(r, "letto")["immagine"]["valori"]["modo"]["cur"], 0x05FF);
}

TEST(EventoScenario, NoFrameGoesOutWhileDisplayWidgetCenterRuns) {
    Simulazione::Opzioni opzioni;
    // Asks for the bus transfers, which the loop below reads from the report.
    opzioni.bus = true;
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 3, "evento": "displayWidget", "avviato": true},
        {"t": 3, "evento": "checkpoint", "nome": "avviato"},
        {"t": 8, "evento": "displayWidget", "avviato": false},
        {"t": 9, "evento": "displayWidget", "avviato": false})"),
                                      opzioni);
    // Starting the program does not bring it to the front.
    EXPECT_EQ(checkpoint(r, "avviato")["primoPiano"], "Finder");
    int durante = 0;
    int dopo = 0;
    for (const auto& t : r["trasferimenti"]) {
        const int ms = t["t_ms"];
        // The round under way when it starts may finish its transfer.
        durante += ms > 3200 && ms < 8000;
        dopo += ms > 8000;
    }
    EXPECT_EQ(durante, 0);
    EXPECT_GT(dopo, 0);  // polling again within a second of its quitting
    // Quitting it twice: the second is refused, at its time.
    ASSERT_EQ(r["errori"].size(), 1u);
    // The refused event is recorded with its own time, and the scenario goes on.
    EXPECT_EQ(r["errori"][0], (ordered_json{{"t_ms", 9000},
                                            {"evento", "displayWidget"},
                                            {"errore", "DisplayWidget Center is not running"}}));
}

TEST(EventoScenario, AUserWriteShowsAtOnceAndReachesTheMonitor) {
    // A control can be named, as "luminosita", or given by its code, as "0x62".
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 3, "evento": "imposta", "controllo": "luminosita", "valore": 70},
        {"t": 3, "evento": "checkpoint", "nome": "chiesto"},
        {"t": 5, "evento": "imposta", "controllo": "0x62", "valore": 12},
        {"t": 8, "evento": "checkpoint", "nome": "scritto"})"));
    const ordered_json chiesto = checkpoint(r, "chiesto");
    // At the moment of the request the new value is already in the cache and among the pending
    // writes, while the monitor still has its old 50. The interface can thus follow the user
    // without waiting for the bus.
    EXPECT_EQ(chiesto["immagine"]["valori"]["luminosita"]["cur"], 70);
    EXPECT_EQ(chiesto["immagine"]["pendenti"]["luminosita"], 70);
    EXPECT_EQ(chiesto["hardware"]["valori"]["0x10"], 50);
    const ordered_json scritto = checkpoint(r, "scritto");
    EXPECT_EQ(scritto["hardware"]["valori"]["0x10"], 70);
    EXPECT_EQ(scritto["hardware"]["valori"]["0x62"], 12);
    // An empty object, not an absent one: once written, a value leaves the pending set.
    EXPECT_EQ(scritto["immagine"]["pendenti"], ordered_json::object());
}

TEST(EventoScenario, FaultRatesChangeAtTheirTime) {
    Simulazione::Opzioni opzioni;
    opzioni.bus = true;
    // A rate of 1 makes every transfer fail, and an empty set of rates clears the faults.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 4, "evento": "guasti", "tassi": {"nak": 1}},
        {"t": 6, "evento": "guasti", "tassi": {}})"),
                                      opzioni);
    for (const auto& t : r["trasferimenti"]) {
        const int ms = t["t_ms"];
        const bool fallito = t["esito"] != "ok";
        // The interval includes its start and excludes its end, since each event changes the rates
        // at its own instant. The comparison works both ways: a success inside the interval is
        // wrong, and so is a failure outside it.
        EXPECT_EQ(fallito, ms >= 4000 && ms < 6000) << t.dump();
    }
}

TEST(EventoScenario, DisplaysSleepWakeAndComeAndGo) {
    // Three displays take part: the laptop panel has id 1, the monitor 2 and the Studio Display 3.
    // The last event plugs in a laptop panel that is already there, to obtain a refusal.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 1, "evento": "collegaDisplay", "display": "studioDisplay"},
        {"t": 1, "evento": "checkpoint", "nome": "studio"},
        {"t": 2, "evento": "scollegaDisplay", "display": "monitor"},
        {"t": 2, "evento": "checkpoint", "nome": "senza asus"},
        {"t": 3, "evento": "collegaDisplay", "display": "monitor"},
        {"t": 4, "evento": "sonno", "cosa": "sistema"},
        {"t": 4, "evento": "checkpoint", "nome": "dorme"},
        {"t": 5, "evento": "risveglio", "cosa": "sistema", "ancheSchermi": false},
        {"t": 5, "evento": "checkpoint", "nome": "schermi ancora spenti"},
        {"t": 6, "evento": "risveglio", "cosa": "schermi"},
        {"t": 6, "evento": "checkpoint", "nome": "sveglio"},
        {"t": 7, "evento": "sonno", "cosa": "schermi"},
        {"t": 7, "evento": "checkpoint", "nome": "schermi spenti"},
        {"t": 8, "evento": "collegaDisplay", "display": "laptop"})"));
    // Keeps the order of the report, which the expectations below depend on.
    auto ids = [](const ordered_json& c) {
        std::vector<int> v;
        for (const auto& d : c["display"]) v.push_back(d["id"]);
        return v;
    };
    // True when every listed display sleeps, so a false result means that at least one is awake.
    auto dormono = [](const ordered_json& c) {
        bool tutti = true;
        for (const auto& d : c["display"]) tutti = tutti && d["dorme"].get<bool>();
        return tutti;
    };
    EXPECT_EQ(ids(checkpoint(r, "studio")), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ids(checkpoint(r, "senza asus")), (std::vector<int>{1, 3}));
    // Plugged in again, the monitor has its id 2 back but takes the last place in the list.
    EXPECT_EQ(ids(r["finale"]), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(dormono(checkpoint(r, "dorme")));
    // The system was woken without its screens, so these sleep until an event of their own wakes
    // them.
    EXPECT_TRUE(dormono(checkpoint(r, "schermi ancora spenti")));
    EXPECT_FALSE(dormono(checkpoint(r, "sveglio")));
    EXPECT_TRUE(dormono(checkpoint(r, "schermi spenti")));
    // The monitor came back and was identified again.
    EXPECT_EQ(r["finale"]["polling"]["connected"], true);
    ASSERT_EQ(r["errori"].size(), 1u);
    // The refusal comes from the laptop panel at 8 s. The monitor's return at 3 s raised no error
    // because it had been unplugged first.
    EXPECT_EQ(r["errori"][0]["evento"], "collegaDisplay");
    EXPECT_EQ(r["errori"][0]["errore"], "already plugged in");
}

TEST(EventoScenario, TheStudioDisplayBrightnessAndItsCopyOnTheMonitor) {
    // The menu item is chosen once by its identifier and once by its visible title, and both must
    // work. Each copy is checked nine seconds later, after the writes and the re-read that follows
    // them.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 1, "evento": "luminositaStudio", "valore": 0.2},
        {"t": 3, "evento": "menu", "voce": "copiaStudio"},
        {"t": 12, "evento": "checkpoint", "nome": "copia"},
        {"t": 13, "evento": "luminositaStudio", "valore": 0.3},
        {"t": 14, "evento": "scollegaDisplay", "display": "studioDisplay"},
        {"t": 15, "evento": "luminositaStudio", "valore": 0.9},
        {"t": 16, "evento": "collegaDisplay", "display": "studioDisplay"},
        {"t": 17, "evento": "menu", "voce": "Profilo: Copia impostazioni Display Studio"},
        {"t": 26, "evento": "checkpoint", "nome": "di nuovo"})",
                                                    R"("display": {"studioDisplay": true, )"
                                                    R"("luminositaStudio": 0.6},)"));
    // Finds the Studio Display by its id, because its place in the list changes when it is plugged
    // in again. Without it the result is a null value, which equals none of the expected numbers.
    const auto studio = [](const ordered_json& c) {
        for (const auto& d : c["display"]) {
            if (d["id"] == 3) return d["luminosita"];
        }
        return ordered_json();
    };
    const ordered_json copia = checkpoint(r, "copia");
    EXPECT_EQ(studio(copia), 0.2);
    // DCI-P3 at 6500 K and gamma 2.2, at the nits of 0.2 of 600 nits: 30 % of 400.
    const ordered_json& hardware = copia["hardware"]["valori"];
    // The mode is in the high byte of 0xE3, and 10 is DCI-P3.
    EXPECT_EQ(hardware["0xE3"].get<int>() >> 8, 10);
    EXPECT_EQ(hardware["0x14"], 5);
    EXPECT_EQ(hardware["0x72"].get<int>() >> 8, 0x78);
    // 0.2 of 600 nits is 120 nits, and 120 of the monitor's 400 is 30 %.
    EXPECT_EQ(hardware["0x10"], 30);
    // The 6 s re-read brought the cache in line with the monitor.
    EXPECT_EQ(copia["immagine"]["valori"]["luminosita"]["cur"], 30);
    EXPECT_EQ(copia["immagine"]["valori"]["temperatura"]["cur"], 5);

    // Unplugged, it kept the brightness it had: 0.3 gives 45 %.
    const ordered_json di = checkpoint(r, "di nuovo");
    EXPECT_EQ(studio(di), 0.3);
    // The same sum with the brightness kept from 13 s: 0.3 of 600 is 180 nits, and 180 of 400 is
    // 45 %.
    EXPECT_EQ(di["hardware"]["valori"]["0x10"], 45);
    ASSERT_EQ(r["errori"].size(), 1u);
    EXPECT_EQ(r["errori"][0]["evento"], "luminositaStudio");
    // The request for 0.9 came while the display was unplugged. It is refused and not stored for
    // later, which is why 0.3 is still there afterwards.
    EXPECT_EQ(r["errori"][0]["t_ms"], 15000);
    EXPECT_TRUE(r["impostazioni"].contains("profiloStudioApplicato"));
}

TEST(EventoScenario, WhiteMatchingIsOpenedFromTheMenuBesideAStudioDisplayOnly) {
    // The first event is refused because no Studio Display is plugged in yet, and the third
    // succeeds because the second has plugged one in.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 1, "evento": "menu", "voce": "abbinaBianco"},
        {"t": 2, "evento": "collegaDisplay", "display": "studioDisplay"},
        {"t": 3, "evento": "menu", "voce": "Abbina il bianco allo Studio Display…"})"));
    ASSERT_EQ(r["errori"].size(), 1u);
    EXPECT_EQ(r["errori"][0]["t_ms"], 1000);
    // The item is absent from the menu, not merely disabled; a disabled one gives a different
    // error.
    EXPECT_EQ(r["errori"][0]["errore"], "no item \"abbinaBianco\" in the menu");
    // The whole list is compared, so the window opens once, and the refused choice leaves no call
    // behind.
    EXPECT_EQ(r["shell"], ordered_json::array({"attaccaMenu", "updateIcon", "apriAbbina"}));
}

TEST(EventoScenario, ApplicationsComeToTheFrontLaunchedWhenNeeded) {
    // Final Cut Pro is not among the applications declared at the start, so its event gives both
    // name and bundle to launch it. Safari is declared and can be called by its bundle alone.
    const ordered_json r =
        rapportoDi(conCheckpoint(R"(
        {"t": 1, "evento": "attivaApp", "app": "Final Cut Pro", "bundle": "com.apple.FinalCut"},
        {"t": 1, "evento": "checkpoint", "nome": "fcp"},
        {"t": 2, "evento": "attivaApp", "app": "com.apple.Safari"},
        {"t": 2, "evento": "checkpoint", "nome": "safari"},
        {"t": 3, "evento": "apriUrl", "url": "velarco://modo/pc?ingresso=17"})",
                                 R"("app": [{"nome": "Safari", "bundle": "com.apple.Safari"}],)"));
    EXPECT_EQ(checkpoint(r, "fcp")["primoPiano"], "Final Cut Pro");
    // The report shows the application's name, though the event named its bundle.
    EXPECT_EQ(checkpoint(r, "safari")["primoPiano"], "Safari");
    // This also covers the URL event, which has no checkpoint of its own.
    EXPECT_EQ(r["errori"], ordered_json::array());
}

// Photoshop (Adobe RGB), Safari (sRGB), Finder (no rule) from DCI-P3, then Photoshop again and
// HDR on the monitor before Finder; then the chooser cancelled, and answered.
TEST(EventoScenario, AppsInFrontBringTheirModesAndTheChooserAddsRules) {
    const LetturaScenario lettura = Scenario::leggi(fixtureScenario("preset-app.json"));
    // A fixture that cannot be read must stop the test here, before the scenario is dereferenced.
    ASSERT_TRUE(lettura.scenario) << lettura.errore;
    const ordered_json r = rapportoDi(*lettura.scenario);
    EXPECT_EQ(r["errori"], ordered_json::array());
    // The mode the monitor really has, to be compared with what the app believes in presetApp.
    const auto modo = [&](const char* nome) {
        return checkpoint(r, nome)["hardware"]["valori"]["0xE3"];
    };
    const auto preset = [&](const char* nome) { return checkpoint(r, nome)["presetApp"]; };

    EXPECT_EQ(modo("photoshop"), 0x08FF);
    EXPECT_EQ(preset("photoshop")["regolaAttiva"], "com.adobe.Photoshop");
    // 10 is 0x0A, the DCI-P3 that was set before any rule applied.
    EXPECT_EQ(preset("photoshop")["modoPrecedente"], 10);
    EXPECT_EQ(modo("safari"), 0x05FF);
    EXPECT_EQ(preset("safari")["regolaAttiva"], "com.apple.Safari");
    // Going from one ruled application to another keeps the original mode. Were Photoshop's 8
    // saved here, Finder would later bring back Adobe RGB instead of DCI-P3.
    EXPECT_EQ(preset("safari")["modoPrecedente"], 10);
    // Finder has no rule, so the saved mode 10 returns as 0x0AFF, and the two fields below are
    // cleared.
    EXPECT_EQ(modo("finder"), 0x0AFF);
    EXPECT_EQ(preset("finder")["regolaAttiva"], nullptr);
    EXPECT_EQ(preset("finder")["modoPrecedente"], nullptr);
    EXPECT_EQ(preset("finder")["appPrecedente"], "Finder");

    // The monitor model has no HDR mode of its own: the cache holds the mode the user set, the
    // monitor still Photoshop's, since leaving Photoshop in HDR wrote nothing.
    EXPECT_EQ(checkpoint(r, "hdr")["immagine"]["valori"]["modo"]["cur"], 0x11FF);
    EXPECT_EQ(modo("hdr"), 0x08FF);
    // The rule stays active and the mode to restore is still remembered, because no restoring took
    // place.
    EXPECT_EQ(preset("hdr")["regolaAttiva"], "com.adobe.Photoshop");
    EXPECT_EQ(preset("hdr")["modoPrecedente"], 10);
    EXPECT_EQ(preset("hdr")["appPrecedente"], "Finder");

    const ordered_json regole = preset("aggiunte")["regole"];
    // The two rules for Photoshop and Safari plus one: the cancelled chooser added nothing.
    ASSERT_EQ(regole.size(), 3u);
    EXPECT_EQ(regole[2], (ordered_json{{"bundle", "com.apple.FinalCut"},
                                       {"nome", "Final Cut Pro"},
                                       {"percorso", "/Applications/Final Cut Pro.app"},
                                       {"modo", 8}}));
    EXPECT_EQ(preset("aggiunte")["attivo"], true);
    // The setting holds the rules as JSON text inside a string, so it is parsed before the
    // comparison. What is shown and what is saved must agree.
    EXPECT_EQ(
        ordered_json::parse(r["impostazioni"]["presetAppRegole"]["valore"].get<std::string>()),
        regole);
}

TEST(EventoScenario, PanelActionsAndUnknownCombinationsAreRefusedNotIgnored) {
    // Neither event has an effect, and each must leave an error, so that a scenario that asks for
    // something impossible doesn't appear to work.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 2, "evento": "pannello", "azione": "luminosita"},
        {"t": 3, "evento": "tastoRapido", "combinazione": "ctrl+alt+1"})"));
    ASSERT_EQ(r["errori"].size(), 2u);
    EXPECT_EQ(r["errori"][0]["t_ms"], 2000);
    EXPECT_EQ(r["errori"][0]["evento"], "pannello");
    EXPECT_EQ(r["errori"][1]["evento"], "tastoRapido");
    EXPECT_EQ(r["errori"][1]["errore"], "no key combination \"ctrl+alt+1\"");
}

// Shortcuts stored at the start, one of them held by another application: a press runs its
// action once, a hot-key event runs the action of its identifier, and 999 runs nothing.
TEST(EventoScenario, HotKeyPressesRunTheirActionsAndCheckpointsShowTheAssignments) {
    // The shortcuts setting is a flat list in which each action's name is followed by its
    // combination. The modifiers are added bits: 262144 for control and 524288 for option give
    // 786432.
    const ordered_json r = rapportoDi(conCheckpoint(
        R"(
        {"t": 6, "evento": "tastoRapido", "combinazione": "⌃⌥↑"},
        {"t": 8, "evento": "checkpoint", "nome": "su"},
        {"t": 9, "evento": "tastoRapido", "combinazione": "⌥⌃K"},
        {"t": 9, "evento": "tastoRapido", "id": 999},
        {"t": 9, "evento": "tastoRapido", "id": 0},
        {"t": 10, "evento": "checkpoint", "nome": "fine"})",
        R"("tastiAltrui": ["⌃⌥K"],
           "impostazioni": {"scorciatoie": ["luminositaSu", {"tasto": 126, "modificatori": 786432},
                                            "zona1", {"tasto": 40, "modificatori": 786432}]},)"));
    // A combination held by another application, an unknown identifier and modifiers written in
    // another order (⌥⌃K for ⌃⌥K) are all valid events, not errors.
    EXPECT_EQ(r["errori"], ordered_json::array());
    const ordered_json su = checkpoint(r, "su");
    // One press raises the brightness one step, from 50 to 60, and two seconds later the monitor
    // has it as well.
    EXPECT_EQ(su["immagine"]["valori"]["luminosita"]["cur"], 60);
    EXPECT_EQ(su["hardware"]["valori"]["0x10"], 60);
    EXPECT_EQ(su["scorciatoie"]["assegnate"]["luminositaSu"],
              ordered_json::parse(R"({"testo": "⌃⌥↑", "tasto": 126, "modificatori": 786432})"));
    EXPECT_EQ(su["scorciatoie"]["assegnate"]["zona1"]["testo"], "⌃⌥K");
    // A shortcut that could not be registered stays assigned, so the user still sees it, and is
    // listed here as not working.
    EXPECT_EQ(su["scorciatoie"]["nonRegistrate"], ordered_json::array({"zona1"}));
    // None of the events at 9 s runs the brightness action again.
    EXPECT_EQ(checkpoint(r, "fine")["immagine"]["valori"]["luminosita"]["cur"], 60);
    EXPECT_EQ(std::count(r["shell"].begin(), r["shell"].end(), "showPannello"), 1);
}

// The manual opened on an entry, a link followed to the data sheet, back, home; a link
// to an entry not shown now leaves the page as it is.
TEST(EventoScenario, TheManualIsReadPageByPageWithItsHistory) {
    // The two links at 2 s test opposite cases: the first is followed and the second, to an entry
    // that isn't shown, is ignored without an error.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 1, "evento": "manuale", "azione": "apri", "pagina": "gamma"},
        {"t": 1, "evento": "checkpoint", "nome": "gamma"},
        {"t": 2, "evento": "manuale", "azione": "link", "url": "vlrc://specifiche"},
        {"t": 2, "evento": "manuale", "azione": "link", "url": "vlrc://copiastudio"},
        {"t": 2, "evento": "checkpoint", "nome": "link"},
        {"t": 3, "evento": "manuale", "azione": "indietro"},
        {"t": 3, "evento": "checkpoint", "nome": "indietro"},
        {"t": 4, "evento": "manuale", "azione": "home"},
        {"t": 4, "evento": "checkpoint", "nome": "home"})"));
    EXPECT_EQ(r["errori"], ordered_json::array());
    const auto manuale = [&](const char* nome) { return checkpoint(r, nome)["manuale"]; };
    // The history holds the pages left behind, not the present one. The manual was on its home
    // page, so opening "gamma" puts "home" there.
    EXPECT_EQ(manuale("gamma"), ordered_json::parse(R"({"scheda": "manuale", "pagina": "gamma",
        "mostrata": "gamma", "cronologia": ["home"]})"));
    EXPECT_EQ(manuale("link")["pagina"], "specifiche");
    // Just one page was added, so the ignored link did not touch the history either.
    EXPECT_EQ(manuale("link")["cronologia"], ordered_json::parse(R"(["home", "gamma"])"));
    EXPECT_EQ(manuale("indietro")["pagina"], "gamma");
    // Going back takes the last page off the history and shows it.
    EXPECT_EQ(manuale("indietro")["cronologia"], ordered_json::parse(R"(["home"])"));
    EXPECT_EQ(manuale("home")["pagina"], "home");
    // Going home is a step like any other: it adds the page being left and does not clear the
    // history.
    EXPECT_EQ(manuale("home")["cronologia"], ordered_json::parse(R"(["home", "gamma"])"));
    EXPECT_EQ(r["impostazioni"]["paginaManuale"]["valore"], "home");
}

TEST(EventoScenario, AManualEventNamesWhatItNeedsAndNothingElse) {
    // In order: opening without a page, a link without its address, an address where none is
    // accepted, and an action that doesn't exist. Each is refused while the scenario is read,
    // before anything runs.
    for (const char* evento : {R"({"t": 1, "evento": "manuale", "azione": "apri"})",
                               R"({"t": 1, "evento": "manuale", "azione": "link"})",
                               R"({"t": 1, "evento": "manuale", "azione": "home", "url": "x"})",
                               R"({"t": 1, "evento": "manuale", "azione": "avanti"})"}) {
        EXPECT_FALSE(Scenario::analizza(conCheckpoint(evento)).scenario) << evento;
    }
}

TEST(EventoScenario, AShortcutEventNeedsACombinationOrAnIdentifier) {
    // Neither of the two, both together, a negative identifier, and 4294967296, which is one more
    // than 32 unsigned bits can hold.
    for (const char* evento : {R"({"t": 1, "evento": "tastoRapido"})",
                               R"({"t": 1, "evento": "tastoRapido", "id": 1, "combinazione": "⌘K"})",
                               R"({"t": 1, "evento": "tastoRapido", "id": -1})",
                               R"({"t": 1, "evento": "tastoRapido", "id": 4294967296})"}) {
        EXPECT_FALSE(Scenario::analizza(conCheckpoint(evento)).scenario) << evento;
    }
    // Modifiers without a key are still a valid string, so reading succeeds. The combination is
    // interpreted when the simulation is created, and that is where the refusal comes.
    const LetturaScenario lettura = Scenario::analizza(conCheckpoint("", R"("tastiAltrui": ["⌃⌥"],)"));
    ASSERT_TRUE(lettura.scenario);
    std::string errore;
    // On failure crea returns nothing usable and puts the reason in errore, with the name of the
    // scenario field at its start.
    EXPECT_FALSE(Simulazione::crea(*lettura.scenario, {}, errore));
    EXPECT_EQ(errore, "tastiAltrui: no key combination \"⌃⌥\"");
}

TEST(EventoScenario, MenuItemsThatCannotBeChosenAreRefused) {
    // Four different reasons: an item that doesn't exist, one that is disabled, one that would end
    // the simulated app, and a line that just shows the state.
    const ordered_json r = rapportoDi(conCheckpoint(R"(
        {"t": 1, "evento": "menu", "voce": "Tutto la TV"},
        {"t": 2, "evento": "menu", "voce": "Tutto PC"},
        {"t": 3, "evento": "menu", "voce": "Esci"},
        {"t": 4, "evento": "menu", "voce": "stato"})"));
    ASSERT_EQ(r["errori"].size(), 4u);
    EXPECT_EQ(r["errori"][0]["errore"], "no item \"Tutto la TV\" in the menu");
    // The event gave "Tutto PC" and the item was still found. The error quotes its full title,
    // which also tells why it cannot be chosen.
    EXPECT_EQ(r["errori"][1]["errore"],
              "the item \"Tutto PC · nessun computer rilevato\" cannot be chosen now");
    EXPECT_EQ(r["errori"][2]["errore"], "\"Esci\" would end the app");
    EXPECT_EQ(r["errori"][3]["errore"],
              "the item \"ASUS ProArt PA27JCV · orizzontale (0°)\" cannot be chosen now");
}

TEST(EventoScenario, EveryEventHasANameTheDocumentationLists) {
    // If the document cannot be read the text is empty and every name is reported, so the test
    // cannot pass without it.
    const std::string documentazione =
        leggiFile(std::string(VELARCO_FIXTURES) + "/../../docs/scenari.md").value_or("");
    for (const std::string& nome : EventoScenario::nomi()) {
        // The name must fill a table cell between backquotes; a mention in running text does not
        // count.
        EXPECT_NE(documentazione.find("| `" + nome + "` |"), std::string::npos) << nome;
    }
}

// The settings example of the documentation, run as a scenario: the connection record it gives
// is the one the app starts from.
TEST(EventoScenario, TheDocumentedSettingsExampleLoadsAsWritten) {
    const std::string documentazione =
        leggiFile(std::string(VELARCO_FIXTURES) + "/../../docs/scenari.md").value_or("");
    // The example is located by its heading, then by the first JSON block after it. Renaming the
    // heading or putting another block before the example would change what is tested.
    const std::size_t sezione = documentazione.find("### `impostazioni`");
    const std::size_t inizio = documentazione.find("```json\n", sezione);
    const std::size_t fine = documentazione.find("\n```", inizio + 1);
    ASSERT_NE(sezione, std::string::npos);
    ASSERT_NE(fine, std::string::npos);
    // The opening fence "```json" and its line break are 8 characters, skipped at the start and
    // subtracted from the length. The text ends before the line break of the closing fence.
    const std::string esempio = documentazione.substr(inizio + 8, fine - inizio - 8);
    // The documentation shows a member of the scenario without the outer braces, so they are added
    // to make it a JSON object.
    const ordered_json documentato =
        ordered_json::parse("{" + esempio + "}")["impostazioni"]["collegamenti"];
    ASSERT_TRUE(documentato.is_object()) << esempio;
    // Checks first that the record decodes by itself, so that a failure here is not mistaken for
    // one of the run below.
    EXPECT_TRUE(Collegamenti::Stato::decodifica(documentato.dump())) << documentato.dump();

    const ordered_json stato = rapportoDi("{" + esempio + "}")["finale"]["collegamenti"]["stato"];
    // Just the documented fields are compared, so the app's state may hold others. As they are
    // read at the end, the run must also have left them unchanged.
    for (const auto& [campo, valore] : documentato.items()) {
        EXPECT_EQ(stato[campo], valore) << campo;
    }
}

}  // namespace
}  // namespace velarco
