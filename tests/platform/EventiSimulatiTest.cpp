/*
 * Checks the list of windows on screen and the recording of input sent by the program. Windows and
 * real clicks are produced on the simulated computer, then observed through the events interface;
 * posted keys and movements go the other way and are read back from the computer's state. Clicks
 * reach their callback only when the main queue is pumped, and virtual time makes the key timings
 * exact.
 */
#include "platform/sim/EventiSimulati.h"

#include <gtest/gtest.h>

#include <vector>

#include "../Stampe.h"
#include "ComputerDiProva.h"

namespace velarco {
namespace {

TEST(EventiSimulati, TheWindowListFollowsTheStackingFrontToBack) {
    ComputerDiProva c;
    Eventi& eventi = *c.piattaforma->eventi;
    ComputerSimulato::AppSimulata obs;
    obs.info = {0, "OBS", "com.obsproject.obs-studio", "/Applications/OBS.app",
                PoliticaAttivazione::normale};
    obs.finestre = {{0, "Proiettore", {100, 80}, {1280, 800}, false, 1.0},
                    {0, "Ridotta", {0, 0}, {300, 200}, true, 1.0}};
    const Pid pid = c.computer->avviaApp(obs);
    // Launching leaves Finder in front, so its window should come first until the other
    // application is activated.
    const Pid finder = c.piattaforma->areaDiLavoro->inPrimoPiano()->pid;
    c.computer->aggiungiFinestra(finder, {0, "Documenti", {0, 0}, {800, 600}, false, std::nullopt});

    auto proprietari = [&] {
        std::vector<Pid> elenco;
        for (const auto& f : eventi.finestre()) elenco.push_back(f.proprietario);
        return elenco;
    };
    EXPECT_EQ(proprietari(), (std::vector<Pid>{finder, pid}));  // the minimised one is left out
    // A window with an unknown alpha is still listed, with the value left empty and not replaced
    // by a default.
    EXPECT_FALSE(eventi.finestre()[0].alpha);
    c.computer->attivaApp(pid);
    EXPECT_EQ(proprietari(), (std::vector<Pid>{pid, finder}));
    EXPECT_EQ(eventi.finestre()[0].limiti, (Rettangolo{100, 80, 1280, 800}));
}

TEST(EventiSimulati, PostedInputIsRecordedAndClicksAreSeen) {
    ComputerDiProva c;
    Eventi& eventi = *c.piattaforma->eventi;
    int clic = 0;
    auto monitor = eventi.suClicSinistro([&] { ++clic; });

    c.computer->clic({812, 433});
    c.pompa();
    EXPECT_EQ(clic, 1);
    EXPECT_EQ(eventi.puntatore(), (Punto{812, 433}));

    eventi.tasto(13, true, 0x1C0000);
    // Only this advance moves the clock between press and release, so the recorded times differ by
    // exactly 20 ms.
    c.orologio.avanza(std::chrono::milliseconds(20));
    eventi.tasto(13, false, 0x1C0000);
    // The movement is passed separately from the destination; here they agree, as the pointer goes
    // from 812, 433 to 822, 438.
    eventi.muoviPuntatore({822, 438}, 10, 5);
    EXPECT_EQ(eventi.puntatore(), (Punto{822, 438}));
    const auto tasti = c.computer->leggi([](const auto& s) { return s.tastiPostati; });
    ASSERT_EQ(tasti.size(), 2u);
    EXPECT_TRUE(tasti[0].giu);
    EXPECT_EQ(tasti[1].quando - tasti[0].quando, std::chrono::milliseconds(20));
    const auto mossi = c.computer->leggi([](const auto& s) { return s.movimentiPostati; });
    // The click also moved the pointer, but only movements posted through the interface are
    // recorded here.
    ASSERT_EQ(mossi.size(), 1u);
    EXPECT_EQ(mossi[0].deltaX, 10);
}

}  // namespace
}  // namespace velarco
