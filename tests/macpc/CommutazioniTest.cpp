/*
 * Drives whole switches between the Mac, the other computer and split screen, and the detection of
 * which inputs have a computer, against a simulated monitor on a virtual clock. A test sets which
 * computers are on, fills the record with conMac or conPc, and asks for a mode. It then compares
 * what the monitor received, by VCP code and time, with what the program kept: the record, the
 * message, the mode, the busy file, the sounds and the Deskflow launches. Collegamenti::passa and
 * rileva go on working after they return, so attendi has to run the clock before their results are
 * read; the fixture's own passa gives back the outcome directly.
 */
#include "macpc/Commutazioni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "ProvaCommutazione.h"
#include "base/File.h"
#include "monitor/DDC.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using Stato = Collegamenti::Stato;
constexpr int dp = ProvaCommutazione::dp;
constexpr int hdmi = ProvaCommutazione::hdmi;
constexpr int usbC2 = ProvaCommutazione::usbC2;

class CommutazioniTest : public ::testing::Test, public ProvaCommutazione {
  protected:
    // Transfers the monitor saw; a switch that never touches the monitor leaves none.
    std::size_t trasferimenti() const { return mondo.trasferimenti(); }
    // Times of the reads of a VCP code: Get VCP requests written for it.
    std::vector<Durata> lettureDi(std::uint8_t code) const {
        std::vector<Durata> quando;
        const RegistroBus registro = mondo.monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            // A DDC/CI Get VCP request is four bytes: 0x82 for a length of two, 0x01 for the
            // operation, the code, and a checksum. A request to set a value is longer, so it is
            // not counted here.
            if (t.scrittura && t.byte.size() == 4 && t.byte[0] == 0x82 && t.byte[1] == 0x01 &&
                t.byte[2] == code) {
                quando.push_back(t.quando);
            }
        }
        return quando;
    }
    // Split screen with the PC on HDMI, the record knowing it.
    void conPc() {
        // The monitor and the record are set apart from each other. Tests below make a switch fail
        // by letting them disagree, with an input in the record that has no computer on it.
        mondo.monitor->impostaComputer(hdmi, true);
        conMac(dp, {hdmi});
    }
};

TEST_F(CommutazioniTest, APcWithNothingOnTriesEveryOtherInputAndStaysOnTheMac) {
    conMac(dp);
    Schermo::scriviModo("mac");
    EXPECT_EQ(passa("pc"), false);
    // In the monitor's order (USB-C 2 before HDMI), the Mac's own input left out.
    std::vector<int> provati;
    // Runs of the same input are reduced to one entry, so the six writes, three to each input,
    // leave the order in which the inputs were tried.
    for (int x : scritture(0x60)) {
        if (provati.empty() || provati.back() != x) provati.push_back(x);
    }
    EXPECT_EQ(provati, (std::vector<int>{usbC2, hdmi}));
    EXPECT_EQ(scritture(0x60).size(), 6u) << "three rounds for each";
    EXPECT_EQ(Collegamenti::stato().assenti, (std::vector<int>{usbC2, hdmi}));
    // The message names the first input tried and not the last.
    EXPECT_EQ(Collegamenti::messaggio(), "Nessun segnale su USB-C 2: il computer è spento o scollegato.");
    EXPECT_EQ(Schermo::mode(), "mac") << "the mode file stays as it was";
    EXPECT_EQ(suoni(), 1);
    EXPECT_FALSE(fs::exists(Schermo::busyFile()));
    EXPECT_EQ(mondo.monitor->ingresso(), dp);
}

