/*
 * Drives Disposizione::adatta on a simulated desktop and checks what it leaves in the displays,
 * the windows and the settings. A switch to "pc" stores the display origins and the monitor's
 * windows, then makes the monitor mirror the laptop; "mac" or "pbp" ends the mirroring, restores
 * the origins and moves the windows two seconds later. The fixture's usual clock is virtual and
 * advanced by hand, so delays and the mirroring guard are tested to the millisecond. Tests without
 * the fixture cover the recognition of calibration programs and the stored text, down to random
 * input.
 */
#include "finestre/Disposizione.h"

#include <gtest/gtest.h>

#include <future>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "../MondoSimulato.h"
#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;
using Disposizione::Finestra;
using Disposizione::Salvata;

// The ids carried by the simulated displays. The stored arrangement uses them in decimal as the
// keys of its origins, hence the "1" and "2" in the expected values below.
constexpr IdDisplay laptop = 1, asus = 2, studio = 3;
const std::string chiave(Disposizione::chiave);
const std::string chiaveIlleggibile(Disposizione::chiaveIlleggibile);

// The laptop at the origin (1512 × 982) and the ASUS monitor, identified, to its right at
// (1512, 0), 2560 × 1440. A browser has a window on each display.
class DisposizioneTest : public ::testing::Test {
  protected:
    // The monitor must be identified by aggiorna() before a test starts, because altroSchermo()
    // finds nothing while it is unknown. A new window goes to the front of its application's list,
    // so "Notizie", added last, has place 0 and "Mappe" place 1.
    explicit DisposizioneTest(MondoSimulato::TipoCode tipo = MondoSimulato::TipoCode::diProva)
        : mondo(ModelloMonitor::pa27jcv(), std::nullopt, tipo) {
        MonitorASUS::shared().aggiorna();
        browser = mondo.computer->avviaApp(
            {{0, "Safari", "com.apple.Safari", "/Applications/Safari.app"}, {}, true});
        sulLaptop = mondo.computer->aggiungiFinestra(browser, {0, "Mappe", {100, 100}, {600, 400}});
        sulMonitor =
            mondo.computer->aggiungiFinestra(browser, {0, "Notizie", {2000, 200}, {1200, 800}});
    }

    // value() throws when the display is not plugged, so ask only for displays that are.
    InfoDisplay info(IdDisplay id) {
        return Mondo::corrente().piattaforma().display->info(id).value();
    }
    Punto origine(IdDisplay id) {
        const Rettangolo r = info(id).limiti;
        return {r.x, r.y};
    }
    // Returns a copy, so call it again after each change to see the new position. A window that is
    // not found gives a default one instead of an error, and the comparison in the test then has
    // to expose it.
    ComputerSimulato::FinestraSimulata finestra(Pid pid, std::uint64_t id) const {
        return mondo.computer->leggi([&](const Stato& s) {
            for (const auto& app : s.app) {
                for (const auto& f : app.finestre) {
                    if (app.info.pid == pid && f.id == id) return f;
                }
            }
            return ComputerSimulato::FinestraSimulata{};
        });
    }
    // What the desktop does while the monitor mirrors: every window ends up on the laptop.
    void raccogliSulLaptop() {
        // No saved window has the position (10, 30), so a window still found there has not been
        // put back.
        mondo.computer->modifica([](Stato& s) {
            for (auto& app : s.app) {
                for (auto& f : app.finestre) f.posizione = {10, 30};
            }
        });
    }
    // Counts the display configurations completed so far. An unchanged count shows that the
    // displays were not touched, even when the final layout would look the same.
    std::size_t configurazioni() const {
        return mondo.computer->leggi([](const Stato& s) { return s.configurazioniCompletate.size(); });
    }
    // True only when the monitor mirrors the laptop: an empty duplica, or another display's id,
    // compares unequal.
    bool duplicato() { return info(asus).duplica == laptop; }
    // Runs the world to `t` seconds after now on the virtual clock.
    void trascorri(Durata d) { mondo.code().eseguiFino(mondo.orologio(), mondo.adesso() + d); }

    MondoSimulato mondo;
    Pid browser = 0;
    std::uint64_t sulLaptop = 0, sulMonitor = 0;
};

TEST_F(DisposizioneTest, PcSavesTheDisplaysAndTheMonitorsWindowsThenMirrorsTheMonitor) {
    EXPECT_EQ(Disposizione::altroSchermo(), laptop);
    EXPECT_TRUE(Disposizione::dueSchermi());
    Disposizione::adatta("pc");

    // Only "Notizie" is expected. Its centre, (2000 + 600, 200 + 400) = (2600, 600), falls on the
    // monitor, which spans 1512 to 4072 across, while the centre of "Mappe", (400, 300), is on the
    // laptop.
    const Salvata attesa{.origini = {{"1", {0, 0}}, {"2", {1512, 0}}},
                         .finestre = {{.pid = browser,
                                       .indice = 0,
                                       .titolo = "Notizie",
                                       .x = 2000,
                                       .y = 200,
                                       .w = 1200,
                                       .h = 800}}};
    EXPECT_EQ(Disposizione::salvata(), attesa);
    EXPECT_TRUE(duplicato());
    // A single configuration does the mirroring, and it is made for the session rather than
    // permanently.
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.configurazioniCompletate; }),
              std::vector<DurataConfigurazione>{DurataConfigurazione::sessione});
    EXPECT_TRUE(Disposizione::dueSchermi()) << "mirrored";

    // Already mirrored: a second "pc" changes nothing.
    Disposizione::adatta("pc");
    EXPECT_EQ(configurazioni(), 1u);
}

