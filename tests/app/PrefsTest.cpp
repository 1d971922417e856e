/*
 * Checks the preferences against a simulated computer, covering defaults, storage, stored values
 * of unexpected types, the login item and the conversion of sensor values to degrees. Each test
 * starts from the fixture's own simulated world. It changes either that world or the shared
 * preferences object, then reads the effect from the other side.
 */
#include "app/Prefs.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

class PrefsTest : public ::testing::Test {
  protected:
    // Reads the flag from the simulated computer itself, so tests of the setter do not depend on
    // the Prefs getter.
    bool registrato() const {
        return mondo.computer->leggi([](const Stato& s) { return s.avvioAlLogin; });
    }
    MondoSimulato mondo;
};

TEST_F(PrefsTest, DefaultsAreRotationOnAndAQuarterOfASecond) {
    const Prefs& prefs = Prefs::shared();
    EXPECT_TRUE(prefs.enabled());
    EXPECT_EQ(prefs.interval(), 0.25);
    EXPECT_FALSE(prefs.launchAtLogin());
    // Registered as defaults, not stored.
    EXPECT_TRUE(mondo.impostazioni().tutte().empty());
    // Typed lookups return the defaults although the list of stored values is empty.
    EXPECT_EQ(mondo.impostazioni().booleano("enabled"), true);
    EXPECT_EQ(mondo.impostazioni().decimale("interval"), 0.25);
}

TEST_F(PrefsTest, ChangesAreStoredAtOnceAndReadBackByTheNextWorld) {
    Prefs::shared().setEnabled(false);
    Prefs::shared().setInterval(1.0);
    EXPECT_EQ(mondo.impostazioni().booleano("enabled"), false);
    EXPECT_EQ(mondo.impostazioni().decimale("interval"), 1.0);

    // While this second world exists, the shared object reads from it. The interval proves it, 0.5
    // here against 1.0 in the first world; enabled is false in both.
    MondoSimulato altro;
    altro.impostazioni().imposta("enabled", false);
    altro.impostazioni().imposta("interval", 0.5);
    EXPECT_FALSE(Prefs::shared().enabled());
    EXPECT_EQ(Prefs::shared().interval(), 0.5);
}

TEST_F(PrefsTest, AWholeNumberIntervalCountsLikeTheSameDecimal) {
    mondo.impostazioni().imposta("interval", std::int64_t{1});
    EXPECT_EQ(Prefs::shared().interval(), 1.0);
}

TEST_F(PrefsTest, AStoredValueOfAnotherTypeCountsAsTheDefault) {
    // Text is not converted: "no" does not become false, the default true applies.
    mondo.impostazioni().imposta("enabled", std::string("no"));
    mondo.impostazioni().imposta("interval", std::string("fast"));
    EXPECT_TRUE(Prefs::shared().enabled());
    EXPECT_EQ(Prefs::shared().interval(), 0.25);
}

TEST_F(PrefsTest, LaunchAtLoginFollowsTheLoginItem) {
    mondo.computer->modifica([](Stato& s) { s.avvioAlLogin = true; });
    Prefs& prefs = Prefs::shared();
    EXPECT_TRUE(prefs.launchAtLogin());
    prefs.setLaunchAtLogin(false);
    EXPECT_FALSE(registrato());
    prefs.setLaunchAtLogin(true);
    EXPECT_TRUE(registrato());
}

TEST_F(PrefsTest, AFailedLoginItemChangeIsLoggedAndTheValueKept) {
    mondo.computer->modifica([](Stato& s) { s.erroreAvvioAlLogin = "Operation not permitted"; });
    ::testing::internal::CaptureStderr();
    Prefs::shared().setLaunchAtLogin(true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Login item: Operation not permitted\n");
    // After a failure the two sides disagree: the preference keeps the requested true while the
    // computer has nothing registered.
    EXPECT_TRUE(Prefs::shared().launchAtLogin());
    EXPECT_FALSE(registrato());
}

TEST_F(PrefsTest, DegreesForEachSensorValue) {
    // Values 1 to 4 go up in steps of 90, so 3 gives (3 - 1) * 90 = 180. Values outside that range
    // give 0, the same as value 1.
    const std::pair<int, int> casi[] = {{1, 0}, {2, 90}, {3, 180}, {4, 270},
                                        {0, 0}, {5, 0},  {-1, 0}};
    for (const auto& [sensore, gradi] : casi) EXPECT_EQ(Prefs::degrees(sensore), gradi) << sensore;
}

}  // namespace
}  // namespace velarco