TEST_F(CommutazioniTest, NoKnownMacOrNoOtherComputerFailsAtOnceWithoutTouchingTheMonitor) {
    struct Caso {
        std::optional<int> mac;
        std::string modo;
        std::string messaggio;
    };
    const std::string senzaMac = "Ingresso del Mac non ancora rilevato: usa «Rileva collegamenti».";
    const std::string senzaAltro =
        "Nessun altro computer rilevato sul monitor: accendilo e usa «Rileva collegamenti».";
    // Without the Mac's input even "mac" and "pc" stop at once. With the Mac known, the row asks
    // for "pbp" and not "pc", because "pc" would go on to try the other inputs, as in the test
    // above.
    const Caso casi[] = {
        {std::nullopt, "mac", senzaMac},
        {std::nullopt, "pc", senzaMac},
        {dp, "pbp", senzaAltro},
    };
    int attesi = 0;
    for (const Caso& caso : casi) {
        Collegamenti::modifica([&](Stato& r) { r.mac = caso.mac; });
        // Counted after the change to the record and just before the request, so that equality
        // means the switch neither read nor wrote anything on the monitor.
        const std::size_t prima = trasferimenti();
        EXPECT_EQ(passa(caso.modo), false);
        EXPECT_EQ(Collegamenti::messaggio(), caso.messaggio);
        EXPECT_EQ(suoni(), ++attesi);
        EXPECT_EQ(trasferimenti(), prima) << caso.modo;
        EXPECT_FALSE(fs::exists(Schermo::busyFile()));
    }
}

TEST_F(CommutazioniTest, AnInputTheMonitorDoesNotHaveIsNeverWritten) {
    conPc();
    // Besides two codes the monitor lacks, the values include the negative of the HDMI code and
    // 70000, which does not fit the 16 bits of a VCP value; cut to 16 bits it would be written as
    // 4464.
    for (int ingresso : {99, -17, 0x1A, 70000}) {
        EXPECT_EQ(passa("pc", ingresso), false);
        EXPECT_EQ(Collegamenti::messaggio(),
                  "Nessun segnale su #" + std::to_string(ingresso) +
                      ": il computer è spento o scollegato.");
    }
    // A working PC is known on hdmi, yet it is not used in place of the input asked for: a request
    // for "pc" with an explicit input stands or falls with that input.
    EXPECT_TRUE(scritture(0x60).empty());
    EXPECT_EQ(suoni(), 4);
}

TEST_F(CommutazioniTest, AnInputTheMonitorDoesNotHaveIsLeftAsideWhereItWouldNotBeWritten) {
    conPc();
    mondo.monitor->premiTastoIngresso(hdmi);
    attendi(2s);
    // For "mac" the input written is the Mac's own from the record, so the extra argument has no
    // effect on the result.
    EXPECT_EQ(passa("mac", 99), true);
    EXPECT_EQ(mondo.monitor->ingresso(), dp);
    EXPECT_EQ(Schermo::mode(), "mac");

    EXPECT_EQ(passa("pbp", 99), true) << "the other computer known is tried";
    EXPECT_TRUE(mondo.monitor->divisoAcceso());
    EXPECT_EQ(Collegamenti::stato().diviso, hdmi);
    // 99 must not reach the low byte of the pair, so each write has to be 15 * 256 + 17 = 3857.
    for (int x : scritture(0xF5)) EXPECT_EQ(x, dp * 256 + hdmi);
    EXPECT_EQ(suoni(), 0);
}

TEST_F(CommutazioniTest, SwitchingToThePcAndBack) {
    installa("bin/deskflow-mode.sh");
    conPc();
    // The computer is on and known, so the switch succeeds and hdmi becomes the remembered other
    // computer. Success leaves no message, no busy file and no sound.
    EXPECT_EQ(passa("pc"), true);
    EXPECT_EQ(mondo.monitor->ingresso(), hdmi);
    EXPECT_EQ(Schermo::mode(), "pc");
    EXPECT_EQ(Collegamenti::stato().altro, hdmi);
    EXPECT_EQ(Collegamenti::messaggio(), std::nullopt);
    EXPECT_FALSE(fs::exists(Schermo::busyFile()));
    EXPECT_EQ(passa("mac"), true);
    EXPECT_EQ(mondo.monitor->ingresso(), dp);
    EXPECT_EQ(Schermo::mode(), "mac");
    // One launch for each switch, with the new mode as its argument.
    EXPECT_EQ(deskflow(), (std::vector<std::vector<std::string>>{{"pc"}, {"mac"}}));
    EXPECT_EQ(suoni(), 0);
}

