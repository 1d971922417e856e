// Mac/PC switching as the app does it, end to end in virtual time: the start-up sequence, the
// polling thread's rounds, the switching queue, the menu and the user's hands on the monitor.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "../scenari/ScenariDiProva.h"

namespace velarco {
namespace {

using ordered_json = nlohmann::ordered_json;

// The default desk (the Mac on USB-C, a PC on HDMI) with the user's Deskflow script, and a
// timeline.
std::string scenario(const std::string& cronologia, const std::string& altro = "") {
    // `altro` lands between two members of the object, so when it isn't empty it must end with its
    // own comma.
    return R"({"file": {"bin/deskflow-mode.sh": "#!/bin/sh\n"}, )" + altro +
           R"("cronologia": [)" + cronologia + "]}";
}

// The Deskflow script's arguments, in order.
std::vector<std::string> deskflow(const ordered_json& r) {
    std::vector<std::string> argomenti;
    for (const auto& p : r["processi"]) {
        // Other processes started during the scenario are left out, so the tests can compare the
        // whole list and also catch a call too many.
        if (p["eseguibile"].get<std::string>().ends_with("bin/deskflow-mode.sh"))
            argomenti.push_back(p["argomenti"][0]);
    }
    return argomenti;
}

// The default desk has the Mac on USB-C, input 0x1A, and the record must hold it without any
// command from the user. A checkpoint without a name is looked up by its event name.
TEST(ScenariCommutazione, StartUpLearnsTheMacsInputAndItsCable) {
    const ordered_json r = rapportoDi(scenario(R"({"t": 3, "evento": "checkpoint"})"));
    const ordered_json c = checkpoint(r, "checkpoint");
    EXPECT_EQ(c["collegamenti"]["stato"]["mac"], 0x1A);
    EXPECT_TRUE(c["collegamenti"]["stato"]["cavo"].get<std::string>().starts_with("2-D4-"));
    EXPECT_EQ(c["collegamenti"]["daAllineare"], false);
    EXPECT_EQ(c["schermo"]["modo"], nullptr) << "nothing to record while on the Mac";
    EXPECT_EQ(r["errori"], ordered_json::array());
}

TEST(ScenariCommutazione, TheMenuDetectsSwitchesToThePcAndBack) {
    // The times leave room for the work: one second after the request the detection is still
    // running, and by 30 it has ended. Each switch then gets 19 seconds before its checkpoint.
    const ordered_json r = rapportoDi(scenario(R"(
        {"t": 2, "evento": "menu", "voce": "Rileva collegamenti"},
        {"t": 3, "evento": "checkpoint", "nome": "rilevando"},
        {"t": 30, "evento": "checkpoint", "nome": "rilevato"},
        {"t": 31, "evento": "menu", "voce": "Tutto PC"},
        {"t": 50, "evento": "checkpoint", "nome": "pc"},
        {"t": 51, "evento": "menu", "voce": "Tutto Mac"},
        {"t": 70, "evento": "checkpoint", "nome": "mac"})"));
    EXPECT_EQ(r["errori"], ordered_json::array());
    EXPECT_EQ(checkpoint(r, "rilevando")["schermo"]["occupato"], true);
    const ordered_json rilevato = checkpoint(r, "rilevato");
    // The Mac's own input, 0x1A, is not listed among the other computers. HDMI answered and
    // DisplayPort, with nothing on it, did not.
    EXPECT_EQ(rilevato["collegamenti"]["stato"]["presenti"], ordered_json::array({0x11}));
    EXPECT_EQ(rilevato["collegamenti"]["stato"]["assenti"], ordered_json::array({0x0F}));
    EXPECT_EQ(rilevato["schermo"]["fileOccupato"], false);
    EXPECT_EQ(checkpoint(r, "pc")["hardware"]["ingresso"], "HDMI");
    EXPECT_EQ(checkpoint(r, "pc")["schermo"]["modo"], "pc");
    EXPECT_EQ(checkpoint(r, "mac")["hardware"]["ingresso"], "USB-C");
    EXPECT_EQ(checkpoint(r, "mac")["schermo"]["modo"], "mac");
    // Exactly two calls: the detection must not run the script, though it comes before both
    // switches.
    EXPECT_EQ(deskflow(r), (std::vector<std::string>{"pc", "mac"}));
}

TEST(ScenariCommutazione, InputsChangedWithTheMonitorsButtonsAreFollowed) {
    // Nothing here asks the app to switch. It has to notice the new input by itself, within the
    // nine seconds before each checkpoint, and then record the mode and run the script as for a
    // switch of its own.
    const ordered_json r = rapportoDi(scenario(R"(
        {"t": 3, "evento": "tastoIngresso", "ingresso": "HDMI"},
        {"t": 12, "evento": "checkpoint", "nome": "pc"},
        {"t": 13, "evento": "tastoIngresso", "ingresso": "USB-C"},
        {"t": 22, "evento": "checkpoint", "nome": "mac"})"));
    EXPECT_EQ(checkpoint(r, "pc")["schermo"]["modo"], "pc");
    // The input found in use is also remembered as the other computer's.
    EXPECT_EQ(checkpoint(r, "pc")["collegamenti"]["altro"], 0x11);
    EXPECT_EQ(checkpoint(r, "mac")["schermo"]["modo"], "mac");
    EXPECT_EQ(deskflow(r), (std::vector<std::string>{"pc", "mac"}));
}

// Displays of one checkpoint: id → (x, the display it mirrors or 0).
std::map<int, std::pair<double, int>> disposizione(const ordered_json& c) {
    std::map<int, std::pair<double, int>> visti;
    for (const auto& d : c["display"]) {
        // Zero can stand for "mirrors nothing" because the displays of this desk are numbered from
        // 1. Keying by id makes the order of the report irrelevant.
        visti[d["id"]] = {d["limiti"]["x"], d["duplica"].is_null() ? 0 : d["duplica"].get<int>()};
    }
    return visti;
}

// The PC chosen with the monitor's own buttons takes the monitor off the Mac's desktop: it
// mirrors the laptop; back on the Mac's input, the monitor returns to its place and the
// windows that were on it are given back.
TEST(ScenariCommutazione, TheMonitorsButtonsMirrorTheDisplaysAndBringThemBack) {
    // The laptop display is 1512 wide here and the monitor sits to its right, so a window at x =
    // 2000 is on the monitor and is one of those to be given back.
    const ordered_json r = rapportoDi(scenario(R"(
        {"t": 3, "evento": "tastoIngresso", "ingresso": "HDMI"},
        {"t": 12, "evento": "checkpoint", "nome": "pc"},
        {"t": 13, "evento": "tastoIngresso", "ingresso": "USB-C"},
        {"t": 25, "evento": "checkpoint", "nome": "mac"})",
                                               R"("app": [{"nome": "Safari", "finestre": [
                                                   {"titolo": "Apple", "x": 2000, "y": 100}]}],
                                               )"));
    const ordered_json pc = checkpoint(r, "pc");
    // Display 2 mirrors display 1 and so shares its origin, x = 0.
    EXPECT_EQ(disposizione(pc), (std::map<int, std::pair<double, int>>{{1, {0, 0}}, {2, {0, 1}}}));
    // Stops the test here if nothing was saved, since the next line indexes into the object.
    ASSERT_TRUE(pc["disposizione"]["salvata"].is_object());
    EXPECT_EQ(pc["disposizione"]["salvata"]["finestre"][0]["titolo"], "Apple");
    const ordered_json mac = checkpoint(r, "mac");
    // The monitor mirrors nothing any more and is back at x = 1512, where the laptop display ends.
    EXPECT_EQ(disposizione(mac),
              (std::map<int, std::pair<double, int>>{{1, {0, 0}}, {2, {1512, 0}}}));
    EXPECT_TRUE(mac["disposizione"]["salvata"].is_null()) << "windows given back";
    EXPECT_EQ(deskflow(r), (std::vector<std::string>{"pc", "mac"}));
}

TEST(ScenariCommutazione, UrlRequestsSwitchAndRefuseInputsTheMonitorLacks) {
    // Three requests, of which only the last may reach the monitor: input 99 is not one it has,
    // "tv" is not a mode, and "+17" must be read as 17, which is HDMI.
    const ordered_json r = rapportoDi(scenario(R"(
        {"t": 2, "evento": "apriUrl", "url": "velarco://modo/pc?ingresso=99"},
        {"t": 4, "evento": "checkpoint", "nome": "rifiutato"},
        {"t": 5, "evento": "apriUrl", "url": "velarco://modo/tv"},
        {"t": 6, "evento": "apriUrl", "url": "velarco://modo/pc?ingresso=+17"},
        {"t": 25, "evento": "checkpoint", "nome": "pc"})"),
                                      {.bus = true});
    const ordered_json rifiutato = checkpoint(r, "rifiutato");
    // An input without a known name is shown by its number.
    EXPECT_EQ(rifiutato["collegamenti"]["messaggio"],
              "Nessun segnale su #99: il computer è spento o scollegato.");
    EXPECT_EQ(rifiutato["hardware"]["ingresso"], "USB-C");
    EXPECT_EQ(checkpoint(r, "pc")["hardware"]["ingresso"], "HDMI");
    // The refusal's message must not outlive a later switch that works.
    EXPECT_EQ(checkpoint(r, "pc")["collegamenti"]["messaggio"], nullptr);
    std::vector<std::string> scrittureIngresso;
    for (const auto& t : r["trasferimenti"]) {
        const std::string hex = t["hex"];
        // Keeps the DDC/CI writes to code 0x60, the input source, whatever their value, so an
        // attempt at 99 would show up too.
        if (t["dir"] == "w" && hex.starts_with("84 03 60")) scrittureIngresso.push_back(hex);
    }
    EXPECT_EQ(scrittureIngresso, std::vector<std::string>{"84 03 60 00 11 C9"})
        << "only input 17 was ever written";
}

TEST(ScenariCommutazione, AFailedSwitchLeavesTheMacAndOneAlert) {
    // The detection records HDMI as present before its computer goes off, so the switch starts
    // from a record that is out of date and has to find the missing signal by itself.
    const ordered_json r = rapportoDi(scenario(R"(
        {"t": 2, "evento": "menu", "voce": "Rileva collegamenti"},
        {"t": 30, "evento": "computer", "ingresso": "HDMI", "acceso": false},
        {"t": 31, "evento": "menu", "voce": "Tutto PC"},
        {"t": 60, "evento": "checkpoint", "nome": "fallito"})"));
    const ordered_json c = checkpoint(r, "fallito");
    EXPECT_EQ(c["collegamenti"]["messaggio"],
              "Nessun segnale su HDMI: il computer è spento o scollegato.");
    EXPECT_EQ(c["hardware"]["ingresso"], "USB-C");
    // The busy file must be released after a failure too, as after a success.
    EXPECT_EQ(c["schermo"]["fileOccupato"], false);
    // The script is not run for a switch that fails, so Deskflow is never told of a mode the
    // monitor did not reach.
    EXPECT_EQ(deskflow(r), std::vector<std::string>{});
}

TEST(ScenariCommutazione, ACableChangeBringsBackTheInputRememberedForIt) {
    // The cable moves from USB-C to DisplayPort on another port, then back, then to HDMI without a
    // port. The identity starts with the port number, which is how the two cables are told apart.
    const ordered_json r = rapportoDi(scenario(R"(
        {"t": 3, "evento": "cavo", "ingresso": "DisplayPort", "porta": 3},
        {"t": 8, "evento": "checkpoint", "nome": "nuovo"},
        {"t": 9, "evento": "cavo", "ingresso": "USB-C", "porta": 2},
        {"t": 14, "evento": "checkpoint", "nome": "tornato"},
        {"t": 15, "evento": "cavo", "ingresso": "HDMI", "porta": null},
        {"t": 20, "evento": "checkpoint", "nome": "hdmi"})"));
    EXPECT_EQ(r["errori"], ordered_json::array());
    const ordered_json nuovo = checkpoint(r, "nuovo")["collegamenti"]["stato"];
    EXPECT_EQ(nuovo["mac"], 0x0F);
    EXPECT_TRUE(nuovo["cavo"].get<std::string>().starts_with("3-D4-"));
    EXPECT_EQ(nuovo["presenti"].front(), 0x1A) << "the old input counts as another computer";
    // One entry for each cable seen, the original and the new one; the return to USB-C relies on
    // the first being kept.
    EXPECT_EQ(nuovo["perCavo"].size(), 2u);
    const ordered_json tornato = checkpoint(r, "tornato")["collegamenti"]["stato"];
    // The input goes back to 0x1A within five seconds of the cable's return, with no detection
    // asked for.
    EXPECT_EQ(tornato["mac"], 0x1A);
    EXPECT_TRUE(tornato["cavo"].get<std::string>().starts_with("2-D4-"));
    // Over HDMI there is no cable identity: the record keeps the last one.
    EXPECT_EQ(checkpoint(r, "hdmi")["collegamenti"]["stato"]["cavo"], tornato["cavo"]);
}

TEST(ScenariCommutazione, AStoredRecordThatDoesNotDecodeIsKeptAside) {
    // The record is well formed except for 1e400, which is beyond a double, so decoding fails as a
    // whole. The extra text ends with a comma, as the helper needs.
    const ordered_json r = rapportoDi(
        scenario(R"({"t": 3, "evento": "checkpoint"})",
                 R"("impostazioni": {"interval": 0.5, "collegamenti":)"
                 R"( "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"mac\":1e400}"}, )"));
    // The text is kept unchanged under a second key, so learning a new record does not destroy it.
    EXPECT_EQ(r["impostazioni"]["collegamenti.illeggibile"]["valore"],
              R"({"macManuale":false,"presenti":[],"assenti":[],"mac":1e400})");
    // The app starts afresh and learns the Mac's input as on a first run.
    EXPECT_EQ(checkpoint(r, "checkpoint")["collegamenti"]["stato"]["mac"], 0x1A);
    // One bad value must not cost the user the other settings.
    EXPECT_EQ(r["impostazioni"]["interval"]["valore"], 0.5);
}

}  // namespace
}  // namespace velarco
