/*
 * Drives the capture mode end to end on a simulated Mac, in virtual time. Each test builds a bench
 * that opens OBS with its projector window, writes the Deskflow configuration and starts the
 * shared Acquisizione object. From there a test clicks or appends lines to Deskflow's log, lets
 * time pass, and checks the keys and pointer movements posted, the state and the activity log.
 * Whatever must be in place at the start has to be set up through the bench's preparation
 * function, as its constructor already runs the first second and a half.
 */
#include "macpc/Acquisizione.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../MondoSimulato.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;

// Compared for equality with the posted modifiers, so an additional modifier bit would fail the
// test too.
constexpr std::uint64_t controlOptionCommand = 0x40000 | 0x80000 | 0x100000;
constexpr const char* titoloProiettore = "Proiettore in finestra (Anteprima)";

// The simulated Mac with OBS showing the PC in a projector window and Deskflow in its capture
// configuration, the capture mode started.
class Banco {
  public:
    // The order is what matters: OBS and the configuration first, then prepara, then the start.
    // This lets prepara change the simulated Mac, or fill the log, before the capture mode has
    // looked at anything.
    explicit Banco(Rettangolo proiettore = {0, 0, 1280, 800},
                   const std::function<void(Banco&)>& prepara = {}) {
        ComputerSimulato::AppSimulata obs;
        obs.info = {0, "OBS", "com.obsproject.obs-studio", "/Applications/OBS.app"};
        // The projector is added first, which the case of the minimised window relies on when it
        // takes finestre.front(). The second window is an ordinary OBS one, larger than the
        // projector, so a click beside the projector can still land on OBS.
        obs.finestre.push_back({0,
                                titoloProiettore,
                                {proiettore.x, proiettore.y},
                                {proiettore.larghezza, proiettore.altezza}});
        obs.finestre.push_back({0, "OBS 30.0 - Profilo: Senza nome", {0, 0}, {1920, 1080}});
        pidOBS = mondo.computer->avviaApp(obs);
        mondo.computer->attivaApp(pidOBS);
        modoDeskflow("acq");
        if (prepara) prepara(*this);
        acquisizione().avvia();
        passa(1500ms);
    }

    Acquisizione& acquisizione() { return Acquisizione::shared(); }

    void modoDeskflow(const std::string& modo) {
        mondo.scriviInHome("Library/Deskflow/deskflow-server-custom.conf",
                           "# modalita' " + modo + "\n");
    }
    // Creates the folder first, since the log may not exist yet. The temporary stream closes at
    // the end of the statement, so the line is on disk before any time passes.
    void aggiungiAlLog(const std::string& riga) {
        fs::create_directories(mondo.computer->logDeskflow().parent_path());
        std::ofstream(mondo.computer->logDeskflow(), std::ios::app) << riga << "\n";
    }
    // Virtual time passing with every queue served, as the app's loop would.
    void passa(Durata durata) {
        // Time moves in steps of 10 ms, so a duration that is not a multiple of ten is rounded up.
        const Durata fine = mondo.adesso() + durata;
        while (mondo.adesso() < fine) {
            mondo.orologio().avanza(10ms);
            mondo.pompa();
        }
    }
    // Serves the queue once without moving the clock, so two clicks in a row happen at the same
    // virtual instant.
    void clic(Punto punto) {
        mondo.computer->clic(punto);
        mondo.pompa();
    }
    // The activity log's messages, the time of day left out.
    std::vector<std::string> registro() const {
        std::ifstream file(Acquisizione::shared().percorsoRegistro());
        std::vector<std::string> righe;
        // The time prefix takes nine characters; substr would throw on a shorter line.
        for (std::string riga; std::getline(file, riga);) righe.push_back(riga.substr(9));
        return righe;
    }
    std::vector<ComputerSimulato::TastoPostato> tasti() const {
        // The lambda returns by value, so the caller gets a snapshot that later events do not
        // change.
        return mondo.computer->leggi([](const auto& s) { return s.tastiPostati; });
    }
    std::vector<ComputerSimulato::MovimentoPostato> movimenti() const {
        return mondo.computer->leggi([](const auto& s) { return s.movimentiPostati; });
    }
    ComputerSimulato::DeskflowSimulato deskflow() const {
        return mondo.computer->leggi([](const auto& s) { return s.deskflow; });
    }