TEST_F(DisposizioneTest, BackToMacEndsMirroringPutsDisplaysBackThenWindowsTwoSecondsLater) {
    // The monitor sits above-left of the laptop, where the desktop would not put it by itself.
    mondo.computer->modifica([](Stato& s) {
        // The monitor now covers x from -2560 to 0 and y from -300 to 1140, so the window must
        // move too: at (-2000, -100) its centre is (-1400, 300), on the monitor again, and it will
        // be saved.
        s.display.back().info.limiti.x = -2560;
        s.display.back().info.limiti.y = -300;
    });
    mondo.computer->modifica([&](Stato& s) {
        s.app.back().finestre.front().posizione = {-2000, -100};  // "Notizie", on the monitor
    });
    Disposizione::adatta("pc");
    ASSERT_TRUE(duplicato());
    raccogliSulLaptop();

    // Both modes must give the monitor back in the same way. The second pass needs a "pc" of its
    // own, since the first one used up the stored arrangement; it saves the positions the first
    // pass restored, so the expected values do not change.
    for (const std::string modo : {"mac", "pbp"}) {
        SCOPED_TRACE(modo);
        if (modo == "pbp") {
            Disposizione::adatta("pc");
            ASSERT_TRUE(duplicato());
            raccogliSulLaptop();
        }
        Disposizione::adatta(modo);
        EXPECT_FALSE(info(asus).duplica);
        EXPECT_EQ(origine(asus), (Punto{-2560, -300}));
        EXPECT_EQ(origine(laptop), (Punto{0, 0}));
        EXPECT_FALSE(mondo.impostazioni().valore(chiave)) << "removed once the windows are due";

        // The two steps enclose the delay: at 1999 ms the window is still where the desktop
        // gathered it, and at 2000 ms it is back.
        trascorri(1999ms);
        EXPECT_EQ(finestra(browser, sulMonitor).posizione, (Punto{10, 30}));
        trascorri(1ms);
        EXPECT_EQ(finestra(browser, sulMonitor).posizione, (Punto{-2000, -100}));
        EXPECT_EQ(finestra(browser, sulMonitor).dimensione, (Dimensione{1200, 800}));
        EXPECT_EQ(finestra(browser, sulLaptop).posizione, (Punto{10, 30})) << "not saved";
    }
}

TEST_F(DisposizioneTest, OnlyWideWindowsOfRegularAppsCentredOnTheMonitorAreSaved) {
    // This window is wide enough and centred on the monitor, so the accessory policy of its
    // application is the one thing that keeps it out.
    const Pid palette = mondo.computer->avviaApp(
        {{0, "Strumento", "it.esempio.strumento", "/Applications/Strumento.app",
          PoliticaAttivazione::accessoria},
         {{0, "Tavolozza", {2000, 200}, {400, 400}}},
         true});
    (void)palette;
    // 50 points wide; centred on the laptop though reaching onto the monitor; centred on the
    // monitor's far edge, which belongs to the next display; untitled, on the monitor.
    mondo.computer->aggiungiFinestra(browser, {0, "Stretta", {2000, 200}, {50, 400}});
    // The centre decides, not the overlap: 1000 + 400 = 1400 is left of 1512, so this window
    // belongs to the laptop although it reaches 1800. "Bordo" has its centre at 3872 + 200 = 4072,
    // exactly 1512 + 2560, and the right edge is exclusive. The untitled window is 51 points wide,
    // one more than "Stretta", and is kept.
    mondo.computer->aggiungiFinestra(browser, {0, "A cavallo", {1000, 100}, {800, 400}});
    mondo.computer->aggiungiFinestra(browser, {0, "Bordo", {3872, 100}, {400, 400}});
    mondo.computer->aggiungiFinestra(browser, {0, std::nullopt, {1512, 0}, {51, 10}});

    Disposizione::adatta("pc");
    const std::optional<Salvata> salvata = Disposizione::salvata();
    ASSERT_TRUE(salvata);
    std::vector<std::pair<std::int64_t, std::string>> salvate;
    for (const Finestra& f : salvata->finestre) salvate.emplace_back(f.indice, f.titolo);
    // The place is counted in the application's whole list, not among the saved windows. With new
    // windows in front the list reads untitled, "Bordo", "A cavallo", "Stretta", "Notizie",
    // "Mappe", which gives places 0 and 4. A missing title is stored as an empty one.
    EXPECT_EQ(salvate, (std::vector<std::pair<std::int64_t, std::string>>{{0, ""}, {4, "Notizie"}}));
}