TEST_F(CommutazioniTest, AMacThatDoesNotShowIsRecordedAbsentAndNamed) {
    conPc();
    mondo.monitor->premiTastoIngresso(hdmi);
    attendi(2s);
    // Done after the monitor has moved to hdmi, so the test starts from a stable picture of the PC
    // and the failure belongs to the switch back.
    mondo.monitor->impostaComputer(dp, false);  // the Mac's cable gives no picture
    EXPECT_EQ(passa("mac"), false);
    EXPECT_EQ(Collegamenti::messaggio(),
              "Il monitor non mostra il Mac su DisplayPort: controlla il cavo o scegli l'ingresso "
              "del Mac.");
    EXPECT_EQ(Collegamenti::stato().assenti, std::vector<int>{dp});
}

TEST_F(CommutazioniTest, RequestsWaitingCollapseToTheNewest) {
    conPc();
    std::vector<std::string> completati;
    const auto fatto = [&completati](std::string nome) {
        // The name is captured by value because the callback runs long after fatto has returned;
        // completati is captured by reference and outlives the wait below.
        return [&completati, nome](bool ok) { completati.push_back(nome + (ok ? " ok" : " no")); };
    };
    Collegamenti::passa("pc", std::nullopt, fatto("primo"));
    // While the first runs, three more arrive.
    mondo.orologio().programma(mondo.adesso() + 1s, [&] {
        Collegamenti::passa("pc", usbC2, fatto("pc"));
        Collegamenti::passa("pbp", std::nullopt, fatto("pbp"));
        Collegamenti::passa("mac", std::nullopt, fatto("mac"));
    });
    attendi(120s);
    // The two requests replaced while waiting do not have their callbacks called, not even with
    // false, so a caller cannot count on hearing back.
    EXPECT_EQ(completati, (std::vector<std::string>{"primo ok", "mac ok"}));
    EXPECT_EQ(scritture(0x60), (std::vector<int>{hdmi, dp}));
    EXPECT_TRUE(scritture(0xF5).empty()) << "split screen never asked for";
}

TEST_F(CommutazioniTest, LeavingSplitScreenTurnsItOffFirst) {
    conPc();
    // The mode is what says split screen here: conPc does not turn it on at the monitor.
    Schermo::scriviModo("pbp");
    EXPECT_EQ(passa("mac"), true);
    const auto spegni = mondo.scrittureDi(0xF7);
    const auto ingresso = mondo.scrittureDi(0x60);
    ASSERT_EQ(spegni.size(), 1u);
    EXPECT_EQ(spegni[0].valore, 2);
    ASSERT_FALSE(ingresso.empty());
    // The input is written at least five seconds after split screen is turned off. The order
    // matters as much as the distance, since both are read from the times of the writes.
    EXPECT_GE(ingresso[0].quando - spegni[0].quando, 5s);
    EXPECT_EQ(ingresso[0].valore, dp);
}

// Split screen was turned off to show the PC, which then never showed: the Mac is put back.
TEST_F(CommutazioniTest, APcThatFailsAfterSplitScreenWasLeftShowsTheMacAgain) {
    conPc();
    Schermo::scriviModo("pbp");
    mondo.monitor->impostaComputer(hdmi, false);  // gone off since
    // The result is false although the monitor ends on a good picture: it tells whether the mode
    // asked for was reached, not whether something is on screen.
    EXPECT_EQ(passa("pc"), false);
    EXPECT_EQ(scritture(0xF7), std::vector<int>{2});
    // The attempts on hdmi come first and the Mac's input last, which is the step that brings the
    // picture back.
    const std::vector<int> ingressi = scritture(0x60);
    ASSERT_FALSE(ingressi.empty());
    EXPECT_EQ(ingressi.front(), hdmi);
    EXPECT_EQ(ingressi.back(), dp) << ::testing::PrintToString(ingressi);
    EXPECT_EQ(mondo.monitor->ingresso(), dp);
}

