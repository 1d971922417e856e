/*
 * Checks the record of which monitor input carries the Mac and which carry other computers: its
 * JSON text, its place in the settings, and how it is learnt from the monitor. The plain tests
 * take the codec and the pure functions with values alone. The others build a ProvaCommutazione,
 * whose simulated computer and monitor stand behind the static Collegamenti, Schermo and DDC
 * calls, and change the record through modifica, impostaMac, osserva or allinea. They then read it
 * back from stato(), from the raw setting, from the mode and from the file written for the script.
 * Since the record is reached through static functions, a fresh ProvaCommutazione is what starts a
 * case anew, and the stored setting has to be in place before the first read.
 */
#include "macpc/Collegamenti.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "../Stampe.h"
#include "ProvaCommutazione.h"
#include "base/File.h"
#include "base/Fnv.h"
#include "monitor/DDC.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using Stato = Collegamenti::Stato;
// Two of these codes also appear below as plain numbers: the script's file shows dp as MAC=15 and
// hdmi as PC=17.
constexpr int dp = ProvaCommutazione::dp;
constexpr int hdmi = ProvaCommutazione::hdmi;
constexpr int usbC2 = ProvaCommutazione::usbC2;

// GoogleTest builds a new fixture object for each TEST_F, so inheriting ProvaCommutazione gives
// every such test its own simulated world. Tests that loop over several worlds use plain TEST and
// construct ProvaCommutazione inside the loop instead.
class CollegamentiTest : public ::testing::Test, public ProvaCommutazione {
  protected:
    std::optional<std::string> file(const char* nome) const { return leggiFile(mondo.home() / nome); }
    // Reads the raw setting and goes round Collegamenti::stato(), which answers from memory once
    // loaded. That is how a test can tell what was saved from what is merely known.
    std::optional<std::string> memorizzato() {
        return mondo.impostazioni().testo(std::string(Collegamenti::chiave));
    }
    // The Mac's cable moved to another port of the Mac (a new identity).
    void cambiaPorta(std::int64_t porta) {
        // The display's EDID stays the same and the port alone changes, which is enough for a new
        // identity because the identity text begins with the port: "2-D4-…" becomes "3-D4-…" after
        // cambiaPorta(3).
        mondo.computer->modifica([&](ComputerSimulato::Stato& s) {
            for (auto& d : s.display) {
                // The display must still have its trasporto; after a test has reset it to stand
                // for HDMI, this dereference would be undefined.
                if (d.info.id == mondo.display) d.trasporto->porta = porta;
            }
        });
    }
};

TEST(StatoCollegamenti, EncodesOnlyWhatIsKnownWithDatesFrom2001) {
    // The three fields that have a value even in an empty record are written, while the optional
    // ones are left out and not written as null. The comparison is on exact text, so the order of
    // the keys is part of what is checked.
    EXPECT_EQ(Stato{}.codifica(), R"({"macManuale":false,"presenti":[],"assenti":[]})");
    Stato pieno{.mac = 15,
                .macManuale = true,
                .presenti = {17},
                .assenti = {27, 16},
                .altro = 17,
                .diviso = 17,
                .rilevato = Istante(std::chrono::sys_days{std::chrono::year{2025} / 1 / 1}),
                .cavo = "2-D4-abc",
                .perCavo = std::map<std::string, int>{{"2-D4-abc", 15}}};
    // The date is in seconds from 1 January 2001: to 1 January 2025 there are 24 years of 365 days
    // plus 6 leap days, 8766 days, and 8766 * 86400 = 757382400.
    EXPECT_EQ(pieno.codifica(),
              R"({"mac":15,"macManuale":true,"presenti":[17],"assenti":[27,16],"altro":17,)"
              R"("diviso":17,"rilevato":757382400.0,"cavo":"2-D4-abc","perCavo":{"2-D4-abc":15}})");
    EXPECT_EQ(Stato::decodifica(pieno.codifica()), pieno);
    EXPECT_EQ(Stato::decodifica(Stato{}.codifica()), Stato{});
    // Null stands for absent, as other writers of the format do; repeats are dropped.
    EXPECT_EQ(Stato::decodifica(
                  R"({"mac":null,"macManuale":false,"presenti":[17,17],"assenti":[],"x":1})"),
              (Stato{.presenti = {17}}));
}

