/*
 * Checks how a Studio Display is picked by name among the plugged displays and how its backlight
 * is set, all on a simulated computer. Each test plugs the displays it needs, calls StudioDisplay,
 * then compares the backlights read back from the simulated state. The choice follows the order of
 * plugging, so the order of the collegaDisplay calls is part of each case.
 */
#include "colour/StudioDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "../MondoSimulato.h"

namespace velarco {
namespace {

// The laptop alone; tests plug the Apple displays they need.
class StudioDisplayTest : public ::testing::Test {
  protected:
    // Starts from the stock simulated display and replaces its id, UUID and serial number, so that
    // several can be plugged at once without sharing an identity. A luminosita of nullopt stands
    // for a display that cannot tell its brightness.
    static ComputerSimulato::DisplaySimulato studio(IdDisplay id, std::string nome,
                                                    std::optional<double> luminosita) {
        ComputerSimulato::DisplaySimulato d = ComputerSimulato::studioDisplay();
        d.info.id = id;
        d.info.uuid = "STUDIO-" + std::to_string(id);
        d.info.seriale = id;
        d.trasporto.reset();
        d.nome = std::move(nome);
        d.luminosita = luminosita;
        return d;
    }

    // Every display's backlight, by id.
    std::map<IdDisplay, std::optional<double>> luminosita() const {
        return mondo.computer->leggi([](const ComputerSimulato::Stato& s) {
            std::map<IdDisplay, std::optional<double>> tutte;
            for (const auto& d : s.display) tutte[d.info.id] = d.luminosita;
            return tutte;
        });
    }

    MondoSimulato mondo;
};

TEST_F(StudioDisplayTest, TheScreenIsTheFirstWithTheRightName) {
    EXPECT_FALSE(StudioDisplay::schermo());

    // The name test is case-sensitive.
    mondo.computer->collegaDisplay(studio(5, "studio display", 0.5));
    EXPECT_FALSE(StudioDisplay::schermo());

    // Display 5 is still plugged and still ignored. Number 6 wins over 7 although only 7 has the
    // exact name: text before "Studio Display" is allowed, and the first match is taken.
    mondo.computer->collegaDisplay(studio(6, "Apple Studio Display", 0.5));
    mondo.computer->collegaDisplay(studio(7, "Studio Display", 0.5));
    const std::optional<SchermoDesktop> trovato = StudioDisplay::schermo();
    ASSERT_TRUE(trovato);
    EXPECT_EQ(trovato->nome, "Apple Studio Display");
    EXPECT_EQ(trovato->numero, IdDisplay{6});
}

TEST_F(StudioDisplayTest, SetsTheBrightnessWithinZeroAndOne) {
    mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    const IdDisplay id = ComputerSimulato::studioDisplay().info.id;
    const struct {
        double chiesto;
        double impostato;
    } casi[] = {{0.25, 0.25}, {1.7, 1.0}, {-0.2, 0.0}, {1.0, 1.0}, {0.0, 0.0}};
    // Every value stored differs from the one before it, so a call that did nothing would fail the
    // next check.
    for (const auto& caso : casi) {
        StudioDisplay::impostaLuminosita(caso.chiesto);
        EXPECT_EQ(luminosita().at(id), caso.impostato) << caso.chiesto;
    }
    // The last case left 0.0, and NaN must not disturb it.
    StudioDisplay::impostaLuminosita(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(luminosita().at(id), 0.0);
}

TEST_F(StudioDisplayTest, WithoutAStudioDisplayNothingIsTouched) {
    const auto prima = luminosita();
    StudioDisplay::impostaLuminosita(0.3);
    // The laptop's panel is an Apple display too, but not the one asked for.
    EXPECT_EQ(luminosita(), prima);
}

TEST_F(StudioDisplayTest, SetsOnlyTheFirstInOrder) {
    // The first one cannot tell its brightness; it is still the one that is set.
    mondo.computer->collegaDisplay(studio(5, "Studio Display", std::nullopt));
    mondo.computer->collegaDisplay(studio(6, "Studio Display", 0.4));
    StudioDisplay::impostaLuminosita(0.9);
    EXPECT_EQ(luminosita().at(5), std::nullopt);
    EXPECT_EQ(luminosita().at(6), 0.4);

    // With the service missing nothing changes.
    mondo.computer->modifica([](ComputerSimulato::Stato& s) {
        s.serviziLuminosita = false;
        for (auto& d : s.display) {
            // Gives display 5 a readable value, so that a write of 0.9 would show.
            if (d.info.id == 5) d.luminosita = 0.2;
        }
    });
    StudioDisplay::impostaLuminosita(0.9);
    EXPECT_EQ(luminosita().at(5), 0.2);
}

}  // namespace
}  // namespace velarco