TEST_F(CommutazioniTest, SplitScreenWithTheOtherComputer) {
    installa("bin/deskflow-mode.sh");
    conPc();
    EXPECT_EQ(passa("pbp"), true);
    EXPECT_TRUE(mondo.monitor->divisoAcceso());
    // The pair 15 * 256 + 17 = 3857 is written twice for a split screen that comes on, while the
    // layout, 0xF4, is written once.
    EXPECT_EQ(scritture(0xF5), (std::vector<int>{dp * 256 + hdmi, dp * 256 + hdmi}));
    EXPECT_EQ(scritture(0xF4), std::vector<int>{5});
    EXPECT_EQ(Collegamenti::stato().diviso, hdmi);
    EXPECT_EQ(Schermo::mode(), "pbp");
    EXPECT_EQ(deskflow().back(), std::vector<std::string>{"pbp"});
    // Already on: nothing more is written.
    EXPECT_EQ(passa("pbp"), true);
    EXPECT_EQ(scritture(0xF4).size(), 1u);
}

TEST_F(CommutazioniTest, SplitScreenThatNeverComesOnIsTurnedOffAndTheNextInputTried) {
    conPc();
    // The input last used for split screen is tried before the other present ones, so this makes
    // usbC2 the first candidate although hdmi is the one that works.
    Collegamenti::modifica([](Stato& r) { r.diviso = usbC2; });  // nothing on there now
    EXPECT_EQ(passa("pbp"), true);
    // The failed candidate has its pair written once, and the one that comes on twice. Between
    // them a single 0xF7 turns split screen off.
    EXPECT_EQ(scritture(0xF5),
              (std::vector<int>{dp * 256 + usbC2, dp * 256 + hdmi, dp * 256 + hdmi}));
    EXPECT_EQ(scritture(0xF7), std::vector<int>{2});
    // 14 polls of the first candidate before it is given up.
    const auto f4 = mondo.scrittureDi(0xF4);
    const auto spento = mondo.scrittureDi(0xF7);
    ASSERT_EQ(f4.size(), 2u);
    // Counts the reads of 0xF7 between the first layout write and the write that turns split
    // screen off, so the polls of the second candidate are left out.
    EXPECT_EQ(std::ranges::count_if(lettureDi(0xF7),
                                    [&](Durata t) { return t > f4[0].quando && t < spento[0].quando; }),
              14);
    EXPECT_EQ(Collegamenti::stato().diviso, hdmi);
    EXPECT_EQ(Collegamenti::stato().assenti, std::vector<int>{}) << "not recorded absent";
}

TEST_F(CommutazioniTest, SplitScreenFailingEverywhereLeavesTheMacAndDeskflowThere) {
    installa("bin/deskflow-mode.sh");
    conMac(dp, {hdmi});  // the PC went off since
    // Deskflow is first put on "pc" so that its return to "mac" shows as a launch.
    Schermo::deskflow("pc", false);
    EXPECT_EQ(passa("pbp"), false);
    EXPECT_EQ(Collegamenti::messaggio(),
              "Lo schermo diviso non si è acceso con questi ingressi: il monitor resta sul Mac.");
    EXPECT_EQ(Schermo::mode(), "mac");
    EXPECT_EQ(deskflow().back(), std::vector<std::string>{"mac"});
    EXPECT_EQ(mondo.monitor->ingresso(), dp);
    EXPECT_FALSE(mondo.monitor->divisoAcceso());
    EXPECT_EQ(suoni(), 1);
}

