/*
 * Drives the application delegate against a simulated computer, monitor, clock and set of queues,
 * and checks what polling rounds, launch options, URLs, sleep and screen changes lead to. The
 * fixture plugs in a monitor and identifies it; a test then turns the stand, changes preferences
 * or starts apps, and runs rounds by hand. Each round returns the wait it wants, the simulated
 * clock moves by that much, and the queues are pumped so that posted work has run. Outcomes are
 * read back from the rotation requests, the count of bus transfers, the stored settings and the
 * ordered list of window calls. Tests about launch effects call avvia() first, while the others
 * poll without a launch.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "../DisplayFissi.h"
#include "../MondoSimulato.h"
#include "app/FinestreApp.h"
#include "app/Prefs.h"
#include "base/File.h"
#include "colour/ProfiliColore.h"
#include "finestre/Finestre.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "monitor/Immagine.h"
#include "monitor/Immagine.h"
#include "monitor/Monitor.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

// The shell, as the core sees it: every request written down in order.
struct FinestreRegistrate final : FinestreApp {
    // Start-up tests compare the whole list, so each request must add its own name exactly once
    // and in the order it came.
    void attaccaMenu() override { chiamate.push_back("attaccaMenu"); }
    void updateIcon() override { chiamate.push_back("updateIcon"); }
    void apriMenu() override { chiamate.push_back("apriMenu"); }
    void showPrefs() override { chiamate.push_back("showPrefs"); }
    void showPannello() override { chiamate.push_back("showPannello"); }
    void apriAbbina() override { chiamate.push_back("apriAbbina"); }
    std::vector<std::string> chiamate;
};

// A laptop with the ProArt monitor plugged in and identified, the polling thread not started:
// the tests run its rounds one by one.
class AppDelegateTest : public ::testing::Test {
  protected:
    // The monitor goes in before it is identified, and the pump comes last so that work queued by
    // either step has run before the test body begins.
    AppDelegateTest() {
        asus = mondo.collegaMonitor();
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
    }

    // Starts up as the app does, keeping the polling thread's body instead of running it.
    void avvia(const std::vector<std::string>& argomenti = {}) {
        // The starter passed here drops the body and only counts the call, so after a launch the
        // rounds still run only where a test asks for them.
        AppDelegate::shared().applicationDidFinishLaunching(
            finestre, argomenti, [this](std::function<void()>) { ++filiAvviati; });
    }

    // One polling round, then the wait it asks for, as the thread does.
    Durata giro() {
        // The round comes before the clock moves, so a time read after giro() includes the wait
        // that followed the reading. The tests that measure when polling resumes allow for that
        // extra wait.
        const Durata attesa = AppDelegate::shared().giro();
        mondo.orologio().attendi(attesa);
        mondo.pompa();
        return attesa;
    }
    // Turns the stand so that the sensor reads `valore`, then runs one round.
    void giroCon(int valore) {
        // The stand turns first, so the round that follows already sees the new value. Calling
        // this twice with one value gives two equal readings in a row.
        mondo.monitor->giraSupporto(valore);
        giro();
    }
    std::string uuid() const {
        // Gives an empty string both when the display is no longer listed and when it has no UUID.
        return mondo.computer->leggi([&](const Stato& s) {
            for (const auto& d : s.display) {
                if (d.info.id == asus) return d.info.uuid.value_or("");
            }
            return std::string();
        });
    }
    // The complete list expected after a single rotation request. Comparing it with
    // mondo.rotazioni() therefore also proves that no other request was made earlier in the test.
    std::vector<std::vector<std::string>> rotazioniA(int gradi) const {
        return std::vector<std::vector<std::string>>{
            {"id:" + uuid() + " degree:" + std::to_string(gradi)}};
    }
    // Transfers recorded so far. Two counts taken around some rounds tell whether the bus was used
    // between them.
    std::size_t frame() const { return mondo.monitor->registro().trasferimenti().size(); }

    // Declared first, so it is built before the other members and destroyed after them.
    MondoSimulato mondo;
    // Picks the monitor out of the computer's display list. It stays 0 only until the constructor
    // has plugged the monitor in.
    IdDisplay asus = 0;
    FinestreRegistrate finestre;
    // Goes up by one each time a launch asks for a polling thread.
    int filiAvviati = 0;
};

// Sensor value 1 stands for 0° and 2 for 90°. In the sequence 1, 2, 2 the first 2 is only a
// candidate and the second confirms it, which asks for 90°. A further 2 finds the picture already
// at 90°, so the list still holds one request.
TEST_F(AppDelegateTest, ANewOrientationIsFollowedOnlyWhenReadInTwoRoundsInARow) {
    ASSERT_EQ(Monitor::currentRotation(), 0);
    giroCon(1);
    giroCon(2);
    EXPECT_TRUE(mondo.rotazioni().empty()) << "the second round only sees 2 once";
    giroCon(2);
    EXPECT_EQ(mondo.rotazioni(), rotazioniA(90));
    EXPECT_EQ(Monitor::currentRotation(), 90);
    giroCon(2);
    EXPECT_EQ(mondo.rotazioni().size(), 1u) << "nothing to do once the picture matches";
    EXPECT_EQ(AppDelegate::shared().lastSensor(), 2);
    EXPECT_TRUE(AppDelegate::shared().connected());
}

// In 2, 3, 2, 3 each value is valid and is seen twice in all, but never twice running, so no
// candidate is confirmed.
TEST_F(AppDelegateTest, AlternatingReadingsNeverRotate) {
    for (const int valore : {2, 3, 2, 3}) giroCon(valore);
    EXPECT_TRUE(mondo.rotazioni().empty());
}

// Valid readings go from 1 to 4, so 0 and 5 lie just outside. The sequence 2, 0, 2 must not pass
// for two equal readings in a row. The 1 that closes each pass keeps its last 2 from being counted
// in the next, and the two final 2s show that confirmation still works afterwards.
TEST_F(AppDelegateTest, ABadReadingBetweenTwoEqualOnesStartsTheCountAgain) {
    for (const int guasto : {0, 5}) {
        giroCon(2);
        giroCon(guasto);
        EXPECT_EQ(AppDelegate::shared().lastSensor(), 2) << "an invalid reading keeps the last";
        giroCon(2);
        EXPECT_TRUE(mondo.rotazioni().empty()) << guasto;
        giroCon(1);  // back to the picture's own orientation
    }
    giroCon(2);
    giroCon(2);
    EXPECT_EQ(mondo.rotazioni(), rotazioniA(90));
}

// Three readings of 4 would be more than enough to confirm it, but none of them counts while the
// preference is off. Once it is on, the first 4 opens a new count and the second asks for 270°.
// The last reading is stored either way.
TEST_F(AppDelegateTest, WithAutomaticRotationOffReadingsAreKeptButNothingTurns) {
    Prefs::shared().setEnabled(false);
    giroCon(4);
    giroCon(4);
    giroCon(4);
    EXPECT_TRUE(mondo.rotazioni().empty());
    EXPECT_EQ(AppDelegate::shared().lastSensor(), 4);

    Prefs::shared().setEnabled(true);
    giroCon(4);
    EXPECT_TRUE(mondo.rotazioni().empty()) << "switched on: two further readings are needed";
    giroCon(4);
    EXPECT_EQ(mondo.rotazioni(), rotazioniA(270));
}

// Four rounds are twice what a confirmation needs, so the missing request comes from the fixed
// displays and not from the debounce.
TEST_F(AppDelegateTest, DisplaysThatCannotBeRotatedAreNeverAskedTo) {
    DisplayFissi::installa(mondo.mondo().piattaforma(), MotivoDisplayFissi::sessioneWayland);
    for (int i = 0; i < 4; ++i) giroCon(2);
    EXPECT_TRUE(mondo.rotazioni().empty()) << "the rotation tool cannot work there";
    EXPECT_EQ(AppDelegate::shared().lastSensor(), 2) << "the sensor is still read";
    EXPECT_TRUE(Prefs::shared().enabled()) << "the user's choice is kept for another session";
}

// Here the picture moves and the stand does not. Two rounds at 1 have already confirmed that
// value, so after the turn to 180° a single round is enough to ask for 0° again. The outside turn
// itself does not appear among the recorded requests.
TEST_F(AppDelegateTest, AChangeInTheDisplaySettingsIsTurnedBack) {
    giroCon(1);
    giroCon(1);
    EXPECT_TRUE(mondo.rotazioni().empty());
    mondo.computer->ruota(uuid(), 180);
    giro();
    EXPECT_EQ(mondo.rotazioni(), rotazioniA(0));
    EXPECT_EQ(Monitor::currentRotation(), 0);
}

TEST_F(AppDelegateTest, AManualRotationSwitchesAutomaticRotationOff) {
    avvia();
    // The launch has already asked for the menu and the icon. Clearing the list leaves only what
    // the manual rotation causes.
    finestre.chiamate.clear();
    giroCon(2);
    giroCon(2);
    ASSERT_EQ(Monitor::currentRotation(), 90);

    // The preference and the icon change before this call returns, while the turn itself shows
    // only after the queues are pumped.
    AppDelegate::shared().ruotaManuale(270);
    EXPECT_FALSE(Prefs::shared().enabled());
    EXPECT_EQ(finestre.chiamate, std::vector<std::string>{"updateIcon"});
    mondo.pompa();  // the rotation runs in the background
    EXPECT_EQ(Monitor::currentRotation(), 270);
    giroCon(2);
    giroCon(2);
    EXPECT_EQ(Monitor::currentRotation(), 270) << "the sensor no longer turns the picture";
}

TEST_F(AppDelegateTest, WhileDisplayWidgetCenterRunsNotOneFrameGoesOnTheBus) {
    giroCon(2);
    const Pid dwc = mondo.computer->avviaApp(
        {{0, "DisplayWidget Center", "com.asus.DisplayWidgetCenter", std::nullopt}, {}, true});
    // Counted once the other app is running. The stand then moves to 3, so a single read in the
    // five rounds would show both as a higher count and as a last reading other than 2. The pause
    // keeps the old reading and the connected state instead of clearing them.
    const std::size_t prima = frame();
    mondo.monitor->giraSupporto(3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(giro(), 1s);
    EXPECT_EQ(frame(), prima);
    EXPECT_EQ(AppDelegate::shared().lastSensor(), 2);
    EXPECT_TRUE(AppDelegate::shared().connected());

    // Closed again: the debounce starts afresh, so 2 then 2 again does not count as confirmed
    // by the round before the pause.
    mondo.computer->terminaApp(dwc);
    giroCon(2);
    EXPECT_TRUE(mondo.rotazioni().empty());
    EXPECT_GT(frame(), prima);
}

// A monitor without the sensor and with codes it lacks: polling asks only for what it
// declares, and its answers never make the link look for the monitor again.
TEST_F(AppDelegateTest, AGamingMonitorIsFoundOnceAndAskedOnlyForWhatItHas) {
    ASSERT_TRUE(mondo.computer->scollegaDisplay(asus));
    mondo.collegaMonitor(ModelloMonitor::vg27aq());
    mondo.pompa();
    // Counted after the second monitor has been taken in, so only the searches caused by the
    // launch and by the following minute of simulated rounds are measured. One more is allowed,
    // however many rounds run.
    const int scoperte = mondo.computer->serviziAV()->elencazioni();
    avvia();
    mondo.pompa();  // the capability read
    while (mondo.orologio().adesso() < 60s) giro();
    EXPECT_TRUE(MonitorASUS::shared().capacitaLette());
    EXPECT_EQ(mondo.computer->serviziAV()->elencazioni(), scoperte + 1);
    // Codes are keyed by their hexadecimal text. The two codes this monitor lacks must be missing
    // altogether, while the count for 0x10 proves that polling really ran and that the absences
    // are not due to silence.
    const auto riassunto = mondo.monitor->registro().riassunto();
    EXPECT_FALSE(riassunto.contains("0xAA"));  // no sensor, no sensor reads
    EXPECT_FALSE(riassunto.contains("0xE3"));
    EXPECT_GT(riassunto.at("0x10").scritture, 5);
}

// The switch is marked before the launch, and connected() is checked before any round. The value
// therefore comes from start-up itself and does not depend on a round that could read the monitor.
TEST_F(AppDelegateTest, ASwitchUnderWayAtLaunchStillShowsTheMonitorConnected) {
    Schermo::segnaOccupato(true);
    avvia();
    EXPECT_TRUE(AppDelegate::shared().connected());
    EXPECT_EQ(giro(), 1s);
    EXPECT_TRUE(AppDelegate::shared().connected());
    // Unplugged meanwhile: the menu knows at once.
    ASSERT_TRUE(mondo.computer->scollegaDisplay(asus));
    // The pump alone delivers the unplugging. No round runs between it and the check.
    mondo.pompa();
    EXPECT_FALSE(AppDelegate::shared().connected());
}

// A calibration app may change the displays: 2 s after it quits the connection record is
// realigned; any other app quitting changes nothing.
TEST_F(AppDelegateTest, ACalibratorQuittingAsksForARealignmentTwoSecondsLater) {
    avvia();
    giro();  // the first pass, and whatever realignment start-up asked for
    ASSERT_FALSE(Collegamenti::daAllineare());
    const Pid altra =
        mondo.computer->avviaApp({{0, "Safari", "com.apple.Safari", std::nullopt}, {}, true});
    mondo.computer->terminaApp(altra);
    // Three seconds go past the 2 s delay, so a realignment wrongly scheduled for this app would
    // have come due by now.
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 3s);
    EXPECT_FALSE(Collegamenti::daAllineare());

    const Pid calibratore = mondo.computer->avviaApp(
        {{0, "Display Calibrator", "com.apple.displaycalibrator", std::nullopt}, {}, true});
    mondo.computer->terminaApp(calibratore);
    // The flag is still down at 1.9 s and up at 1.9 + 0.2 = 2.1 s, which brackets the 2 s delay.
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 1900ms);
    EXPECT_FALSE(Collegamenti::daAllineare());
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 200ms);
    EXPECT_TRUE(Collegamenti::daAllineare());
}

// The count of transfers stays still during the busy round and grows in the next one, so the pause
// ends as soon as the mark is removed. The wait changes with it, from 1 s back to the ordinary 250
// ms.
TEST_F(AppDelegateTest, ASwitchInProgressPausesPollingForASecondAtATime) {
    Schermo::segnaOccupato(true);
    const std::size_t prima = frame();
    EXPECT_EQ(giro(), 1s);
    EXPECT_EQ(frame(), prima);
    Schermo::segnaOccupato(false);
    EXPECT_EQ(giro(), 250ms);
    EXPECT_GT(frame(), prima);
}

TEST_F(AppDelegateTest, TheIntervalSetsThePaceButNeverBelowATenthOfASecond) {
    struct Caso {
        double intervallo;
        Durata attesa;
    };
    // The interval is in seconds and is cut, not rounded, to whole microseconds: 0.1234567 gives
    // 123456 µs. Zero, negative values and 0.05 are raised to 100 ms. NaN, which no comparison can
    // place within a range, gives 250 ms, and infinity becomes a finite hour.
    const Caso casi[] = {
        {0.25, 250ms},
        {0.5, 500ms},
        {1.0, 1s},
        {0, 100ms},
        {-3, 100ms},
        {0.05, 100ms},
        {0.1234567, 123456us},  // whole microseconds
        {std::numeric_limits<double>::quiet_NaN(), 250ms},
        {std::numeric_limits<double>::infinity(), 3600s},
    };
    for (const Caso& caso : casi) {
        // Each round reads the preference again, so a new interval already sets the wait of the
        // round that follows it.
        Prefs::shared().setInterval(caso.intervallo);
        EXPECT_EQ(giro(), caso.attesa) << caso.intervallo;
    }
}

// The colour profile is checked every 20th round with the monitor connected; a mode set on
// the monitor is assigned by the second check that sees it.
TEST_F(AppDelegateTest, EveryTwentiethConnectedRoundChecksTheColourProfile) {
    // The profile is placed in the source folder before any round, so the check finds a file to
    // assign.
    const std::filesystem::path risorse = ProfiliColore::sorgentiASUS();
    std::filesystem::create_directories(risorse);
    ASSERT_TRUE(scriviAtomico(risorse / "ASUS_Display_AdobeRGB.icm", "Adobe RGB"));
    Immagine::shared().imposta(Ctrl::modo, 0x08FF);
    mondo.pompa();
    const std::string display = uuid();
    // Looks in the computer's own table of profiles, so it tells whether the assignment took place
    // there.
    auto assegnato = [&] {
        return mondo.computer->leggi([&](const Stato& s) { return s.profili.contains(display); });
    };
    // Rounds 1 to 39 hold a single check, at round 20, which sees the mode for the first time and
    // must assign nothing. Round 40 brings the second check, and only that one assigns the
    // profile.
    for (int giri = 1; giri < 40; ++giri) {
        giro();
        ASSERT_FALSE(assegnato()) << "round " << giri;
    }
    giro();
    EXPECT_TRUE(assegnato());
    EXPECT_EQ(ProfiliColore::assegnato(), "ASUS_Display_AdobeRGB.icm");
}

// There is no launch here, so the test asks for the new identification itself and pumps it before
// the round. The sensor has not been read earlier in the test, so its last value is still empty.
TEST_F(AppDelegateTest, WithoutTheMonitorTheSensorIsNotReadableAndNothingIsRefreshed) {
    mondo.computer->scollegaDisplay(asus);
    MonitorASUS::shared().aggiorna();
    mondo.pompa();
    giro();
    EXPECT_FALSE(AppDelegate::shared().connected());
    EXPECT_EQ(AppDelegate::shared().lastSensor(), std::nullopt);
}

// Sleep and wake, as the polling thread lives through them: the times at which it reads the
// monitor again.
TEST_F(AppDelegateTest, SleepAndWakeKeepTheBusQuietForTheirTimes) {
    avvia();
    giro();
    mondo.computer->dormiSchermi();
    mondo.pompa();
    // Counted after the sleep notice has been delivered, so transfers made before it do not blur
    // the comparison.
    const std::size_t prima = frame();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(giro(), 250ms);  // asleep: ten seconds of silence
    EXPECT_EQ(frame(), prima);

    // The displays wake but the monitor stays dark a while (it wakes 10 s later).
    mondo.computer->svegliaSchermi();
    // Sets the flag on every display, true for the monitor and false for the others, so the
    // laptop's own screen counts as awake.
    mondo.computer->modifica([&](Stato& s) {
        for (auto& d : s.display) d.info.dorme = d.info.id == asus;
    });
    mondo.pompa();
    const Durata sveglia = mondo.orologio().adesso();
    // This job comes due as the rounds move the clock, so the monitor wakes in the middle of
    // polling and not at a point the test steps to.
    mondo.orologio().programma(sveglia + 10s, [&] {
        mondo.computer->modifica([](Stato& s) {
            for (auto& d : s.display) d.info.dorme = false;
        });
    });
    while (frame() == prima) giro();
    // The round that read started at or after the monitor woke, within one pause of it.
    const Durata ripresa = mondo.orologio().adesso() - sveglia;
    // The monitor wakes at 10 s, the next round starts at most 250 ms later, and giro() then adds
    // that round's own 250 ms wait. The measured time can therefore reach 10.5 s.
    EXPECT_GE(ripresa, 10s);
    EXPECT_LE(ripresa, 10s + 250ms + 250ms);
}

// The monitor's sleep flag is never cleared here, so only a time limit can end the silence. The
// upper bound again allows one wait before the reading round and one after it.
TEST_F(AppDelegateTest, AMonitorThatNeverWakesIsPolledAgainAfterTwentyFiveSeconds) {
    avvia();
    giro();  // the first pass over every control
    mondo.computer->svegliaSchermi();
    mondo.computer->modifica([&](Stato& s) {
        for (auto& d : s.display) d.info.dorme = d.info.id == asus;
    });
    mondo.pompa();
    const Durata sveglia = mondo.orologio().adesso();
    const std::size_t prima = frame();
    while (frame() == prima) giro();
    const Durata ripresa = mondo.orologio().adesso() - sveglia;
    EXPECT_GE(ripresa, 25s);
    EXPECT_LE(ripresa, 25s + 250ms + 250ms);
}

// The menu and the preferences read and write on the main thread while the polling thread
// runs its rounds: the shared fields are guarded (run under the thread sanitizer to see it).
TEST_F(AppDelegateTest, TheMainThreadReadsWhileThePollingThreadWrites) {
    // Calls the delegate's own giro() and not the fixture's, which would also move the clock and
    // pump the queues from this second thread. The returned waits are ignored, so the rounds
    // follow one another at once.
    std::thread polling([] {
        for (int i = 0; i < 200; ++i) AppDelegate::shared().giro();
    });
    for (int i = 0; i < 200; ++i) {
        // 1 + i % 4 runs through 1, 2, 3, 4, so every position is valid and a reading outside that
        // range would be an error.
        mondo.monitor->giraSupporto(1 + i % 4);
        Prefs::shared().setEnabled(i % 2 == 0);
        Prefs::shared().setInterval(i % 3 == 0 ? 0.5 : 0.25);
        // Copied once, so that the test for emptiness and both bounds look at the same reading
        // even if the other thread stores a new one in between.
        const std::optional<int> sensore = AppDelegate::shared().lastSensor();
        EXPECT_TRUE(!sensore || (*sensore >= 1 && *sensore <= 4));
        AppDelegate::shared().connected();
    }
    // The closing checks come after the join, so they see the state left by all 200 rounds.
    polling.join();
    EXPECT_TRUE(AppDelegate::shared().connected());
    EXPECT_TRUE(AppDelegate::shared().lastSensor().has_value());
}

// The login item is switched off first, so finding it on afterwards can only be the launch's
// doing. The stored didSetupLoginVL mark is what keeps a later launch from doing it again.
TEST_F(AppDelegateTest, StartUpRunsItsStepsInOrder) {
    mondo.computer->modifica([](Stato& s) { s.avvioAlLogin = false; });
    avvia();
    EXPECT_EQ(mondo.impostazioni().booleano("didSetupLoginVL"), true);
    EXPECT_TRUE(mondo.computer->leggi([](const Stato& s) { return s.avvioAlLogin; }))
        << "the first launch registers the login item";
    EXPECT_TRUE(Prefs::shared().launchAtLogin());
    EXPECT_EQ(finestre.chiamate, (std::vector<std::string>{"attaccaMenu", "updateIcon"}));
    EXPECT_EQ(filiAvviati, 1);
    EXPECT_EQ(MonitorASUS::shared().displayID(), asus);
}

TEST_F(AppDelegateTest, FromStartUpTheAppInFrontChoosesTheModeAndIsTheAppTheZonesMove) {
    // The rule ties Safari to mode 5, which is expected on code 0xE3 as 0x05FF: the mode number in
    // the high byte and 0xFF in the low one.
    mondo.impostazioni().imposta(
        "presetAppRegole",
        std::string(R"([{"bundle": "com.apple.Safari", "nome": "Safari",
                         "percorso": "/Applications/Safari.app", "modo": 5}])"));
    Immagine::shared().aggiornaTutti();
    const Pid safari =
        mondo.computer->avviaApp({{0, "Safari", "com.apple.Safari", "/Applications/Safari.app"}});
    avvia();
    mondo.computer->attivaApp(safari);
    mondo.pompa();
    // Five seconds leave room for delayed work. Exactly one write must come out of it, so a change
    // sent twice would fail as well.
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 5s);
    const std::vector<MondoSimulato::Scrittura> modi = mondo.scrittureDi(0xE3);
    ASSERT_EQ(modi.size(), 1u);
    EXPECT_EQ(modi[0].valore, 0x05FF);
    // Must stop the test when empty, because the next line dereferences the result.
    ASSERT_TRUE(Finestre::appPrecedente());
    EXPECT_EQ(Finestre::appPrecedente()->nome, "Safari");
}

// The mark from an earlier launch is already stored, so a login item that has been switched off
// stays off.
TEST_F(AppDelegateTest, ALaterLaunchLeavesTheLoginItemAsTheUserSetIt) {
    mondo.impostazioni().imposta("didSetupLoginVL", true);
    mondo.computer->modifica([](Stato& s) { s.avvioAlLogin = false; });
    avvia();
    EXPECT_FALSE(mondo.computer->leggi([](const Stato& s) { return s.avvioAlLogin; }));
}

// The tab is stored during the launch, before the window is requested. No request is there at 1999
// ms, and one more millisecond brings it.
TEST_F(AppDelegateTest, TheShortcutsOptionOpensThePreferencesTwoSecondsLater) {
    avvia({"--simula", "--apri-scorciatoie"});
    EXPECT_EQ(mondo.impostazioni().testo("schedaPreferenze"), "scorciatoie");
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 1999ms);
    EXPECT_EQ(std::count(finestre.chiamate.begin(), finestre.chiamate.end(), "showPrefs"), 0);
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 1ms);
    EXPECT_EQ(finestre.chiamate.back(), "showPrefs");
}

// This option leaves the preferences tab unset. White matching is already in the list when the
// launch returns, while the menu is requested at 7000 ms and not at 6999.
TEST_F(AppDelegateTest, TheMenuOptionOpensWhiteMatchingAtOnceAndTheMenuSevenSecondsLater) {
    avvia({"--apri-menu"});
    EXPECT_EQ(mondo.impostazioni().testo("schedaPreferenze"), std::nullopt);
    EXPECT_EQ(finestre.chiamate,
              (std::vector<std::string>{"attaccaMenu", "updateIcon", "apriAbbina"}));
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 6999ms);
    EXPECT_EQ(finestre.chiamate.back(), "apriAbbina");
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 1ms);
    EXPECT_EQ(finestre.chiamate.back(), "apriMenu");
}

// Three near misses: an option with a value attached, one without its dashes and one in capitals.
// Ten seconds exceed both the 2 s and the 7 s delay, so a late opening would show too.
TEST_F(AppDelegateTest, OptionsMatchOnlyWholeArguments) {
    avvia({"--apri-scorciatoie=1", "apri-menu", "--APRI-MENU"});
    mondo.code().eseguiFino(mondo.orologio(), mondo.orologio().adesso() + 10s);
    EXPECT_EQ(finestre.chiamate, (std::vector<std::string>{"attaccaMenu", "updateIcon"}));
    EXPECT_EQ(mondo.impostazioni().testo("schedaPreferenze"), std::nullopt);
}

// The first round uses up the realignment left by start-up, so the flag seen at the end comes from
// the unplugging. Neither the new identification nor the flag needs another round.
TEST_F(AppDelegateTest, AScreenChangeIdentifiesTheMonitorAgainAndAsksForRealignment) {
    avvia();
    giro();
    ASSERT_FALSE(Collegamenti::daAllineare());
    mondo.computer->scollegaDisplay(asus);
    mondo.pompa();
    EXPECT_EQ(MonitorASUS::shared().displayID(), std::nullopt);
    EXPECT_TRUE(Collegamenti::daAllineare());
}

// The flag must outlast rounds skipped during a switch, or the realignment would be lost. The busy
// round leaves both the flag and the unknown Mac input as they were; the next one clears the flag
// and records the input.
TEST_F(AppDelegateTest, APendingRealignmentRunsInTheNextReadingRound) {
    EXPECT_TRUE(Collegamenti::daAllineare()) << "the first round realigns";
    Schermo::segnaOccupato(true);
    giro();
    EXPECT_TRUE(Collegamenti::daAllineare()) << "not while a switch runs";
    EXPECT_EQ(Collegamenti::stato().mac, std::nullopt);
    Schermo::segnaOccupato(false);
    giro();
    EXPECT_FALSE(Collegamenti::daAllineare());
    EXPECT_EQ(Collegamenti::stato().mac, MondoSimulato::usbC) << "the input on screen is the Mac's";
}

// A false result tells AppKit to skip its own default reopening, since the panel has already been
// requested.
TEST_F(AppDelegateTest, ReopeningShowsTheControlPanel) {
    avvia();
    EXPECT_FALSE(AppDelegate::shared().applicationShouldHandleReopen());
    EXPECT_EQ(finestre.chiamate.back(), "showPannello");
}

TEST_F(AppDelegateTest, VelarcoUrlsReachTheSwitchingRequestsInOrder) {
    // Switching requests wait in this named queue, so its length shows whether a URL was accepted
    // before any of them runs.
    CodaManuale& cambi = mondo.code().seriale("collegamenti.cambi");
    // 0x11 is the 17 given as ingresso in the URL below.
    mondo.monitor->impostaComputer(0x11, true);
    avvia({"velarco://modo/pc?ingresso=17"});
    EXPECT_EQ(cambi.inAttesa(), 1u) << "the command line's URL";
    mondo.pompa();
    EXPECT_EQ(Collegamenti::messaggio(),
              "Ingresso del Mac non ancora rilevato: usa «Rileva collegamenti».");

    // An unknown mode, a known word under another scheme and a wrong scheme: each is dropped
    // before it reaches the queue.
    AppDelegate::shared().applicationOpen({"velarco://modo/tv", "https://rileva", "rileva://x"});
    EXPECT_EQ(cambi.inAttesa(), 0u) << "nothing the switching understands";
    // This URL comes in through the computer's own delivery, not by a direct call. The detection
    // it starts finds the Mac's input and the PC, and clears the message left by the earlier
    // request.
    mondo.computer->riceviUrl("velarco://rileva");
    mondo.pompa();
    EXPECT_EQ(Collegamenti::stato().mac, MondoSimulato::usbC);
    EXPECT_EQ(Collegamenti::stato().presenti, std::vector<int>{0x11}) << "the PC on HDMI";
    EXPECT_EQ(Collegamenti::messaggio(), std::nullopt);
}

// The simulated computer records the opened URLs, and comparing the whole list also shows that
// this one is opened just once.
TEST_F(AppDelegateTest, DisplaySettingsOpenThroughTheWorkspace) {
    AppDelegate::shared().openDisplaySettings();
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.urlAperti; }),
              std::vector<std::string>{
                  "x-apple.systempreferences:com.apple.Displays-Settings.extension"});
}

}  // namespace
}  // namespace velarco