    MondoSimulato mondo;
    Pid pidOBS = 0;
};

TEST(AcquisizioneTest, unClicNelProiettorePortaIlPuntatoreDelPCNelPuntoCliccato) {
    Banco banco;
    ASSERT_TRUE(banco.acquisizione().attiva());
    // The PC's 16:9 picture fills 1280 × 720 of the 1280 × 800 projector, leaving a 40-point band
    // above and below. The point is therefore 1200 / 1280 = 0.9375 across and (700 − 40) / 720 =
    // 0.9167 down.
    banco.clic({1200, 700});
    banco.passa(1s);

    // ⌃⌥⌘W, pressed and released 20 ms apart.
    const auto tasti = banco.tasti();
    ASSERT_EQ(tasti.size(), 2u);
    EXPECT_EQ(tasti[0].codice, 13u);
    EXPECT_TRUE(tasti[0].giu);
    EXPECT_FALSE(tasti[1].giu);
    EXPECT_EQ(tasti[0].modificatori, controlOptionCommand);
    EXPECT_EQ(tasti[1].quando - tasti[0].quando, 20ms);
    // Deskflow put the pointer in the middle of the PC's 1920 × 1080 screen; the target is
    // (0.9375 × 1919, 0.9167 × 1079): 7 steps of (120, 64), 16 ms apart.
    const auto movimenti = banco.movimenti();
    ASSERT_EQ(movimenti.size(), 7u);
    for (const auto& m : movimenti) {
        EXPECT_EQ(m.deltaX, 120);
        EXPECT_EQ(m.deltaY, 64);
    }
    EXPECT_EQ(movimenti[1].quando - movimenti[0].quando, 16ms);
    // From the middle, (960, 540), seven whole steps of (120, 64) add (840, 448). Rounding each
    // step leaves the pointer within about a pixel of the exact target, (1799.1, 989.1).
    EXPECT_EQ(banco.deskflow().puntatorePC, (Punto{1800, 988}));
    EXPECT_TRUE(banco.acquisizione().suPC());
    EXPECT_FALSE(banco.acquisizione().inCorso());
    // The percentages in the log are cut, not rounded: 93.75 gives 93 and 91.67 gives 91.
    EXPECT_EQ(
        banco.registro(),
        (std::vector<std::string>{"attiva=true (acq=true accessibilita=true)",
                                  "clic sul proiettore in (1200.0, 700.0)", "sul PC (93%, 91%)"}));

    // While on the PC, clicks on the Mac side start nothing.
    banco.clic({600, 400});
    banco.passa(500ms);
    EXPECT_EQ(banco.tasti().size(), 2u);
}

struct CasoProiettore {
    const char* nome;
    Rettangolo proiettore;
    Punto clic;
    bool accettato;
    std::function<void(Banco&)> prepara;
};