// Split screen that comes on just before the 14th poll holds; just after it, it is given up.
TEST(CommutazioniDiviso, TheFourteenthPollIsTheLast) {
    // Measured in a first run and not written as a number, so the two delays tried below follow
    // the real spacing of the polls; the count of fourteen stays fixed. The block closes that
    // first world before the loop builds others.
    Durata ultimaLettura{0};
    {
        ProvaCommutazione prova;
        prova.conMac(dp, {usbC2});  // never comes on: no computer on USB-C 2
        prova.passa("pbp");
        std::vector<Durata> letture;
        Durata f4{0};
        const RegistroBus registro = prova.mondo.monitor->registro();
        for (const auto& t : registro.trasferimenti()) {
            if (!t.scrittura) continue;
            // Six bytes are a write of a value and four a read request, with the code third in
            // both. Reads of 0xF7 made before the layout write do not count as polls.
            if (t.byte.size() == 6 && t.byte[2] == 0xF4) f4 = t.quando;
            if (t.byte.size() == 4 && t.byte[2] == 0xF7 && f4 > Durata{0}) letture.push_back(t.quando);
        }
        ASSERT_GE(letture.size(), 14u);
        // Index 13 is the fourteenth poll, and its time is taken from the layout write.
        ultimaLettura = letture[13] - f4;
    }
    for (const auto& [ritardo, riesce] : {std::pair{ultimaLettura - 300ms, true},
                                          std::pair{ultimaLettura + 300ms, false}}) {
        ModelloMonitor modello = ProvaCommutazione::modello();
        // From the layout write taking effect to both pictures on.
        modello.ritardi.accensioneDiviso = ritardo - modello.ritardi.scrittura;
        ProvaCommutazione prova(modello);
        prova.mondo.monitor->impostaComputer(hdmi, true);
        prova.conMac(dp, {hdmi});
        EXPECT_EQ(prova.passa("pbp"), riesce);
        // Success leaves split screen alone, and giving up writes the single 2 that turns it off.
        EXPECT_EQ(prova.scritture(0xF7), riesce ? std::vector<int>{} : std::vector<int>{2});
    }
}

// 0x0400 is the first state that reads as split screen on, whatever the low byte adds.
TEST(CommutazioniDiviso, SplitScreenReadsAsOnFrom0x0400Exactly) {
    // 0x03FF is one less than 0x0400 and has its low byte full, so the pair shows that the high
    // byte decides.
    for (const auto& [stato, acceso] :
         {std::pair<std::uint16_t, bool>{0x0400, true}, {0x03FF, false}}) {
        ModelloMonitor modello = ProvaCommutazione::modello();
        modello.statoDivisoAcceso = stato;
        ProvaCommutazione prova(modello);
        prova.mondo.monitor->impostaComputer(hdmi, true);
        prova.conMac(dp, {hdmi});
        EXPECT_EQ(prova.passa("pbp"), acceso) << stato;
        EXPECT_EQ(prova.scritture(0xF7), acceso ? std::vector<int>{} : std::vector<int>{2})
            << stato;
    }
}

TEST_F(CommutazioniTest, DetectionFindsEveryComputerAndComesBack) {
    // The record is empty and the Mac's input is not set: detection has to learn dp from what is
    // on screen, then find usbC2 with a computer and hdmi without one.
    mondo.monitor->impostaComputer(usbC2, true);
    Collegamenti::rileva();
    attendi(120s);
    const Stato s = Collegamenti::stato();
    EXPECT_EQ(s.mac, dp);
    EXPECT_EQ(s.presenti, std::vector<int>{usbC2});
    EXPECT_EQ(s.assenti, std::vector<int>{hdmi});
    EXPECT_EQ(s.altro, usbC2);
    ASSERT_TRUE(s.rilevato);
    // The date must lie after the virtual clock's start and not beyond its present time, so it was
    // taken from that clock while detection ran.
    EXPECT_GT(*s.rilevato, OrologioVirtuale::dataPredefinita);
    EXPECT_LE(*s.rilevato, mondo.mondo().orologio().data());
    EXPECT_EQ(Collegamenti::messaggio(), std::nullopt);
    EXPECT_EQ(mondo.monitor->ingresso(), dp);
    EXPECT_FALSE(fs::exists(Schermo::busyFile()));
    // Finding a computer means switching to its input for a while, so usbC2 must be among the
    // writes even though the monitor ends on dp.
    const std::vector<int> scritte = scritture(0x60);
    EXPECT_NE(std::ranges::find(scritte, usbC2), scritte.end()) << "shown for a moment";
}