TEST_F(DisposizioneTest, WithoutTheAccessibilityPermissionOnlyTheDisplaysAreSaved) {
    mondo.computer->modifica([](Stato& s) { s.accessibilitaConcessa = false; });
    Disposizione::adatta("pc");
    const std::optional<Salvata> salvata = Disposizione::salvata();
    ASSERT_TRUE(salvata);
    EXPECT_EQ(salvata->origini.size(), 2u);
    EXPECT_TRUE(salvata->finestre.empty());
    EXPECT_TRUE(duplicato());
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.richiestePermesso; }), 0)
        << "no prompt in the middle of a switch";

    // Nothing to bring back: the displays are put back and the arrangement stays stored.
    Disposizione::adatta("mac");
    EXPECT_FALSE(info(asus).duplica);
    // The stored value goes away only when there are windows to move; with an empty list it stays
    // as it was saved.
    EXPECT_EQ(Disposizione::salvata(), salvata);
}

// Ids in list order. Read before the windows are shuffled, they let a test follow each window
// whatever its later place or title.
std::vector<std::uint64_t> idFinestre(const MondoSimulato& mondo, Pid pid) {
    return mondo.computer->leggi([&](const Stato& s) {
        std::vector<std::uint64_t> id;
        for (const auto& app : s.app) {
            if (app.info.pid != pid) continue;
            for (const auto& f : app.finestre) id.push_back(f.id);
        }
        return id;
    });
}

// Untitled windows come back by their place in the list; titled ones by their title, even
// after the application reordered its windows.
TEST_F(DisposizioneTest, WindowsAreMatchedByTitleThenByPlace) {
    // One window has no title and the other an empty one. Both are saved with an empty title, so
    // only places 0 and 1 can tell them apart.
    const Pid editor = mondo.computer->avviaApp(
        {{0, "TextEdit", "com.apple.TextEdit", "/Applications/TextEdit.app"},
         {{0, std::nullopt, {1600, 100}, {300, 300}}, {0, "", {1700, 500}, {400, 300}}},
         true});
    const Pid lettore = mondo.computer->avviaApp(
        {{0, "Anteprima", "com.apple.Preview", "/Applications/Preview.app"},
         {{0, "Uno", {2500, 600}, {700, 500}},
          {0, "Due", {3000, 100}, {600, 400}},
          {0, "Tre", {1600, 900}, {500, 300}}},
         true});
    const std::vector<std::uint64_t> senzaTitolo = idFinestre(mondo, editor);
    const std::vector<std::uint64_t> conTitolo = idFinestre(mondo, lettore);
    Disposizione::adatta("pc");
    raccogliSulLaptop();
    mondo.computer->modifica([](Stato& s) {
        // The application launched last is at the back, so this is Anteprima. After the swap "Uno"
        // is at place 1 and "Due" at place 0; matching by place alone would send each to the
        // other's position.
        auto& f = s.app.back().finestre;
        std::swap(f[0], f[1]);
        f[2].titolo = "Tre (modificato)";  // not found by its title: by its place
    });

    Disposizione::adatta("mac");
    trascorri(2s);
    EXPECT_EQ(finestra(editor, senzaTitolo[0]).posizione, (Punto{1600, 100}));
    EXPECT_EQ(finestra(editor, senzaTitolo[1]).posizione, (Punto{1700, 500}));
    EXPECT_EQ(finestra(editor, senzaTitolo[1]).dimensione, (Dimensione{400, 300}));
    EXPECT_EQ(finestra(lettore, conTitolo[0]).posizione, (Punto{2500, 600}));
    EXPECT_EQ(finestra(lettore, conTitolo[0]).dimensione, (Dimensione{700, 500}));
    EXPECT_EQ(finestra(lettore, conTitolo[1]).posizione, (Punto{3000, 100}));
    EXPECT_EQ(finestra(lettore, conTitolo[2]).posizione, (Punto{1600, 900}));
}

TEST_F(DisposizioneTest, WindowsOfApplicationsThatQuitOrCannotBeMatchedAreSkipped) {
    const Pid lettore = mondo.computer->avviaApp(
        {{0, "Anteprima", "com.apple.Preview", "/Applications/Preview.app"},
         {{0, "Foto", {2000, 100}, {500, 500}}},
         true});
    Disposizione::adatta("pc");
    raccogliSulLaptop();
    mondo.computer->terminaApp(lettore);
    // With Anteprima gone, the back of the list is Safari again. The two saved windows now fail in
    // different ways: the process of "Foto" has ended, while that of "Notizie" still runs but has
    // no windows.
    mondo.computer->modifica([](Stato& s) { s.app.back().finestre.clear(); });  // Safari's

    Disposizione::adatta("mac");
    trascorri(2s);
    EXPECT_FALSE(duplicato());
    // The arrangement is used up even though no window could be moved.
    EXPECT_FALSE(mondo.impostazioni().valore(chiave));
}

TEST_F(DisposizioneTest, GivingBackWhenNotMirroredDoesNothingEvenWithAnArrangementStored) {
    Disposizione::adatta("pc");
    const std::optional<Salvata> salvata = Disposizione::salvata();
    mondo.computer->modifica([](Stato& s) {
        // The mirroring ends here without adatta, and the monitor lands at x = 5000 instead of the
        // stored 1512. A "mac" that applied the arrangement anyway would pull it back.
        s.display.back().info.duplica.reset();
        s.display.back().info.limiti.x = 5000;
        ComputerSimulato::sistemaDisposizione(s);
    });
    const std::size_t prima = configurazioni();
    Disposizione::adatta("mac");
    trascorri(3s);
    EXPECT_EQ(configurazioni(), prima);
    EXPECT_EQ(origine(asus).x, 5000);
    EXPECT_EQ(Disposizione::salvata(), salvata);
}