TEST(StatoCollegamenti, AnythingElseDoesNotDecode) {
    // Decoding is all or nothing: one bad field rejects the whole record. The cases cover a
    // required key left out, a number where a boolean belongs, a fraction among the inputs, and
    // numbers out of range at different levels: 99999999999 fits a double but not a 32-bit int,
    // 1e300 fits a double but not a date, and 1e400 does not even fit a double.
    const char* casi[] = {
        "",
        "not json",
        "[]",
        "null",
        "{\"macManuale\":false,\"presenti\":[]}",
        "{\"presenti\":[],\"assenti\":[]}",
        "{\"macManuale\":0,\"presenti\":[],\"assenti\":[]}",
        "{\"macManuale\":false,\"presenti\":{},\"assenti\":[]}",
        "{\"macManuale\":false,\"presenti\":[\"17\"],\"assenti\":[]}",
        "{\"macManuale\":false,\"presenti\":[17.5],\"assenti\":[]}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[1e400]}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"mac\":1e400}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"mac\":99999999999}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"mac\":-99999999999}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"mac\":\"15\"}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"altro\":true}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"rilevato\":\"ieri\"}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"rilevato\":1e300}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"rilevato\":1e400}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"cavo\":2}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"perCavo\":[]}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[],\"perCavo\":{\"a\":\"15\"}}",
        "{\"macManuale\":false,\"presenti\":[],\"assenti\":[]",
        "\xFF\xFE\x00\x01",
    };
    for (const char* caso : casi) EXPECT_EQ(Stato::decodifica(caso), std::nullopt) << caso;
}

// Mutations of a valid record, cut short, bytes changed, pieces spliced in: never a crash,
// and what decodes encodes back to the same record.
TEST(StatoCollegamenti, RandomTextsNeverCrashTheDecoder) {
    // Starts from a record with most of the fields filled, so that random edits can land in
    // numbers, lists, the date, strings and the map.
    const std::string base = Stato{.mac = 15,
                                   .presenti = {17},
                                   .assenti = {27},
                                   .altro = 17,
                                   .rilevato = Istante(std::chrono::sys_days{
                                       std::chrono::year{2025} / 1 / 1}),
                                   .cavo = "2-D4-ab",
                                   .perCavo = std::map<std::string, int>{{"x", 1}}}
                                 .codifica();
    // Fragments chosen to break particular steps: numbers too large to hold, a lone minus sign,
    // unbalanced brackets and quotes, an escaped NUL, the first byte of a UTF-8 pair without its
    // second, and a key that may then appear twice.
    const std::string pezzi[] = {"1e400", "-", "null", "\"", "{", "}", "[", "]", ",", ":", "true",
                                 "99999999999999999999", "0.5", "\\u0000", "\xC3", "\"mac\":"};
    // The seed is fixed and the standard defines this generator's output, so a failing text turns
    // up again on the next run.
    std::mt19937_64 caso(4242);
    int decodificati = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string testo = base;
        const int cambi = 1 + static_cast<int>(caso() % 4);
        // One to four edits are made on top of each other. The loop stops once the text is empty,
        // because the remainder by testo.size() below would then divide by zero.
        for (int k = 0; k < cambi && !testo.empty(); ++k) {
            const std::size_t dove = caso() % testo.size();
            switch (caso() % 4) {
                case 0:
                    testo[dove] = static_cast<char>(caso() % 256);
                    break;
                case 1:
                    // Erases 1 to 8 characters; near the end erase stops at the last one, so dove
                    // + count may run past the text.
                    testo.erase(dove, 1 + caso() % 8);
                    break;
                case 2:
                    testo.insert(dove, pezzi[caso() % std::size(pezzi)]);
                    break;
                default:
                    // Cuts the text at dove, as an interrupted write would; dove 0 leaves it empty
                    // and ends the edits.
                    testo.resize(dove);
                    break;
            }
        }
        if (const std::optional<Stato> s = Stato::decodifica(testo)) {
            ++decodificati;
            // The record is compared and not the text, since a changed text may differ in unknown
            // keys or repeated inputs and still give the same record.
            EXPECT_EQ(Stato::decodifica(s->codifica()), s) << testo;
        }
    }
    // Without this, a decoder that rejected everything would pass, because the round trip above
    // would not run once.
    EXPECT_GT(decodificati, 0);
}

