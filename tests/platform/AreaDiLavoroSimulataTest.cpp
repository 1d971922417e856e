/*
 * Exercises the simulated workspace: which application is in front, sleep and wake, opened URLs
 * and bundle lookup. Tests act either through the workspace or directly on the simulated computer,
 * and callbacks collect what arrives. Those callbacks run only when the main queue is pumped,
 * while queries such as the front application answer at once. Each registration is kept in a local
 * variable, so it lasts as long as the test needs its events.
 */
#include "platform/sim/AreaDiLavoroSimulata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComputerDiProva.h"

namespace velarco {
namespace {

struct AreaDiLavoroSimulataTest : ::testing::Test {
    ComputerDiProva c;
    AreaDiLavoro& area = *c.piattaforma->areaDiLavoro;

    // Starts the application without bringing it to the front, and returns the pid that the
    // simulation assigned in place of the 0 given here.
    Pid avviaObs() {
        ComputerSimulato::AppSimulata obs;
        obs.info = {0, "OBS", "com.obsproject.obs-studio", "/Applications/OBS.app",
                    PoliticaAttivazione::normale};
        return c.computer->avviaApp(obs);
    }
};

TEST_F(AreaDiLavoroSimulataTest, ActivationAndTerminationArriveOnTheMainQueueInOrder) {
    std::vector<std::string> eventi;
    auto attivate = area.suAppAttivata(
        [&](const AppInEsecuzione& app) { eventi.push_back("attivata " + app.nome); });
    auto terminate = area.suAppTerminata(
        [&](const AppInEsecuzione& app) { eventi.push_back("terminata " + app.nome); });

    const Pid obs = avviaObs();
    EXPECT_EQ(area.inPrimoPiano()->nome, "Finder");  // launched behind
    EXPECT_TRUE(area.attiva(obs));
    EXPECT_TRUE(eventi.empty());  // nothing runs before the main queue does
    EXPECT_EQ(area.inPrimoPiano()->bundle, "com.obsproject.obs-studio");
    EXPECT_TRUE(c.computer->terminaApp(obs));
    c.pompa();

    // The launch itself activates nothing. Ending the front application hands the front back to
    // Finder, so the termination comes before Finder's activation.
    EXPECT_EQ(eventi,
              (std::vector<std::string>{"attivata OBS", "terminata OBS", "attivata Finder"}));
    EXPECT_EQ(area.inPrimoPiano()->nome, "Finder");
    EXPECT_FALSE(area.attiva(obs));
}

TEST_F(AreaDiLavoroSimulataTest, AnEndedRegistrationGetsNothingEvenIfAlreadyQueued) {
    int ricevute = 0;
    auto iscrizione = area.suAppAttivata([&](const AppInEsecuzione&) { ++ricevute; });
    area.attiva(avviaObs());
    // The activation is already waiting in the queue at this point, so cancelling has to stop
    // events at delivery and not just prevent new ones from being queued.
    iscrizione.annulla();
    c.pompa();
    EXPECT_EQ(ricevute, 0);
}

TEST_F(AreaDiLavoroSimulataTest, SleepAndWakeArriveAsTheyHappen) {
    std::vector<EventoRiposo> eventi;
    auto riposo = area.suRiposo([&](EventoRiposo e) { eventi.push_back(e); });

    c.computer->dormiSistema();
    // With false the system wakes but the screens stay dark: the main display still reports that
    // it sleeps until svegliaSchermi is called.
    c.computer->svegliaSistema(false);
    c.pompa();
    EXPECT_EQ(eventi, (std::vector<EventoRiposo>{EventoRiposo::sistemaDorme,
                                                 EventoRiposo::sistemaSveglio}));
    const IdDisplay principale = *c.piattaforma->display->principale();
    EXPECT_TRUE(c.piattaforma->display->info(principale)->dorme);

    c.computer->svegliaSchermi();
    c.pompa();
    EXPECT_EQ(eventi.back(), EventoRiposo::schermiSvegli);
    EXPECT_FALSE(c.piattaforma->display->info(principale)->dorme);
}

TEST_F(AreaDiLavoroSimulataTest, ItsOwnSchemeComesBackToThisApplication) {
    std::vector<std::string> ricevuti;
    auto url = area.suUrlRicevuto([&](const std::string& u) { ricevuti.push_back(u); });
    // A velarco URL opened from here comes back through suUrlRicevuto, just like one that arrives
    // from outside by riceviUrl. The settings URL is accepted too but reaches no callback, and
    // text without a scheme is refused.
    EXPECT_TRUE(area.apri("velarco://modo/pc?ingresso=17"));
    EXPECT_TRUE(area.apri("x-apple.systempreferences:com.apple.Displays-Settings.extension"));
    EXPECT_FALSE(area.apri("senza schema"));
    c.computer->riceviUrl("velarco://rileva");
    c.pompa();
    EXPECT_EQ(ricevuti,
              (std::vector<std::string>{"velarco://modo/pc?ingresso=17", "velarco://rileva"}));
    // Two, as many as the accepted calls to apri: the refused text leaves no trace here.
    EXPECT_EQ(c.computer->leggi([](const auto& s) { return s.urlAperti.size(); }), 2u);
}

TEST_F(AreaDiLavoroSimulataTest, BundlesAreKnownByPath) {
    avviaObs();
    EXPECT_EQ(area.bundleDi("/Applications/OBS.app"), "com.obsproject.obs-studio");
    EXPECT_EQ(area.bundleDi("/Applications/Velarco.app"), area.questaApp().bundle);
    EXPECT_FALSE(area.bundleDi("/Applications/Assente.app"));
    // The trailing slash is dropped before the last component is taken; otherwise the name would
    // be empty.
    EXPECT_EQ(area.nomeVisualizzato("/Applications/Foo.app/"), "Foo.app");
}

}  // namespace
}  // namespace velarco