TEST_F(DisposizioneTest, ARefusedConfigurationIsCancelledAndKeepsTheSavedArrangement) {
    mondo.computer->modifica([](Stato& s) { s.rifiutaConfigurazioni = true; });
    Disposizione::adatta("pc");
    // The save comes before the configuration, so a refusal leaves the arrangement stored while
    // the monitor stays on the desktop.
    EXPECT_FALSE(info(asus).duplica);
    EXPECT_TRUE(Disposizione::salvata()) << "saved before mirroring";

    mondo.computer->modifica([](Stato& s) { s.rifiutaConfigurazioni = false; });
    Disposizione::adatta("pc");
    ASSERT_TRUE(duplicato());
    mondo.computer->modifica([](Stato& s) { s.rifiutaConfigurazioni = true; });
    Disposizione::adatta("mac");
    EXPECT_TRUE(duplicato());
    // Three seconds go past the two-second window delay. The arrangement must survive it, since
    // the monitor is still mirroring and a later "mac" will need those positions.
    trascorri(3s);
    EXPECT_TRUE(Disposizione::salvata());
}

TEST_F(DisposizioneTest, NothingToMirrorWithoutAnotherDisplayOrWithoutTheMonitor) {
    mondo.computer->scollegaDisplay(laptop);
    EXPECT_FALSE(Disposizione::altroSchermo());
    EXPECT_FALSE(Disposizione::dueSchermi());
    Disposizione::adatta("pc");
    EXPECT_FALSE(info(asus).duplica);
    // Without a second display the switch stops before saving, unlike a refused configuration,
    // which leaves the arrangement behind.
    EXPECT_FALSE(mondo.impostazioni().valore(chiave));
    EXPECT_EQ(configurazioni(), 0u);

    // The monitor unplugged and forgotten: no other display can be told apart.
    mondo.computer->collegaDisplay(ComputerSimulato::laptop());
    mondo.computer->scollegaDisplay(asus);
    MonitorASUS::shared().aggiorna();
    EXPECT_FALSE(Disposizione::altroSchermo());
    EXPECT_FALSE(Disposizione::dueSchermi());
    Disposizione::adatta("pc");
    EXPECT_FALSE(mondo.impostazioni().valore(chiave));
}

TEST_F(DisposizioneTest, TheOtherDisplayIsTheWidestActiveOneThatMirrorsNothing) {
    auto largo = ComputerSimulato::studioDisplay();
    // Wider than the laptop's 1512, so width alone decides although the laptop comes first in the
    // list.
    largo.info.limiti.larghezza = 5120;
    mondo.computer->collegaDisplay(largo);
    EXPECT_EQ(Disposizione::altroSchermo(), studio);

    mondo.computer->modifica([](Stato& s) { s.display.back().info.limiti.larghezza = 1512; });
    EXPECT_EQ(Disposizione::altroSchermo(), laptop) << "the first of equal widths";

    // The width goes back to 5120 first, so that sleep, and then mirroring, is the one reason for
    // passing over this display.
    mondo.computer->modifica([](Stato& s) { s.display.back().info.limiti.larghezza = 5120; });
    mondo.computer->modifica([](Stato& s) { s.display.back().info.dorme = true; });
    EXPECT_EQ(Disposizione::altroSchermo(), laptop) << "asleep";
    mondo.computer->modifica([](Stato& s) {
        s.display.back().info.dorme = false;
        s.display.back().info.duplica = laptop;
    });
    EXPECT_EQ(Disposizione::altroSchermo(), laptop) << "mirroring";

    Disposizione::adatta("pc");
    // duplicato() also checks the target: the monitor mirrors the laptop, not the wider display
    // that was ruled out.
    EXPECT_TRUE(duplicato());
}

// Four switches to "pc" within 20 s, each after a "mac": three mirror, the fourth does not;
// nothing mirrors for a minute; 61 s after the refusal a realignment is asked for.
TEST_F(DisposizioneTest, TheGuardSuspendsMirroringAfterThreeIn20Seconds) {
    std::vector<Durata> richieste;
    Disposizione::impostaAllineamento([&] { richieste.push_back(mondo.adesso()); });
    // Mirrors at 0, 5 and 10 s. The switch that follows comes at 15 s, with all three still inside
    // the 20 seconds, and is the one refused.
    for (int i = 0; i < 3; ++i) {
        Disposizione::adatta("pc");
        EXPECT_TRUE(duplicato()) << i;
        Disposizione::adatta("mac");
        trascorri(5s);
    }
    const Durata rifiuto = mondo.adesso();
    Disposizione::adatta("pc");
    EXPECT_FALSE(info(asus).duplica);
    EXPECT_EQ(Disposizione::descrivi()["sospesaFino"], (rifiuto + 60s).count() / 1000);

    // A refused attempt during the suspension does not prolong it: this one comes at 59 s, yet the
    // switch one second later mirrors, exactly 60 s after the first refusal.
    trascorri(59s);
    Disposizione::adatta("pc");
    EXPECT_FALSE(info(asus).duplica) << "suspended";
    trascorri(1s);
    EXPECT_TRUE(richieste.empty());
    Disposizione::adatta("pc");
    EXPECT_TRUE(duplicato()) << "the minute is over";
    Disposizione::adatta("mac");
    trascorri(999ms);
    EXPECT_TRUE(richieste.empty());
    trascorri(1ms);
    // One request in all, at 61 s. Neither the attempt refused at 59 s nor the mirroring at 60 s
    // adds another or moves it.
    EXPECT_EQ(richieste, std::vector<Durata>{rifiuto + 61s});
}