TEST(StatoCollegamenti, TheOtherComputerIsAPresentInputOtherThanTheMac) {
    // The remembered altro wins while it is among the present inputs and is not the Mac's. Here 3
    // is not present, so 17 is taken; in the next case 17 is present and is preferred to 27,
    // though 27 comes first. With the Mac's own input alone there is no answer, and with the Mac
    // unknown nothing is excluded, so 15 is accepted.
    EXPECT_EQ(Collegamenti::altroDi({.mac = 15, .presenti = {17, 15}, .altro = 3}), 17);
    EXPECT_EQ(Collegamenti::altroDi({.mac = 15, .presenti = {27, 17}, .altro = 17}), 17);
    EXPECT_EQ(Collegamenti::altroDi({.mac = 15, .presenti = {15}, .altro = 15}), std::nullopt);
    EXPECT_EQ(Collegamenti::altroDi({.presenti = {15}}), 15);
}

TEST(StatoCollegamenti, CableIdentityFromAnActiveAsusLink) {
    std::vector<std::uint8_t> edid = ComputerSimulato::edid(0x06B3, 0x2743, "PA27JCV");
    // Sixteen hex digits for 64 bits, plus the terminating NUL.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%llx", static_cast<unsigned long long>(fnv1a64(edid)));
    // The identity joins the two link numbers and the hash of the EDID. The last flag turns the D
    // into a T, and a number that is not known becomes "?", so the hash alone can still tell
    // cables apart.
    EXPECT_EQ(Collegamenti::identitaCavo({true, edid, 2, 4, false}), std::string("2-D4-") + hash);
    EXPECT_EQ(Collegamenti::identitaCavo({true, edid, 1, 2, true}), std::string("1-T2-") + hash);
    EXPECT_EQ(Collegamenti::identitaCavo({true, edid, std::nullopt, std::nullopt, false}),
              std::string("?-D?-") + hash);
    // No identity comes from a link whose first flag is false, nor, in the next case, from a
    // display with another manufacturer code: 0x0610 in place of 0x06B3.
    EXPECT_EQ(Collegamenti::identitaCavo({false, edid, 2, 4, false}), std::nullopt);
    EXPECT_EQ(Collegamenti::identitaCavo({true, ComputerSimulato::edid(0x0610, 1, "Apple"), 2, 4,
                                          false}),
              std::nullopt);
    // One byte short of the 128 bytes of an EDID base block, which is too little to identify a
    // display by.
    edid.resize(127);
    EXPECT_EQ(Collegamenti::identitaCavo({true, edid, 2, 4, false}), std::nullopt);
    // A leading zero of the hash is not written.
    std::vector<std::uint8_t> lungo(256, 0);
    // Bytes 8 and 9 of an EDID hold the manufacturer code, high byte first. They are set to the
    // accepted 0x06B3, since with zeros there the identity would be refused for the wrong reason.
    lungo[8] = 0x06;
    lungo[9] = 0xB3;
    // Counts through the values of two bytes until the hash has its top four bits clear, which
    // makes the first of its 16 hex digits a zero. About one hash in sixteen does, so the search
    // ends early.
    for (int i = 0; i < 65536; ++i) {
        lungo[200] = static_cast<std::uint8_t>(i);
        lungo[201] = static_cast<std::uint8_t>(i >> 8);
        if (fnv1a64(lungo) >> 60 == 0) break;
    }
    // Repeats the loop's condition so that a search that ran out fails here, and the checks below
    // do not run on a hash without the leading zero.
    ASSERT_EQ(fnv1a64(lungo) >> 60, 0u);
    const std::string identita = *Collegamenti::identitaCavo({true, lungo, 3, 1, false});
    // The prefix has 5 characters, so a padded identity would have 21; this one must be shorter,
    // and the character at position 5, the first of the hash, must not be a zero.
    EXPECT_LT(identita.size(), std::string("3-D1-").size() + 16);
    EXPECT_NE(identita.substr(5, 1), "0");
}

