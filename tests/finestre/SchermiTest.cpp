/*
 * Checks the list of connected screens and the change of main screen against a simulated laptop
 * and monitor. Tests alter the simulated displays, call Schermi, then compare the list or the
 * bounds read back through the platform's display interface. The main screen is the one at the
 * origin, so choosing another moves the whole arrangement.
 */
#include "finestre/Schermi.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

// The laptop at the origin, 1512 × 982, and the ASUS monitor to its right.
class SchermiTest : public ::testing::Test {
  protected:
    SchermiTest() { mondo.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV")); }

    // Reads through the current Mondo, not the simulator's state, so it sees what the application
    // would see. The display must be connected, as value() needs a result.
    Rettangolo limiti(IdDisplay id) {
        return Mondo::corrente().piattaforma().display->info(id).value().limiti;
    }

    MondoSimulato mondo;
    static constexpr IdDisplay laptop = 1, asus = 2;
};

TEST_F(SchermiTest, ListsTheScreensWithNameSizeAndMainFlag) {
    const std::vector<SchermoCollegato> attesi = {
        {laptop, "Built-in Retina Display", "1512 × 982", true},
        {asus, "ASUS PA27JCV", "2560 × 1440", false},
    };
    EXPECT_EQ(Schermi::elenco(), attesi);
}

TEST_F(SchermiTest, SizesAreTruncatedToWholePoints) {
    mondo.computer->modifica([](Stato& s) {
        // Both fractions would round up, so 1728.9 giving 1728 and 1117.5 giving 1117 tells
        // truncation from rounding.
        s.display.back().info.limiti = {1512, 0, 1728.9, 1117.5};
    });
    EXPECT_EQ(Schermi::elenco().back().risoluzione, "1728 × 1117");
}

TEST_F(SchermiTest, MakingTheMonitorMainShiftsTheWholeArrangement) {
    EXPECT_EQ(limiti(asus), (Rettangolo{1512, 0, 2560, 1440}));
    // Every display shifts by the monitor's old origin: its x goes from 1512 to 0 and the laptop's
    // from 0 to -1512.
    ASSERT_TRUE(Schermi::rendiPrincipale(asus));
    EXPECT_EQ(limiti(asus), (Rettangolo{0, 0, 2560, 1440}));
    EXPECT_EQ(limiti(laptop), (Rettangolo{-1512, 0, 1512, 982}));
    // Exactly one configuration is completed, and it is permanent.
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.configurazioniCompletate; }),
              std::vector<DurataConfigurazione>{DurataConfigurazione::permanente});
    const auto elenco = Schermi::elenco();
    ASSERT_EQ(elenco.size(), 2u);
    // The new main screen also moves to the head of the list.
    EXPECT_EQ(elenco.front().id, asus);
    EXPECT_TRUE(elenco.front().principale);
    EXPECT_FALSE(elenco.back().principale);
}

TEST_F(SchermiTest, AMirroringDisplayFollowsItsSourceAndIsNotListed) {
    const IdDisplay studio = ComputerSimulato::studioDisplay().info.id;
    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    mondo.computer->modifica([&](Stato& s) {
        s.display.back().info.duplica = laptop;
        // Setting duplica alone only marks the mirror; the arrangement is then brought up to date
        // before the checks.
        ComputerSimulato::sistemaDisposizione(s);
    });
    EXPECT_EQ(Schermi::elenco().size(), 2u);
    ASSERT_TRUE(Schermi::rendiPrincipale(asus));
    EXPECT_EQ(limiti(laptop), (Rettangolo{-1512, 0, 1512, 982}));
    // The mirror is absent from the list but still shifts by -1512 along with the laptop.
    EXPECT_EQ(limiti(studio).x, -1512);
}

TEST_F(SchermiTest, AFailedDisplayCallChangesNothing) {
    EXPECT_FALSE(Schermi::rendiPrincipale(99)) << "unknown display";
    mondo.computer->modifica([](Stato& s) { s.rifiutaConfigurazioni = true; });
    EXPECT_FALSE(Schermi::rendiPrincipale(asus));
    // Both bounds are checked, so a shift applied to just one display would be noticed.
    EXPECT_EQ(limiti(asus), (Rettangolo{1512, 0, 2560, 1440}));
    EXPECT_EQ(limiti(laptop), (Rettangolo{0, 0, 1512, 982}));
}

TEST_F(SchermiTest, NoScreensGiveAnEmptyList) {
    mondo.computer->scollegaDisplay(asus);
    mondo.computer->scollegaDisplay(laptop);
    EXPECT_TRUE(Schermi::elenco().empty());
    EXPECT_FALSE(Schermi::rendiPrincipale(laptop));
}

}  // namespace
}  // namespace velarco