TEST_F(DisposizioneTest, MirroringsSpreadOverMoreThan20SecondsAreAllowed) {
    // With a switch every 10 s, and a mirroring no longer counted once it is 20 s old, each "pc"
    // finds at most one recent mirroring and stays below the limit of three.
    for (int i = 0; i < 6; ++i) {
        Disposizione::adatta("pc");
        EXPECT_TRUE(duplicato()) << i;
        Disposizione::adatta("mac");
        trascorri(10s);
    }
}

TEST_F(DisposizioneTest, WithoutARealignmentHookTheGuardStillSuspends) {
    // No time passes between the switches, so all four fall at the same instant and the fourth,
    // with i equal to 3, is refused.
    for (int i = 0; i < 4; ++i) {
        Disposizione::adatta("pc");
        EXPECT_EQ(duplicato(), i < 3) << i;
        Disposizione::adatta("mac");
    }
    trascorri(59s);
    Disposizione::adatta("pc");
    EXPECT_FALSE(duplicato()) << "suspended";
    // This reaches 62 s, past the 61 s at which the realignment would be asked for, so the missing
    // hook is put to the test as well.
    trascorri(3s);
    Disposizione::adatta("pc");
    EXPECT_TRUE(duplicato()) << "the minute is over";
}

TEST(DisposizioneCalibratori, CalibrationApplicationsAreRecognised) {
    struct Caso {
        std::optional<std::string> bundle, percorso;
        bool calibratore;
    };
    // The identifier or the last component of the path is enough, compared exactly and with case.
    // A slash at the end of the path is ignored, but the name followed by ".bak" or sitting in the
    // middle of the path does not count, and "/" has no name at all.
    const Caso casi[] = {
        {"com.apple.displaycalibrator", std::nullopt, true},
        {std::nullopt, "/System/Library/ColorSync/Calibrators/Display Calibrator.app", true},
        {"com.apple.ProDisplayCalibrator", "/Applications/Pro Display Calibrator.app", true},
        {std::nullopt, "/Applications/Pro Display Calibrator.app/", true},
        {"com.apple.DisplayCalibrator", "/Applications/Display Calibrator.app.bak", false},
        {std::nullopt, "/Applications/display calibrator.app", false},
        {std::nullopt, "Display Calibrator.app/Contents/MacOS/x", false},
        {"com.asus.displaywidget", "/Applications/DisplayWidget Center.app", false},
        {std::nullopt, std::nullopt, false},
        {std::nullopt, "/", false},
    };
    for (const Caso& c : casi) {
        const AppInEsecuzione app{.pid = 1, .nome = "x", .bundle = c.bundle, .percorso = c.percorso};
        EXPECT_EQ(Disposizione::eCalibratore(app), c.calibratore)
            << c.bundle.value_or("-") << " " << c.percorso.value_or("-");
    }
}

// A Linux process carries its process name (at most 15 characters: a script's own name, not
// its interpreter's), its executable and, when the desktop knows it, its desktop entry.
TEST(DisposizioneCalibratori, LinuxCalibrationProgramsAreRecognisedByAnyOfTheirNames) {
    struct Caso {
        std::string nome;
        std::optional<std::string> bundle, percorso;
        bool calibratore;
    };
    // One matching name is enough, and ".desktop" may follow the entry's name. The interpreter
    // proves nothing: python3.11 appears in accepted and refused cases alike. "displaycal-appl" is
    // "displaycal-apply-profiles" cut to 15 characters and must be refused, so a test for the
    // "displaycal" prefix would be too broad; "displaycalx" shows the same.
    const Caso casi[] = {
        {"displaycal", std::nullopt, "/usr/bin/python3.11", true},
        {"DisplayCAL", "displaycal", "/usr/bin/python3.11", true},
        {"python3", "net.displaycal.DisplayCAL.desktop", "/usr/bin/python3.11", true},
        {"displaycal-3dlu", std::nullopt, "/usr/bin/python3.11", true},
        {"dispcal", std::nullopt, "/usr/bin/dispcal", true},
        {"x", std::nullopt, "/usr/lib/argyll/bin/dispread", true},
        {"gcm-calibrate", "gcm-calibrate", "/usr/bin/gcm-calibrate", true},
        {"x", "gcm-calibrate.desktop", std::nullopt, true},
        // The profile loader that DisplayCAL leaves running from login.
        {"displaycal-appl", std::nullopt, "/usr/bin/python3.11", false},
        {"python3", "displaycal-apply-profiles", "/usr/bin/displaycal-apply-profiles", false},
        // The colour settings themselves, open for any reason; names only alike.
        {"gnome-control-c", "org.gnome.Settings", "/usr/bin/gnome-control-center", false},
        {"displaycalx", std::nullopt, "/usr/bin/dispcalc", false},
        {"colormgr", "org.freedesktop.colord", "/usr/libexec/colord", false},
    };
    for (const Caso& c : casi) {
        const AppInEsecuzione app{
            .pid = 1, .nome = c.nome, .bundle = c.bundle, .percorso = c.percorso};
        EXPECT_EQ(Disposizione::eCalibratore(app), c.calibratore)
            << c.nome << " " << c.bundle.value_or("-") << " " << c.percorso.value_or("-");
    }
}