TEST_F(CollegamentiTest, TheMonitorsCableIsTheCurrentLinkAndHdmiHasNone) {
    const std::optional<std::string> cavo = Collegamenti::cavoAttuale();
    // Stops the test here when there is no identity, since the next line dereferences it.
    ASSERT_TRUE(cavo);
    EXPECT_TRUE(cavo->starts_with("2-D4-")) << *cavo;
    mondo.computer->modifica([&](ComputerSimulato::Stato& s) {
        for (auto& d : s.display) {
            if (d.info.id == mondo.display) d.trasporto.reset();  // over HDMI
        }
    });
    EXPECT_EQ(Collegamenti::cavoAttuale(), std::nullopt);
}

TEST_F(CollegamentiTest, NamesComeFromTheMonitorsInputs) {
    EXPECT_EQ(Collegamenti::nome(hdmi), "HDMI");
    EXPECT_EQ(Collegamenti::nome(usbC2), "USB-C 2");
    // A number that is not an input of the monitor is shown as "#" and the number, sign included,
    // so messages can still name it.
    EXPECT_EQ(Collegamenti::nome(99), "#99");
    EXPECT_EQ(Collegamenti::nome(-3), "#-3");
}

TEST_F(CollegamentiTest, ChangesAreSavedAndWrittenForTheScriptOnlyWhenSomethingChanged) {
    // The inputs file is written when this script is installed; the test after this one makes a
    // similar change without it and finds no file.
    installa("bin/monitor-set-mode.sh");
    conMac(dp);
    EXPECT_EQ(file(".monitor-ingressi"), "MAC=15\n");
    EXPECT_EQ(Stato::decodifica(*memorizzato())->mac, dp);
    // Both saved copies are deleted while the record stays in memory. Setting the same input again
    // and running an empty change must not bring either back, which shows that saving depends on a
    // difference in the record and not on the call.
    fs::remove(Schermo::ingressiFile());
    mondo.impostazioni().rimuovi(std::string(Collegamenti::chiave));
    conMac(dp);
    Collegamenti::modifica([](Stato&) {});
    EXPECT_FALSE(fs::exists(Schermo::ingressiFile())) << "nothing changed, nothing written";
    EXPECT_EQ(memorizzato(), std::nullopt);

    // A real change writes the whole file again, the MAC line included, though the file had been
    // deleted.
    Collegamenti::modifica([](Stato& r) { r.segnaPresente(hdmi); });
    EXPECT_EQ(file(".monitor-ingressi"), "MAC=15\nPC=17\n");
    // The Mac's input is remembered for the cable it is on.
    Collegamenti::modifica([](Stato& r) { r.cavo = "1-D4-ff"; });
    EXPECT_EQ(Collegamenti::stato().perCavo, (std::map<std::string, int>{{"1-D4-ff", dp}}));
}

TEST_F(CollegamentiTest, WithoutTheScriptNoInputsFile) {
    conMac(dp, {hdmi});
    EXPECT_FALSE(fs::exists(Schermo::ingressiFile()));
}

TEST(CollegamentiMemoria, AStoredRecordThatDoesNotDecodeIsKeptAsideAtTheFirstSave) {
    // Values that give no record: text that is not a complete record, text that is not JSON, and
    // settings of a type other than text.
    const Valore casi[] = {std::string("{\"mac\": 26}"), std::string("\xFF\x00 binario"),
                           std::int64_t{7}, Bytes{0x7B, 0x7D}, true};
    for (const Valore& caso : casi) {
        ProvaCommutazione prova;
        // Stored before the first call to Collegamenti, because the record is loaded on first use.
        prova.mondo.impostazioni().imposta("collegamenti", caso);
        prova.mondo.impostazioni().imposta("altro", std::string("intatto"));
        EXPECT_EQ(Collegamenti::stato(), Stato{});
        EXPECT_EQ(prova.mondo.impostazioni().valore("collegamenti"), caso) << "untouched until a save";
        // This is the first save. The unreadable value moves to the ".illeggibile" key with its
        // type and content kept, and a record made from nothing takes its place, so it holds the
        // chosen input and no cable.
        Collegamenti::impostaMac(hdmi);
        EXPECT_EQ(prova.mondo.impostazioni().valore("collegamenti.illeggibile"), caso);
        EXPECT_EQ(Stato::decodifica(*prova.mondo.impostazioni().testo("collegamenti")),
                  (Stato{.mac = hdmi,
                         .macManuale = true,
                         .cavo = std::nullopt,
                         .perCavo = std::nullopt}));
        EXPECT_EQ(prova.mondo.impostazioni().testo("altro"), "intatto");
    }
}

