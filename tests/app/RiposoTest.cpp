/*
 * Checks the pause that Riposo keeps around sleep and wake of the displays and the system. Sleep
 * starts it without a time limit; after a wake it lasts 3 s if the monitor is awake, and up to 25
 * s if the monitor is asleep or not identified. Events reach Riposo only when consegna() pumps
 * them, and time moves only through avanza(), so the limits can be tested to the millisecond.
 */
#include "app/Riposo.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"
#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

class RiposoTest : public ::testing::Test {
  protected:
    // The monitor is connected and refreshed before Riposo starts. The callback only counts how
    // often realignment is requested.
    RiposoTest() {
        asus = mondo.collegaMonitor();
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        Riposo::avvia([this] { ++allineamenti; });
    }

    // Marks one display as asleep and all others as awake. The tests pass 0 to match no display,
    // which wakes them all.
    void dormeSolo(IdDisplay id) {
        mondo.computer->modifica([id](Stato& s) {
            for (auto& d : s.display) d.info.dorme = d.info.id == id;
        });
    }
    // Delivers the notifications posted so far.
    void consegna() { mondo.pompa(); }
    void avanza(Durata durata) { mondo.orologio().avanza(durata); }

    MondoSimulato mondo;
    IdDisplay asus = 0;
    int allineamenti = 0;
};

TEST_F(RiposoTest, InactiveRightAfterStartUp) {
    EXPECT_FALSE(Riposo::attivo());
}

TEST_F(RiposoTest, ActiveFromEitherSleepUntilAWake) {
    mondo.computer->dormiSchermi();
    consegna();
    EXPECT_TRUE(Riposo::attivo());
    // Without a wake the pause does not expire, even after an hour.
    avanza(1h);
    EXPECT_TRUE(Riposo::attivo());

    mondo.computer->svegliaSchermi();
    consegna();
    mondo.computer->dormiSistema();
    consegna();
    avanza(30s);
    EXPECT_TRUE(Riposo::attivo());
}

TEST_F(RiposoTest, ADisplayWakeHoldsThreeSecondsWhenTheMonitorIsAwake) {
    mondo.computer->dormiSchermi();
    consegna();
    mondo.computer->svegliaSchermi();
    consegna();
    EXPECT_EQ(allineamenti, 1) << "the connection logic is asked to realign";
    avanza(2999ms);
    EXPECT_TRUE(Riposo::attivo());
    avanza(1ms);
    EXPECT_FALSE(Riposo::attivo());
}

TEST_F(RiposoTest, AMonitorStillAsleepHoldsUpToTwentyFiveSeconds) {
    // A wake with no sleep before it starts the pause as well.
    mondo.computer->svegliaSchermi();
    dormeSolo(asus);
    consegna();
    avanza(3s);
    EXPECT_TRUE(Riposo::attivo());
    avanza(21s);
    EXPECT_TRUE(Riposo::attivo());
    // The answer follows the monitor's state at the moment of asking. At 3 + 21 = 24 s it turns
    // false when the monitor wakes and true again when it sleeps, until the limit at 25 s.
    dormeSolo(0);  // the monitor wakes
    EXPECT_FALSE(Riposo::attivo());
    dormeSolo(asus);
    avanza(999ms);
    EXPECT_TRUE(Riposo::attivo());
    avanza(1ms);
    EXPECT_FALSE(Riposo::attivo()) << "after 25 s the pause ends regardless";
}

TEST_F(RiposoTest, AnUnidentifiedMonitorCountsAsAsleep) {
    mondo.computer->scollegaDisplay(asus);
    MonitorASUS::shared().aggiorna();
    mondo.computer->svegliaSchermi();
    consegna();
    // 10 s is well past the 3 s of an awake monitor, so the long limit applies; 10 + 15 reaches 25
    // s.
    avanza(10s);
    EXPECT_TRUE(Riposo::attivo());
    avanza(15s);
    EXPECT_FALSE(Riposo::attivo());
}

TEST_F(RiposoTest, ASystemWakeWithTheMainDisplayDarkWaitsForTheDisplays) {
    mondo.computer->dormiSistema();
    consegna();
    mondo.computer->svegliaSistema(false);
    consegna();
    // A minute exceeds both limits, so this wake has not started the countdown. The displays' wake
    // below starts it.
    avanza(1min);
    EXPECT_TRUE(Riposo::attivo());
    EXPECT_EQ(allineamenti, 0);

    mondo.computer->svegliaSchermi();
    consegna();
    EXPECT_TRUE(Riposo::attivo());
    avanza(3s);
    EXPECT_FALSE(Riposo::attivo());
}

TEST_F(RiposoTest, ASystemWakeWithTheDisplaysOnEndsTheSleep) {
    mondo.computer->dormiSistema();
    consegna();
    // The displays are switched on directly in the state and only the system event is posted, so
    // no display wake reaches Riposo.
    mondo.computer->modifica([](Stato& s) {
        for (auto& d : s.display) d.info.dorme = false;
    });
    mondo.computer->notifiche().riposo.notifica(EventoRiposo::sistemaSveglio);
    consegna();
    EXPECT_TRUE(Riposo::attivo());
    avanza(3s);
    EXPECT_FALSE(Riposo::attivo());
    EXPECT_EQ(allineamenti, 0) << "only the displays' wake asks for realignment";
}

}  // namespace
}  // namespace velarco