TEST_F(DisposizioneTest, WhileACalibratorRunsTheMonitorStaysOnTheDesktop) {
    const Pid calibratore = mondo.computer->avviaApp(
        {{0, "Calibratore monitor", "com.apple.displaycalibrator",
          "/System/Library/ColorSync/Calibrators/Display Calibrator.app"},
         {},
         true});
    Disposizione::adatta("pc");
    EXPECT_FALSE(info(asus).duplica);
    // The calibrator is looked for before anything is saved, so the settings stay empty too.
    EXPECT_FALSE(mondo.impostazioni().valore(chiave));

    mondo.computer->terminaApp(calibratore);
    Disposizione::adatta("pc");
    EXPECT_TRUE(duplicato());
}

// The switching worker, on a thread of its own, finds the arrangement done when the call
// returns.
class DisposizioneFiliTest : public DisposizioneTest {
  protected:
    // Real threads replace the hand-driven queues, so that adatta can run on a worker.
    DisposizioneFiliTest() : DisposizioneTest(MondoSimulato::TipoCode::reali) {}
};

TEST_F(DisposizioneFiliTest, AWorkerFindsTheArrangementDoneOnReturn) {
    std::promise<bool> duplicatoAlRitorno;
    // The state is read on the worker right after adatta returns and handed over through the
    // promise. Read later from the test's thread, it could not show that the work was complete at
    // the return.
    mondo.mondo().code().seriale("collegamenti.cambi").esegui([&] {
        Disposizione::adatta("pc");
        duplicatoAlRitorno.set_value(
            Mondo::corrente().piattaforma().display->info(asus)->duplica.has_value());
    });
    EXPECT_TRUE(duplicatoAlRitorno.get_future().get());
}

// --- What is stored ------------------------------------------------------------------------

TEST(DisposizioneCodifica, AnArrangementComesBackAsStored) {
    // Values at the edges must survive the round trip: the largest 32-bit display id, a negative
    // pid, fractions, a double as large as 1e300 and a title beyond ASCII.
    const Salvata salvata{
        .origini = {{"1", {0, 0}}, {"4294967295", {-2560.5, 1e300}}},
        .finestre = {{.pid = -7, .indice = 3, .titolo = "Résumé «2»", .x = 1, .y = -2, .w = 3.25, .h = 4}}};
    const std::optional<std::string> testo = Disposizione::codifica(salvata);
    ASSERT_TRUE(testo);
    EXPECT_EQ(Disposizione::decodifica(*testo), salvata);
}

TEST(DisposizioneCodifica, NumbersJsonCannotHoldFailTheEncodingAndBadTitlesAreReplaced) {
    Salvata salvata{.origini = {{"1", {0, std::numeric_limits<double>::quiet_NaN()}}}};
    // JSON has no notation for NaN or infinity, so the encoding gives nullopt instead of text that
    // would not read back.
    EXPECT_FALSE(Disposizione::codifica(salvata));
    salvata = {.finestre = {{.w = std::numeric_limits<double>::infinity()}}};
    EXPECT_FALSE(Disposizione::codifica(salvata));

    // The literal is split because a hexadecimal escape takes every hex digit that follows, and
    // "b" is one. The lone byte 0xFF is not valid UTF-8 and comes back as U+FFFD, the three bytes
    // EF BF BD.
    salvata = {.finestre = {{.titolo = "a\xff" "b"}}};
    const std::optional<std::string> testo = Disposizione::codifica(salvata);
    ASSERT_TRUE(testo);
    EXPECT_EQ(Disposizione::decodifica(*testo)->finestre.at(0).titolo, "a\xEF\xBF\xBD" "b");
}