TEST(CollegamentiMemoria, AStoredRecordLoadsOnce) {
    ProvaCommutazione prova;
    prova.mondo.impostazioni().imposta("collegamenti",
                                       Stato{.mac = usbC2, .presenti = {hdmi}}.codifica());
    EXPECT_EQ(Collegamenti::stato().mac, usbC2);
    EXPECT_EQ(Collegamenti::altro(), hdmi);
    EXPECT_TRUE(Collegamenti::pronto());
    // With the setting gone the answer stays the same, because the record is held in memory after
    // the first read. A change made to the setting from outside would go unseen in the same way.
    prova.mondo.impostazioni().rimuovi("collegamenti");
    EXPECT_EQ(Collegamenti::stato().mac, usbC2);
}

TEST_F(CollegamentiTest, TheUsersChoiceOfTheMacsInput) {
    // hdmi is put in all four places on purpose, to show which of them give way when it becomes
    // the Mac's input.
    Collegamenti::modifica([](Stato& r) {
        r.mac = dp;
        r.presenti = {hdmi, usbC2};
        r.assenti = {hdmi};
        r.altro = hdmi;
        r.diviso = hdmi;
    });
    // An input cannot be the Mac's and another computer's at once, so hdmi leaves presenti and
    // altro, while usbC2 stays.
    Collegamenti::impostaMac(hdmi);
    const Stato s = Collegamenti::stato();
    EXPECT_EQ(s.mac, hdmi);
    EXPECT_TRUE(s.macManuale);
    EXPECT_EQ(s.presenti, std::vector<int>{usbC2});
    EXPECT_EQ(s.altro, std::nullopt);
    EXPECT_EQ(s.assenti, std::vector<int>{hdmi}) << "left as it was";
    EXPECT_EQ(s.diviso, hdmi) << "left as it was";
}

// ---- Learning from the monitor ----

TEST_F(CollegamentiTest, InputsChangedOnTheMonitorMoveTheModeAndDeskflow) {
    // With the script installed, deskflow() lists its launches, one inner vector of arguments for
    // each.
    installa("bin/deskflow-mode.sh");
    conMac(dp);
    Schermo::scriviModo("mac");
    Collegamenti::osserva(dp);
    EXPECT_EQ(Schermo::mode(), "mac");
    EXPECT_TRUE(deskflow().empty());

    // An input other than the Mac's, seen on screen, does four things: the mode becomes "pc",
    // Deskflow is told, the input is recorded as present and it becomes the other computer.
    Collegamenti::osserva(hdmi);
    EXPECT_EQ(Schermo::mode(), "pc");
    EXPECT_EQ(deskflow(), (std::vector<std::vector<std::string>>{{"pc"}}));
    EXPECT_EQ(Collegamenti::stato().presenti, std::vector<int>{hdmi});
    EXPECT_EQ(Collegamenti::stato().altro, hdmi);
    Collegamenti::osserva(hdmi);
    EXPECT_EQ(deskflow().size(), 1u) << "already \"pc\": nothing more";

    Collegamenti::osserva(dp);
    EXPECT_EQ(Schermo::mode(), "mac");
    EXPECT_EQ(deskflow().back(), std::vector<std::string>{"mac"}) << "Deskflow read \"pc\"";

    // Back to "pc" and to the Mac while Deskflow is elsewhere: it is left alone.
    Collegamenti::osserva(hdmi);
    Schermo::resetMouse();  // Deskflow now reads "mac"
    // Counted after resetMouse, so that a launch made by resetMouse itself would not be taken for
    // one made by osserva.
    const std::size_t lanci = deskflow().size();
    Collegamenti::osserva(dp);
    EXPECT_EQ(Schermo::mode(), "mac");
    EXPECT_EQ(deskflow().size(), lanci);
}

