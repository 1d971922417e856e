/*
 * Checks how desktop screens are matched to displays: which screen belongs to the ASUS monitor,
 * which screens get a patch and where the controls window goes. The fixture's collega sets up the
 * connected monitor. After a display is unplugged, the tests pump, call MonitorASUS::aggiorna and
 * pump again before asking anew, so that the match is judged on the new state.
 */
#include "panel/Abbina.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Stampe.h"
#include "ProvaPannello.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

using AbbinaTest = ProvaPannello;

// Keeps the order of the list, so comparing names also checks the order of the patches.
std::vector<std::string> nomi(const std::vector<Abbina::Copertura>& coperture) {
    std::vector<std::string> elenco;
    for (const Abbina::Copertura& c : coperture) elenco.push_back(c.schermo.nome);
    return elenco;
}

// An unknown name fails the test without stopping it, and the caller goes on with an empty screen.
SchermoDesktop schermoDi(std::string_view nome) {
    for (SchermoDesktop& s : Mondo::corrente().piattaforma().schermi->elenco()) {
        if (s.nome == nome) return s;
    }
    ADD_FAILURE() << "no screen " << nome;
    return {};
}

TEST_F(AbbinaTest, TheAsusScreenIsTheOneWithTheMonitorsDisplayNumber) {
    collega();
    EXPECT_TRUE(Abbina::eASUS(schermoDi("ASUS PA27JCV")));
    EXPECT_FALSE(Abbina::eASUS(schermoDi("Built-in Retina Display")));
    // Same name, no display number: the match rests on the number, so the name alone is not
    // enough.
    SchermoDesktop senzaNumero = schermoDi("ASUS PA27JCV");
    senzaNumero.numero.reset();
    EXPECT_FALSE(Abbina::eASUS(senzaNumero));

    // A monitor not identified is on no screen.
    mondo.computer->scollegaDisplay(asus);
    mondo.pompa();
    MonitorASUS::shared().aggiorna();
    mondo.pompa();
    SchermoDesktop vecchio = senzaNumero;
    // The number that matched before, on a monitor that is no longer identified.
    vecchio.numero = asus;
    EXPECT_FALSE(Abbina::eASUS(vecchio));
}

TEST_F(AbbinaTest, PatchesCoverTheStudioDisplayAndTheAsusMonitorOnly) {
    collega();
    EXPECT_EQ(nomi(Abbina::schermiDaCoprire()), std::vector<std::string>{"ASUS PA27JCV"});
    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    mondo.pompa();
    const std::vector<Abbina::Copertura> coperture = Abbina::schermiDaCoprire();
    EXPECT_EQ(nomi(coperture), (std::vector<std::string>{"ASUS PA27JCV", "Studio Display"}));
    // In display space, as the displays are laid out: side by side, tops aligned.
    for (const Abbina::Copertura& c : coperture) {
        SCOPED_TRACE(c.schermo.nome);
        // The expected rectangle comes from the simulated computer's own state, looked up by
        // display number, and not from the code under test.
        const Rettangolo limiti = mondo.computer->leggi([&](const ComputerSimulato::Stato& s) {
            for (const auto& d : s.display) {
                if (d.info.id == c.schermo.numero) return d.info.limiti;
            }
            return Rettangolo{};
        });
        EXPECT_EQ(c.riquadro, limiti);
    }
}

TEST_F(AbbinaTest, TheControlsGoBottomRightOnTheAsusScreenElseOnTheMainOne) {
    collega();
    const Rettangolo asus = schermoDi("ASUS PA27JCV").visibile;
    const std::optional<Punto> sullASUS = Abbina::posizioneControlli({400, 500});
    ASSERT_TRUE(sullASUS);
    // The visible area counts y upwards from the bottom and the result counts it downwards from
    // the top, so H, the first screen's height, turns one into the other. With H 1440, a visible
    // area from y 0 and maxX 2560, a 400 by 500 window 40 from both edges has its top at 540 from
    // the bottom, which gives the point 2120, 900.
    const double H = Mondo::corrente().piattaforma().schermi->elenco().front().cornice.altezza;
    EXPECT_EQ(*sullASUS, (Punto{asus.maxX() - 400 - 40, H - (asus.y + 40 + 500)}));

    // The local rectangle hides the fixture's display number of the same name, hence this->.
    mondo.computer->scollegaDisplay(this->asus);
    mondo.pompa();
    MonitorASUS::shared().aggiorna();
    mondo.pompa();
    const Rettangolo principale =
        Mondo::corrente().piattaforma().schermi->principale().value().visibile;
    EXPECT_EQ(Abbina::posizioneControlli({400, 500}),
              (Punto{principale.maxX() - 400 - 40, H - (principale.y + 40 + 500)}));
}

}  // namespace
}  // namespace velarco