TEST(DisposizioneCodifica, WhatDoesNotDecode) {
    // A window that decodes, as the check after the loop confirms. The broken windows differ from
    // it in one field, so a failure points at that field.
    const std::string finestra = R"({"pid":1,"indice":0,"titolo":"","x":0,"y":0,"w":1,"h":1})";
    const auto con = [&](const std::string& f) {
        return R"({"origini":{},"finestre":[)" + f + "]}";
    };
    // The numbers sit just outside their types: 2147483648 is one more than a 32-bit pid holds,
    // 9223372036854775808 one more than a 64-bit place, and 1e400 overflows a double. The 100000
    // open brackets check that deep nesting is refused without exhausting the stack.
    const std::string casi[] = {
        "",
        "null",
        "[]",
        "\"testo\"",
        "{",
        R"({"origini":{}})",
        R"({"finestre":[]})",
        R"({"origini":[],"finestre":[]})",
        R"({"origini":{"1":[0,"0"]},"finestre":[]})",
        R"({"origini":{"1":0},"finestre":[]})",
        R"({"origini":{"1":[1e400,0]},"finestre":[]})",
        R"({"origini":{},"finestre":{}})",
        con("1"),
        con(R"({"indice":0,"titolo":"","x":0,"y":0,"w":1,"h":1})"),
        con(R"({"pid":1,"indice":0,"x":0,"y":0,"w":1,"h":1})"),
        con(R"({"pid":1,"indice":0,"titolo":null,"x":0,"y":0,"w":1,"h":1})"),
        con(R"({"pid":2147483648,"indice":0,"titolo":"","x":0,"y":0,"w":1,"h":1})"),
        con(R"({"pid":1.5,"indice":0,"titolo":"","x":0,"y":0,"w":1,"h":1})"),
        con(R"({"pid":true,"indice":0,"titolo":"","x":0,"y":0,"w":1,"h":1})"),
        con(R"({"pid":1,"indice":9223372036854775808,"titolo":"","x":0,"y":0,"w":1,"h":1})"),
        con(R"({"pid":1,"indice":9.3e18,"titolo":"","x":0,"y":0,"w":1,"h":1})"),
        con(R"({"pid":1,"indice":0,"titolo":"","x":0,"y":0,"w":1e400,"h":1})"),
        con(R"({"pid":1,"indice":0,"titolo":"","x":0,"y":0,"w":1,"h":"1"})"),
        con(finestra) + "x",
        "{\"origini\":{},\"finestre\":[{\"titolo\":\"\xff\"}]}",
        std::string(100000, '['),
        R"({"origini":{"1":[[[[[[[[[[0]]]]]]]]]]},"finestre":[]})",
    };
    for (const std::string& caso : casi) {
        // The message is cut to 80 characters because of the case made of 100000 brackets.
        EXPECT_FALSE(Disposizione::decodifica(caso)) << caso.substr(0, 80);
    }
    // What Swift-like decoding accepts: whole floats for integers, keys it does not know,
    // origins of any length (skipped when restoring).
    EXPECT_TRUE(Disposizione::decodifica(con(finestra)));
    // -2147483648 is the lowest pid that fits, and 2.0 is read as the integer 2.
    EXPECT_TRUE(Disposizione::decodifica(
        R"({"origini":{"x":[1,2,3]},"finestre":[{"pid":-2147483648,"indice":2.0,"titolo":"",)"
        R"("x":0,"y":0,"w":1,"h":1,"altro":[]}],"versione":2})"));
}

// Whatever is stored under the key: no arrangement, and giving the monitor back still ends the
// mirroring. The first save keeps the unreadable value aside.
TEST_F(DisposizioneTest, AStoredValueThatDoesNotDecodeIsIgnoredThenKeptAside) {
    // Values of several kinds, not just text. The last one is well formed as JSON but holds a
    // number no double can, so it fails only when its origins are read.
    const Valore casi[] = {
        Valore{std::string("non è JSON")},
        Valore{true},
        Valore{std::int64_t{42}},
        Valore{1e300},
        Valore{Bytes{0x00, 0xFF, 0x7B, 0x22}},
        Valore{std::vector<std::int64_t>{1, 2}},
        Valore{std::string(R"({"origini":{"2":[1e400,0]},"finestre":[]})")},
    };
    for (const Valore& valore : casi) {
        SCOPED_TRACE(valore.index());
        Disposizione::adatta("pc");
        ASSERT_TRUE(duplicato());
        // Written after "pc", because that switch stores a good arrangement under the same key and
        // would replace it.
        mondo.impostazioni().imposta(chiave, valore);
        EXPECT_FALSE(Disposizione::salvata());
        EXPECT_EQ(Disposizione::descrivi()["salvata"], "illeggibile");

        Disposizione::adatta("mac");
        EXPECT_FALSE(info(asus).duplica);
        trascorri(3s);
        EXPECT_EQ(mondo.impostazioni().valore(chiave), valore) << "kept until the next save";

        Disposizione::adatta("pc");
        // Saving moves the unreadable value to the second key before the new arrangement takes its
        // place, so nothing is lost.
        EXPECT_EQ(mondo.impostazioni().valore(chiaveIlleggibile), valore);
        EXPECT_TRUE(Disposizione::salvata());
        Disposizione::adatta("mac");
        // Each round mirrors twice, 3 s apart. Without the wait the second "pc" of the next round
        // would be the fourth within 20 seconds and would be refused.
        trascorri(21s);  // past the mirroring guard's window
    }
}

TEST_F(DisposizioneTest, TheArrangementAlsoReadsFromBytes) {
    // These positions differ from the ones "pc" has just saved, 1512 for the monitor and (2000,
    // 200) for the window, so finding them afterwards proves that the bytes were read. The pid is
    // known only at run time and is spliced in.
    const std::string testo =
        R"({"origini":{"2":[-2560,0],"1":[0,0]},"finestre":[{"pid":)" + std::to_string(browser) +
        R"(,"indice":0,"titolo":"Notizie","x":-2000,"y":10,"w":900,"h":700}]})";
    Disposizione::adatta("pc");
    mondo.impostazioni().imposta(chiave, Bytes(testo.begin(), testo.end()));
    Disposizione::adatta("mac");
    trascorri(2s);
    EXPECT_EQ(origine(asus), (Punto{-2560, 0}));
    EXPECT_EQ(finestra(browser, sulMonitor).posizione, (Punto{-2000, 10}));
}