TEST(CollegamentiMemoria, LearningStandsAsideWhenItCannotTell) {
    struct Caso {
        const char* perche;
        std::optional<int> mac;
        std::string modo;
        bool occupato;
        int ingresso;
    };
    // In each row one condition alone keeps osserva from concluding anything. The first three have
    // the Mac known on dp, so the reason lies in the busy mark, the input code or the mode.
    const Caso casi[] = {
        {"a switch runs", dp, "mac", true, hdmi},
        {"not an input of the monitor", dp, "mac", false, 0x1A},
        {"split screen", dp, "pbp", false, hdmi},
        {"the Mac's input unknown", std::nullopt, "mac", false, hdmi},
    };
    for (const Caso& caso : casi) {
        ProvaCommutazione prova;
        if (caso.mac) prova.conMac(*caso.mac);
        Schermo::scriviModo(caso.modo);
        Schermo::segnaOccupato(caso.occupato);
        // Taken after the setup and just before osserva, so the comparison below covers what
        // osserva did and nothing else.
        const Stato prima = Collegamenti::stato();
        Collegamenti::osserva(caso.ingresso);
        EXPECT_EQ(Schermo::mode(), caso.modo) << caso.perche;
        EXPECT_EQ(Collegamenti::stato(), prima) << caso.perche;
    }
}

// ---- Realignment ----

TEST_F(CollegamentiTest, RealignmentTakesTheInputOnScreenAsTheMacsAndRemembersTheCable) {
    ASSERT_TRUE(Collegamenti::daAllineare()) << "due at start";
    // With no record and no mode saying otherwise, the input on screen is taken as the Mac's, and
    // it is stored for the cable in use as well.
    Collegamenti::allinea();
    EXPECT_FALSE(Collegamenti::daAllineare());
    const Stato s = Collegamenti::stato();
    EXPECT_EQ(s.mac, dp);
    EXPECT_EQ(s.cavo, Collegamenti::cavoAttuale());
    EXPECT_EQ(s.perCavo, (std::map<std::string, int>{{*Collegamenti::cavoAttuale(), dp}}));
}

TEST_F(CollegamentiTest, RealignmentWaitsForAMonitorThatAnswers) {
    // A monitor that is off gives no input to learn from. The realignment stays due, so a later
    // call can still do it, and the record stays empty.
    mondo.monitor->impostaAlimentazione(false);
    Collegamenti::allinea();
    EXPECT_TRUE(Collegamenti::daAllineare());
    EXPECT_EQ(Collegamenti::stato(), Stato{});
}

TEST_F(CollegamentiTest, RealignmentInPcModeDoesNotTakeThePcForTheMac) {
    // Over HDMI there is no cable identity to go by.
    mondo.computer->modifica([&](ComputerSimulato::Stato& s) {
        for (auto& d : s.display) {
            if (d.info.id == mondo.display) d.trasporto.reset();
        }
    });
    // A computer is on at HDMI and the monitor's own key selects it; the wait lets the simulated
    // monitor finish the change before it is read.
    mondo.monitor->impostaComputer(hdmi, true);
    mondo.monitor->premiTastoIngresso(hdmi);
    attendi(2s);
    // The mode is what tells that the input on screen belongs to the PC. Without it, hdmi would be
    // taken for the Mac's as in the first realignment test.
    Schermo::scriviModo("pc");
    Collegamenti::allinea();
    EXPECT_EQ(Collegamenti::stato().mac, std::nullopt);
    EXPECT_EQ(Schermo::mode(), "pc");
}