TEST_F(CommutazioniTest, DetectionWhileThePcShowsKeepsTheMac) {
    conMac(dp);
    mondo.monitor->impostaComputer(hdmi, true);
    mondo.monitor->premiTastoIngresso(hdmi);
    attendi(2s);
    // With the Mac recorded on dp and the mode at "pc", the input on screen is not taken for the
    // Mac's, unlike in the test above.
    Schermo::scriviModo("pc");
    Collegamenti::rileva();
    attendi(120s);
    const Stato s = Collegamenti::stato();
    EXPECT_EQ(s.mac, dp);
    EXPECT_EQ(s.presenti, std::vector<int>{hdmi});
    EXPECT_EQ(s.assenti, std::vector<int>{usbC2});
    EXPECT_EQ(mondo.monitor->ingresso(), hdmi) << "back to what was on screen";
    const std::vector<int> scritte = scritture(0x60);
    // The Mac's input is not on screen this time, so it is tried like the others, and afterwards
    // the monitor goes back to hdmi.
    EXPECT_NE(std::ranges::find(scritte, dp), scritte.end());
}

TEST_F(CommutazioniTest, DetectionRespectsTheUsersChoiceAndReportsNobodyElse) {
    // The choice names hdmi while the monitor shows dp. Detection keeps it, so the computer found
    // on dp counts as another one and goes into presenti.
    Collegamenti::impostaMac(hdmi);
    Collegamenti::rileva();
    attendi(120s);
    EXPECT_EQ(Collegamenti::stato().mac, hdmi) << "chosen by the user";
    EXPECT_EQ(Collegamenti::stato().presenti, std::vector<int>{dp});
}

TEST(CommutazioniRilevamento, NobodyElseOnIsReported) {
    ProvaCommutazione sola;
    Collegamenti::rileva();
    sola.attendi(120s);
    // The Mac's own input is not counted as present, so with no other computer on the list is
    // empty and the message says so.
    EXPECT_EQ(Collegamenti::stato().presenti, std::vector<int>{});
    EXPECT_EQ(Collegamenti::messaggio(), "Nessun altro computer acceso sul monitor.");
}

TEST_F(CommutazioniTest, DetectionNeedsAnAnsweringMonitorWithoutSplitScreen) {
    conPc();
    bool finito = false;
    mondo.monitor->impostaAlimentazione(false);
    // The callback runs even when detection cannot start, so a caller waiting for the end is not
    // left hanging.
    Collegamenti::rileva([&finito] { finito = true; });
    attendi(60s);
    EXPECT_TRUE(finito);
    EXPECT_EQ(Collegamenti::messaggio(), "Il monitor non risponde: riprova tra qualche secondo.");
    mondo.monitor->impostaAlimentazione(true);
    attendi(5s);
    // Split screen has to be on for the second refusal, hence the power restored and the five
    // seconds for the monitor to answer again.
    ASSERT_EQ(passa("pbp"), true);
    Collegamenti::rileva();
    attendi(60s);
    EXPECT_EQ(Collegamenti::messaggio(),
              "Con lo schermo diviso acceso non si possono provare gli ingressi: passa a «Tutto "
              "Mac» e riprova.");
    // hdmi was put there by conPc; neither refused detection added or removed an input.
    EXPECT_EQ(Collegamenti::stato().presenti, std::vector<int>{hdmi}) << "nothing learnt";
    EXPECT_FALSE(fs::exists(Schermo::busyFile()));
}

}  // namespace
}  // namespace velarco