// Origins that are not a display identifier with two numbers are skipped; numbers no display
// space holds are kept in bounds.
TEST_F(DisposizioneTest, OddOriginsAreSkippedOrKeptInBounds) {
    Disposizione::adatta("pc");
    // Only the last origin is usable. 4294967296 is one more than a 32-bit id holds, and the entry
    // for "1" has three numbers instead of two. For "2", -1e300 is held at -(1 << 30) and 0.9
    // loses its fraction, giving 0.
    mondo.impostazioni().imposta(
        chiave,
        std::string(R"({"origini":{"+2":[5,5],"2 ":[5,5],"02x":[5,5],"4294967296":[5,5],)"
                    R"("-1":[5,5],"":[5,5],"1":[0,0,0],"2":[-1e300,0.9]},"finestre":[]})"));
    Disposizione::adatta("mac");
    EXPECT_EQ(origine(asus), (Punto{-(1 << 30), 0}));
    EXPECT_FALSE(info(asus).duplica);
}

TEST_F(DisposizioneTest, TheReportShowsTheArrangementAndTheGuard) {
    EXPECT_EQ(Disposizione::descrivi(),
              (nlohmann::ordered_json{
                  {"salvata", nullptr}, {"duplicazioniRecenti", 0}, {"sospesaFino", nullptr}}));
    Disposizione::adatta("pc");
    const nlohmann::ordered_json report = Disposizione::descrivi();
    EXPECT_EQ(report["salvata"]["origini"], (nlohmann::ordered_json{{"1", {0, 0}}, {"2", {1512, 0}}}));
    EXPECT_EQ(report["salvata"]["finestre"][0]["titolo"], "Notizie");
    EXPECT_EQ(report["duplicazioniRecenti"], 1);
    // At exactly 20 s the mirroring leaves the count, though the monitor is still mirroring: the
    // figure counts recent switches, not the present state.
    trascorri(20s);
    EXPECT_EQ(Disposizione::descrivi()["duplicazioniRecenti"], 0);
}

// Any bytes at all, and near misses of a real arrangement: decoding never fails badly, and
// what it accepts encodes and decodes to the same arrangement.
TEST(DisposizioneCodifica, RandomInputNeverBreaksTheDecoder) {
    const std::string valido =
        R"({"origini":{"1":[0,0],"2":[1512,-300.5]},"finestre":[{"pid":501,"indice":0,)"
        R"("titolo":"Notizie","x":2000,"y":200,"w":1200,"h":800},{"pid":7,"indice":1,)"
        R"("titolo":"","x":-1e3,"y":0,"w":51,"h":2}]})";
    // Fragments that unsettle the structure or the numbers when inserted at a random point:
    // brackets, quotes, values of the wrong type, numbers out of range and a byte that is not
    // UTF-8.
    const std::string pezzi[] = {"{", "}", "[", "]", ",", ":", "\"", "1e400", "-0", "null",
                                 "true", "1.5", "9223372036854775808", "\\u0000", "\xff", " "};
    // The fixed seed makes every run try the same inputs, so a failure can be repeated.
    std::mt19937_64 caso(20261231);
    std::size_t accettati = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string testo;
        // One input in four is up to 200 random bytes; the others are the valid text with one to
        // four changes.
        if (i % 4 == 0) {
            std::uniform_int_distribution<int> lunghezza(0, 200), byte(0, 255);
            for (int n = lunghezza(caso); n > 0; --n) testo.push_back(static_cast<char>(byte(caso)));
        } else {
            testo = valido;
            std::uniform_int_distribution<int> modifiche(1, 4);
            for (int m = modifiche(caso); m > 0; --m) {
                // Built again for each change, because the previous one may have altered the
                // length. The position may equal the size, which erase, insert and resize accept;
                // only the overwrite has to check for it.
                std::uniform_int_distribution<std::size_t> dove(0, testo.size());
                const std::size_t p = dove(caso);
                switch (caso() % 4) {
                    case 0: testo.erase(p, caso() % 8); break;
                    case 1: testo.insert(p, pezzi[caso() % std::size(pezzi)]); break;
                    case 2: if (p < testo.size()) testo[p] = static_cast<char>(caso()); break;
                    default: testo.resize(p); break;
                }
            }
        }
        const std::optional<Salvata> letta = Disposizione::decodifica(testo);
        if (!letta) continue;
        ++accettati;
        const std::optional<std::string> diNuovo = Disposizione::codifica(*letta);
        // What was accepted must also encode, so the decoder may not let through a number that
        // JSON cannot hold.
        ASSERT_TRUE(diNuovo) << testo;
        ASSERT_EQ(Disposizione::decodifica(*diNuovo), letta) << testo;
    }
    // Without this check the test would also pass if the decoder refused everything.
    EXPECT_GT(accettati, 0u) << "the near misses include some that still decode";
}

}  // namespace
}  // namespace velarco