TEST_F(CollegamentiTest, ANewCableSeenWhileThePcShowsKeepsTheMacsInputUnlessOneIsRemembered) {
    struct Caso {
        const char* nome;
        std::optional<int> mac;        // stored before, from a record without a cable
        std::optional<int> ricordato;  // the input remembered for the current cable
        std::optional<int> atteso;
        std::vector<int> presenti;
    };
    // In the first row usbC2 stays the Mac's and hdmi, on screen, is learnt as present. In the
    // second nothing is known of the Mac, so hdmi is not recorded either. In the third the cable
    // recalls dp, and the replaced usbC2 joins hdmi among the present inputs.
    const Caso casi[] = {
        {"an older record", usbC2, std::nullopt, usbC2, {hdmi}},
        {"a first run", std::nullopt, std::nullopt, std::nullopt, {}},
        {"a remembered cable", usbC2, dp, dp, {usbC2, hdmi}},
    };
    const std::string cavo = *Collegamenti::cavoAttuale();
    mondo.monitor->impostaComputer(hdmi, true);
    mondo.monitor->premiTastoIngresso(hdmi);
    attendi(2s);
    Schermo::scriviModo("pc");
    for (const Caso& caso : casi) {
        Collegamenti::modifica([&](Stato& r) {
            // The record is replaced whole, which also clears the cable, so each row meets the
            // current cable as a new one and nothing is left from the row before.
            r = Stato{.mac = caso.mac};
            if (caso.ricordato) r.perCavo = std::map<std::string, int>{{cavo, *caso.ricordato}};
        });
        Collegamenti::allinea();
        const Stato s = Collegamenti::stato();
        EXPECT_EQ(s.mac, caso.atteso) << caso.nome;
        EXPECT_EQ(s.cavo, cavo) << caso.nome;
        EXPECT_EQ(s.presenti, caso.presenti) << caso.nome;
        EXPECT_EQ(Schermo::mode(), "pc") << caso.nome;
    }
}

TEST_F(CollegamentiTest, RealignmentFollowsSplitScreen) {
    mondo.monitor->impostaComputer(hdmi, true);
    conMac(dp, {hdmi});
    Schermo::scriviModo("mac");
    Collegamenti::richiediAllineamento();
    // Split screen on: the mode says so and nothing else is learnt.
    DDC::set(0xF5, dp * 256 + hdmi, false);
    DDC::set(0xF4, 5, false);
    attendi(5s);
    // Makes sure that the monitor really is in split screen; otherwise the mode checked below
    // would say nothing about how allinea reads it.
    ASSERT_TRUE(mondo.monitor->divisoAcceso());
    Collegamenti::allinea();
    EXPECT_EQ(Schermo::mode(), "pbp");
    // Off again, the mode follows what is on screen.
    DDC::set(0xF7, 2, false);
    attendi(1s);
    Collegamenti::allinea();
    EXPECT_EQ(Schermo::mode(), "mac");
}

TEST_F(CollegamentiTest, ACableChangeBringsBackTheInputRememberedForIt) {
    mondo.monitor->impostaComputer(hdmi, true);
    Collegamenti::allinea();  // the Mac on DisplayPort over this cable
    const std::string primo = *Collegamenti::cavoAttuale();
    // Moved to another port of the Mac and to the monitor's HDMI.
    cambiaPorta(3);
    mondo.monitor->premiTastoIngresso(hdmi);
    attendi(2s);
    Collegamenti::allinea();
    Stato s = Collegamenti::stato();
    EXPECT_EQ(s.mac, hdmi);
    EXPECT_EQ(s.presenti, std::vector<int>{dp}) << "the old input counts as another computer";
    EXPECT_EQ(s.perCavo->size(), 2u);

    // Back on the first cable: its input comes back even while the monitor shows the other.
    cambiaPorta(2);
    Collegamenti::allinea();
    s = Collegamenti::stato();
    EXPECT_EQ(s.cavo, primo);
    EXPECT_EQ(s.mac, dp);
    EXPECT_EQ(s.presenti, std::vector<int>{hdmi});
    EXPECT_FALSE(s.macManuale);
}

TEST_F(CollegamentiTest, ACableChangeOverridesTheUsersChoiceOnlyWithAnotherInput) {
    Collegamenti::allinea();
    Collegamenti::impostaMac(hdmi);  // the user says: the Mac is on HDMI
    // A new cable whose input is the one on screen (DisplayPort): the choice goes.
    cambiaPorta(3);
    Collegamenti::allinea();
    EXPECT_EQ(Collegamenti::stato().mac, dp);
    EXPECT_FALSE(Collegamenti::stato().macManuale);

    Collegamenti::impostaMac(dp);
    // Port 1 gives a third identity, with no input remembered for it. The screen shows dp, the
    // very input the user chose, so the manual mark is kept.
    cambiaPorta(1);
    Collegamenti::allinea();  // a new cable on the same input: nothing to undo
    EXPECT_EQ(Collegamenti::stato().mac, dp);
    EXPECT_TRUE(Collegamenti::stato().macManuale);
}

}  // namespace
}  // namespace velarco