TEST(AcquisizioneTest, soloUnClicSulProiettoreDavveroInVistaEFuoriDallaBarraDelTitolo) {
    // Builds a preparation that puts another app's window over the point (600, 400). The inner
    // lambda copies alpha, because it runs after this call has returned.
    const auto sopra = [](std::optional<double> alpha) {
        return [alpha](Banco& b) {
            ComputerSimulato::AppSimulata safari;
            safari.info = {0, "Safari", "com.apple.Safari"};
            safari.finestre.push_back({0, "Apple", {500, 300}, {400, 300}, false, alpha});
            b.mondo.computer->attivaApp(b.mondo.computer->avviaApp(safari));
        };
    };
    // The first two cases fix the edge of the title bar: with the window's top at 100, a click 30
    // points down is refused and one at 31 accepted. A projector filling the screen has no such
    // strip. A window above blocks the click unless its alpha is 0, and an unknown alpha counts as
    // opaque.
    const CasoProiettore casi[] = {
        {"barra del titolo", {100, 100, 1280, 800}, {640, 130}, false, {}},
        {"sotto la barra", {100, 100, 1280, 800}, {640, 131}, true, {}},
        {"proiettore a tutto schermo", {0, 0, 1280, 800}, {640, 10}, true, {}},
        {"fuori dal proiettore", {0, 0, 1280, 800}, {1300, 10}, false, {}},
        {"una finestra sopra", {0, 0, 1280, 800}, {600, 400}, false, sopra(1.0)},
        {"una finestra trasparente sopra", {0, 0, 1280, 800}, {600, 400}, true, sopra(0.0)},
        {"una finestra sopra senza opacità",
         {0, 0, 1280, 800},
         {600, 400},
         false,
         sopra(std::nullopt)},
        {"proiettore ridotto a icona",
         {0, 0, 1280, 800},
         {600, 400},
         false,
         [](Banco& b) {
             b.mondo.computer->modifica([&](auto& s) {
                 for (auto& a : s.app)
                     if (a.info.pid == b.pidOBS) a.finestre.front().ridotta = true;
             });
         }},
        {"proiettore minuscolo", {0, 0, 50, 800}, {20, 400}, false, {}},
        {"OBS chiuso",
         {0, 0, 1280, 800},
         {600, 400},
         false,
         [](Banco& b) { b.mondo.computer->terminaApp(b.pidOBS); }},
    };
    // A new bench for every case, so keys posted in an earlier one cannot be counted; a click is
    // judged accepted if it led to any key at all.
    for (const CasoProiettore& c : casi) {
        Banco banco(c.proiettore, c.prepara);
        banco.clic(c.clic);
        banco.passa(1s);
        EXPECT_EQ(!banco.tasti().empty(), c.accettato) << c.nome;
    }
}

// The second click comes before any time has passed, with the first switch still under way. Two
// key events are one press and one release, so the shortcut went out once.
TEST(AcquisizioneTest, unSecondoClicDuranteIlPassaggioNonAvviaNulla) {
    Banco banco;
    banco.clic({640, 400});
    banco.clic({640, 400});
    banco.passa(1s);
    EXPECT_EQ(banco.tasti().size(), 2u);
}

// The shortcut is sent but no switch follows. The attempt must end by itself within two seconds,
// without moving the pointer, and leave the bench ready for another click; the log holds the
// start, the click and this failure.
TEST(AcquisizioneTest, conDeskflowMutoRestaSoloLaRigaNonEPassato) {
    Banco banco({0, 0, 1280, 800}, [](Banco& b) {
        b.mondo.computer->modifica([](auto& s) { s.deskflow.risponde = false; });
    });
    banco.clic({640, 400});
    banco.passa(2s);
    EXPECT_TRUE(banco.movimenti().empty());
    EXPECT_FALSE(banco.acquisizione().inCorso());
    const auto righe = banco.registro();
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[2], "Deskflow non è passato al PC");
}

TEST(AcquisizioneTest, seguendoIlLogSaQuandoEntraSulPCEQuandoTorna) {
    Banco banco;
    banco.aggiungiAlLog(R"([x] INFO: switch from "Mac" to "PC" at 100,200)");
    banco.passa(300ms);
    EXPECT_TRUE(banco.acquisizione().suPC());
    EXPECT_EQ(banco.acquisizione().entrata(), (Punto{100, 200}));
    // Leaving the PC for a third computer also counts as being back: what matters is that the
    // pointer is no longer on the PC.
    banco.aggiungiAlLog(R"([x] INFO: switch from "PC" to "Portatile" at 1,1)");
    banco.passa(300ms);
    EXPECT_FALSE(banco.acquisizione().suPC());
    EXPECT_EQ(banco.registro().back(), "di nuovo sul Mac");
    // A restarted server has everything back on this side as well.
    banco.aggiungiAlLog(R"([x] INFO: switch from "Mac" to "PC" at 1,1)");
    banco.passa(300ms);
    banco.aggiungiAlLog("[x] NOTE: started server, waiting for clients");
    banco.passa(300ms);
    EXPECT_FALSE(banco.acquisizione().suPC());
}

TEST(AcquisizioneTest, spentaInDeskflowSmetteDiGuardareEntroUnSecondo) {
    Banco banco;
    ASSERT_TRUE(banco.acquisizione().attiva());
    banco.modoDeskflow("mac");
    // The file is rewritten while the mode is running and nothing announces it, so one second is
    // the longest the change may take to be noticed.
    banco.passa(1s);
    EXPECT_FALSE(banco.acquisizione().attiva());
    EXPECT_EQ(banco.registro().back(), "attiva=false (acq=false accessibilita=true)");
    // Turned off, a click on the projector is left alone.
    banco.clic({640, 400});
    banco.passa(500ms);
    EXPECT_TRUE(banco.tasti().empty());
}

// Five seconds leave room for many repeated checks, yet there is one request and one log line: the
// state is written when it changes, not at each check.
TEST(AcquisizioneTest, senzaPermessoLoChiedeUnaVoltaENonGuarda) {
    Banco banco({0, 0, 1280, 800}, [](Banco& b) {
        b.mondo.computer->modifica([](auto& s) { s.accessibilitaConcessa = false; });
    });
    banco.passa(5s);
    EXPECT_FALSE(banco.acquisizione().attiva());
    EXPECT_EQ(banco.mondo.computer->leggi([](const auto& s) { return s.richiestePermesso; }), 1);
    EXPECT_EQ(banco.registro(),
              (std::vector<std::string>{"attiva=false (acq=true accessibilita=false)"}));
}

// The 70,000 dots push the first switch out of the part read at the start. In the first bench the
// later lines still say PC; in the second the only switch lies before the dots, so the mode starts
// as if on the Mac.
TEST(AcquisizioneTest, allAvvioLeggeSoloLaCodaDelLog) {
    Banco banco({0, 0, 1280, 800}, [](Banco& b) {
        b.aggiungiAlLog(R"(INFO: switch from "Mac" to "PC" at 1,2)");
        b.aggiungiAlLog(std::string(70000, '.'));
        b.aggiungiAlLog(R"(INFO: switch from "PC" to "Mac" at 1,2)");
        b.aggiungiAlLog(R"(INFO: switch from "Mac" to "PC" at 3,4)");
    });
    EXPECT_TRUE(banco.acquisizione().suPC());
    // The entry point of a switch before this run is not taken for the next one.
    EXPECT_EQ(banco.acquisizione().entrata(), std::nullopt);

    Banco lontano({0, 0, 1280, 800}, [](Banco& b) {
        b.aggiungiAlLog(R"(INFO: switch from "Mac" to "PC" at 1,2)");
        b.aggiungiAlLog(std::string(70000, '.'));
    });
    EXPECT_FALSE(lontano.acquisizione().suPC());
}

TEST(AcquisizioneTest, laRisoluzioneDelPCVieneDalleSceneDiOBS) {
    Banco banco;
    EXPECT_EQ(banco.acquisizione().risoluzionePC(), (Dimensione{1920, 1080}));
    // No time passes between writing the scene and asking again, so the resolution must be read at
    // the call and not kept from the first one. With no scene file the answer is 1920 × 1080.
    banco.mondo.scriviInHome(
        "Library/Application Support/obs-studio/basic/scenes/Senza nome.json",
        R"({"sources": [{"id": "av_capture_input", "settings": {"preset": "2560x1440"}}]})");
    EXPECT_EQ(banco.acquisizione().risoluzionePC(), (Dimensione{2560, 1440}));
}

}  // namespace
}  // namespace velarco
