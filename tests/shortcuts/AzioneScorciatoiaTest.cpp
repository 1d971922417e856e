/*
 * Drives the shortcut actions from end to end against a simulated computer and monitor. Most tests
 * connect a monitor, press an action's hot key through premi(), let the queues or time advance,
 * and then read what reached the monitor, the displays, the windows or the preferences. The others
 * question the actions directly about identifiers, titles and availability, which are worked out
 * from the language, the layout and the connected hardware at the moment of the call. The world
 * belongs to the fixture, so what a test does in one step is still there in the next, and recorded
 * writes pile up within a test.
 */
#include "shortcuts/AzioneScorciatoia.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../Stampe.h"
#include "../panel/MondoPannello.h"
#include "app/Prefs.h"
#include "base/File.h"
#include "base/Lingua.h"
#include "colour/ProfiliColore.h"
#include "finestre/Finestre.h"
#include "finestre/Schermi.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "monitor/Immagine.h"

namespace velarco {
namespace {

using A = AzioneScorciatoia;

// Presses the action's hot key as the system delivers it: the registry hands the action to what
// the application started it with, on the main queue.
void premi(MondoPannello& w, A azione) {
    w.mondo.computer->notifiche().tastoRapido.notifica(azione.indice());
    // The notification by itself leaves work on the main queue. Without this turn of the queue the
    // checks after a press would look too early.
    w.mondo.code().principale().pompa();
}

// Each test gets a fresh world with no external monitor connected; those that need one call
// collega() first.
class AzioneScorciatoiaTest : public ::testing::Test {
  protected:
    // Walks the actions in their declared order, so the expected lists below must follow that
    // order too.
    std::vector<std::string> disponibili() const {
        std::vector<std::string> ids;
        for (const A a : A::allCases) {
            if (a.disponibile()) ids.emplace_back(a.id());
        }
        return ids;
    }
    // Puts a script in the simulated home and makes it executable. The contents are a bare shebang
    // line, as the tests need its presence and not its work.
    void installaScript() {
        const std::filesystem::path relativo = "bin/monitor-set-mode.sh";
        w.mondo.scriviInHome(relativo, "#!/bin/sh\n");
        // The permissions come after the write because the file has to exist before they can be
        // set.
        std::filesystem::permissions(w.mondo.home() / relativo, std::filesystem::perms::owner_all);
    }

    MondoPannello w;
};

TEST_F(AzioneScorciatoiaTest, NineteenActionsInTheFixedOrderTheirIndexIsTheHotKeyIdentifier) {
    const std::vector<std::string> attesi = {"pannello",
                                             "tuttoMac",
                                             "tuttoPC",
                                             "diviso",
                                             "luminositaSu",
                                             "luminositaGiu",
                                             "modoNative",
                                             "modoSRGB",
                                             "modoAdobe",
                                             "modoP3",
                                             "copiaStudio",
                                             "ruota0",
                                             "ruota90",
                                             "ruota270",
                                             "zona1",
                                             "zona2",
                                             "zona3",
                                             "zona4",
                                             "principaleSuccessivo"};
    // A fatal check, because the loop indexes both lists with the same number and would run past
    // the shorter one.
    ASSERT_EQ(A::allCases.size(), attesi.size());
    // Goes both ways for every action: from position to identifier and index, and from each of
    // these back to the same action.
    for (std::uint32_t i = 0; i < A::allCases.size(); ++i) {
        const A a = A::allCases[i];
        EXPECT_EQ(a.id(), attesi[i]);
        EXPECT_EQ(a.indice(), i);
        EXPECT_EQ(A::daIndice(i), a);
        EXPECT_EQ(A::daId(attesi[i]), a);
    }
    // With nineteen actions the last index is 18, so 19 is the first one refused.
    EXPECT_EQ(A::daIndice(19), std::nullopt);
    EXPECT_EQ(A::daIndice(999), std::nullopt);
    // Identifiers are matched with their case: "pannello" exists, "Pannello" does not.
    EXPECT_EQ(A::daId("Pannello"), std::nullopt);
    EXPECT_EQ(A::daId(""), std::nullopt);
}

TEST_F(AzioneScorciatoiaTest, TitlesAndGroupsInBothLanguages) {
    // The zone titles here are those of the default layout, which has two zones, so the third
    // reads as not used. The fourth is left to the test on layouts.
    const struct {
        A azione;
        std::string titolo, gruppo, title, group;
    } casi[] = {
        {A::pannello, "Apri pannello di controllo", "Generale", "Open control panel", "General"},
        {A::tuttoMac, "Tutto Mac", "Mac e PC", "Mac full screen", "Mac and PC"},
        {A::tuttoPC, "Tutto PC", "Mac e PC", "PC full screen", "Mac and PC"},
        {A::diviso, "Schermo diviso (PC | Mac)", "Mac e PC", "Split screen (PC | Mac)",
         "Mac and PC"},
        {A::luminositaSu, "Luminosità +10", "Immagine", "Brightness +10", "Picture"},
        {A::luminositaGiu, "Luminosità −10", "Immagine", "Brightness −10", "Picture"},
        {A::modoNative, "Modalità Native", "Immagine", "Native mode", "Picture"},
        {A::modoSRGB, "Modalità sRGB", "Immagine", "sRGB mode", "Picture"},
        {A::modoAdobe, "Modalità Adobe RGB", "Immagine", "Adobe RGB mode", "Picture"},
        {A::modoP3, "Modalità DCI-P3", "Immagine", "DCI-P3 mode", "Picture"},
        {A::copiaStudio, "Copia impostazioni Display Studio", "Immagine",
         "Copy Studio Display settings", "Picture"},
        {A::ruota0, "Orizzontale (0°)", "Rotazione", "Landscape (0°)", "Rotation"},
        {A::ruota90, "Verticale (90°)", "Rotazione", "Portrait (90°)", "Rotation"},
        {A::ruota270, "Verticale (270°)", "Rotazione", "Portrait (270°)", "Rotation"},
        {A::zona1, "Zona 1 · Sinistra", "MultiFrame", "Zone 1 · Left", "MultiFrame"},
        {A::zona2, "Zona 2 · Destra", "MultiFrame", "Zone 2 · Right", "MultiFrame"},
        {A::zona3, "non usata nella disposizione attuale", "MultiFrame",
         "not used in the current layout", "MultiFrame"},
        {A::principaleSuccessivo, "Monitor principale successivo", "Generale", "Next main display",
         "General"},
    };
    // The same action value is asked in both languages, so its texts have to be looked up at each
    // call and not kept from the first.
    for (const auto& caso : casi) {
        Lingua::impostaScelta(Lingua::italiano);
        EXPECT_EQ(caso.azione.titolo(), caso.titolo);
        EXPECT_EQ(caso.azione.gruppo(), caso.gruppo);
        Lingua::impostaScelta(Lingua::english);
        EXPECT_EQ(caso.azione.titolo(), caso.title);
        EXPECT_EQ(caso.azione.gruppo(), caso.group);
    }
}

// The layout is read from the settings whenever a title is asked for, so the same zone changes its
// name without any notice being sent. Zone 3 is bottom left among four zones, right among three,
// and unused where the layout stops before it.
TEST_F(AzioneScorciatoiaTest, ZoneTitlesFollowTheChosenLayout) {
    Impostazioni& impostazioni = w.mondo.impostazioni();
    impostazioni.imposta(std::string(Finestre::chiaveLayout), std::string("4q"));
    EXPECT_EQ(A(A::zona3).titolo(), "Zona 3 · Basso sinistra");
    EXPECT_EQ(A(A::zona4).titolo(), "Zona 4 · Basso destra");
    impostazioni.imposta(std::string(Finestre::chiaveLayout), std::string("3c"));
    EXPECT_EQ(A(A::zona3).titolo(), "Zona 3 · Destra");
    EXPECT_EQ(A(A::zona4).titolo(), "non usata nella disposizione attuale");
    // With no layout chosen even the first zone has no place.
    impostazioni.imposta(std::string(Finestre::chiaveLayout), std::string("nessuna"));
    EXPECT_EQ(A(A::zona1).titolo(), "non usata nella disposizione attuale");
}

TEST_F(AzioneScorciatoiaTest, AvailabilityFollowsTheMonitorAndTheScripts) {
    w.collega();
    // Two of the nineteen actions are absent: split screen, until the script is installed, and the
    // Studio Display copy, as no such display is connected.
    std::vector<std::string> attesi = {"pannello",
                                       "tuttoMac",
                                       "tuttoPC",
                                       "luminositaSu",
                                       "luminositaGiu",
                                       "modoNative",
                                       "modoSRGB",
                                       "modoAdobe",
                                       "modoP3",
                                       "ruota0",
                                       "ruota90",
                                       "ruota270",
                                       "zona1",
                                       "zona2",
                                       "zona3",
                                       "zona4",
                                       "principaleSuccessivo"};
    EXPECT_EQ(disponibili(), attesi);

    // Split screen takes the user's scripts as well as picture-by-picture.
    installaScript();
    // Position 3 puts it after "tuttoPC" and before "luminositaSu", its place in the declared
    // order.
    attesi.insert(attesi.begin() + 3, "diviso");
    EXPECT_EQ(disponibili(), attesi);
}

TEST_F(AzioneScorciatoiaTest, AMonitorWithoutProArtModesOrSplitScreenOffersNeither) {
    w.collega(ModelloMonitor::vg27aq());
    // The script is installed here so that its absence cannot be the reason split screen is not
    // offered: what remains is the monitor itself.
    installaScript();
    EXPECT_EQ(disponibili(),
              (std::vector<std::string>{"pannello", "tuttoMac", "tuttoPC", "luminositaSu",
                                        "luminositaGiu", "ruota0", "ruota90", "ruota270", "zona1",
                                        "zona2", "zona3", "zona4", "principaleSuccessivo"}));
}

// The brightness steps read the cache and write through it: ±10, within 0 and the maximum.
TEST_F(AzioneScorciatoiaTest, BrightnessStepsFromTheCachedValue) {
    // 95 + 10 gives 105 and is cut to 100; 4 - 10 gives -6 and is raised to 0. At 100 the step up
    // changes nothing, yet one write of 100 is still expected.
    const struct {
        int corrente;
        A azione;
        int scritto;
    } casi[] = {
        {95, A::luminositaSu, 100}, {50, A::luminositaSu, 60},  {100, A::luminositaSu, 100},
        {4, A::luminositaGiu, 0},   {50, A::luminositaGiu, 40},
    };
    for (const auto& caso : casi) {
        // A world for each row, so the list of writes starts empty and must hold exactly one after
        // the press.
        MondoPannello mondo;
        ModelloMonitor modello = ModelloMonitor::pa27jcv();
        // The model is changed before it is connected, so that the brightness read on connection
        // is already the row's value.
        modello.vcp[0x10].corrente = static_cast<std::uint16_t>(caso.corrente);
        mondo.collega(std::move(modello));
        premi(mondo, caso.azione);
        mondo.attendi(5s);
        const auto scritture = mondo.mondo.scrittureDi(0x10);
        // Fatal, because front() on an empty list would be undefined.
        ASSERT_EQ(scritture.size(), 1u) << caso.corrente;
        EXPECT_EQ(scritture.front().valore, caso.scritto) << caso.corrente;
    }
}

TEST_F(AzioneScorciatoiaTest, WithNoCachedBrightnessNothingIsWritten) {
    // Connects the monitor but leaves the brightness cache empty. A step is relative, so without a
    // starting value there is nothing to add to, and both directions must leave the monitor alone.
    w.collega(false);
    premi(w, A::luminositaSu);
    premi(w, A::luminositaGiu);
    w.attendi(5s);
    EXPECT_TRUE(w.mondo.scrittureDi(0x10).empty());
    // The press must not fill the cache with an invented value either.
    EXPECT_EQ(Immagine::shared().valore(Ctrl::luminosita), std::nullopt);
}

TEST_F(AzioneScorciatoiaTest, ModeActionsWriteTheModeValue) {
    w.collega();
    const std::pair<A, int> casi[] = {{A::modoAdobe, 0x08FF},
                                      {A::modoSRGB, 0x05FF},
                                      {A::modoP3, 0x0AFF},
                                      {A::modoNative, 0x01FF}};
    // The writes accumulate over the loop, so each turn looks at the last one. The total of four
    // checked afterwards shows that no press wrote the mode twice.
    for (const auto& [azione, valore] : casi) {
        premi(w, azione);
        w.attendi(5s);
        EXPECT_EQ(w.mondo.scrittureDi(0xE3).back().valore, valore) << azione.id();
    }
    EXPECT_EQ(w.mondo.scrittureDi(0xE3).size(), 4u);
}

TEST_F(AzioneScorciatoiaTest, AModeActionAssignsTheModesColourProfile) {
    w.collega();
    const std::filesystem::path risorse = ProfiliColore::sorgentiASUS();
    for (const char* file : {"ASUS_Display_sRGB.icm", "ASUS_Display_DCIP3.icm"}) {
        // The files must be in place before the mode is chosen, as the profile is looked up by
        // file name. Their contents are just their own names.
        ASSERT_TRUE(scriviAtomico(risorse / file, file));
    }
    // The simulated computer keeps profiles by the display's UUID, which can be read only once the
    // monitor is connected.
    const std::string uuid = *w.mondo.mondo().piattaforma().display->info(w.mondo.display)->uuid;
    // Reads the assignment afresh at each call. A display with no entry and one whose entry is
    // empty both come back as nullopt, and neither equals an expected path.
    const auto assegnato = [&] {
        return w.mondo.computer->leggi([&](const ComputerSimulato::Stato& s) {
            const auto trovato = s.profili.find(uuid);
            return trovato == s.profili.end() ? std::nullopt : trovato->second;
        });
    };
    premi(w, A::modoP3);
    w.attendi(5s);
    EXPECT_EQ(assegnato(), ProfiliColore::cartella() / "ASUS_Display_DCIP3.icm");
    // The second mode follows in the same world, so the check shows that one profile takes the
    // other's place.
    premi(w, A::modoSRGB);
    w.attendi(5s);
    EXPECT_EQ(assegnato(), ProfiliColore::cartella() / "ASUS_Display_sRGB.icm");
}

// The Studio Display copy is offered with a Studio Display beside a monitor that lists DCI-P3,
// and runs the copy: DCI-P3 first.
TEST_F(AzioneScorciatoiaTest, TheStudioDisplayCopyNeedsAStudioDisplayAndRunsTheCopy) {
    w.collega();
    // One action value is asked before and after the Studio Display arrives: availability is
    // computed at each call.
    const A copia(A::copiaStudio);
    EXPECT_FALSE(copia.disponibile());
    w.mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    EXPECT_TRUE(copia.disponibile());
    premi(w, copia);
    w.attendi(1s);
    ASSERT_FALSE(w.mondo.scrittureDi(0xE3).empty());
    // The copy may go on to write more, so this looks at the first mode write and not at the last.
    EXPECT_EQ(w.mondo.scrittureDi(0xE3).front().valore, 0x0AFF);
}

// Split screen and all-Mac take turns, by the screen mode the switching recorded.
TEST_F(AzioneScorciatoiaTest, SplitScreenAlternatesWithAllMac) {
    constexpr int dp = 0x0F;
    w.collega();
    installaScript();
    // Both sides have to be known before the first press: the monitor sees a computer on this
    // input, and the stored links name the Mac's input and mark the other as present.
    w.mondo.monitor->impostaComputer(dp, true);
    Collegamenti::modifica([](Collegamenti::Stato& s) {
        s.mac = MondoSimulato::usbC;
        s.segnaPresente(dp);
    });
    // One action does both jobs. The third turn shows that leaving split screen puts things back
    // so that it can be entered again.
    for (const bool diviso : {true, false, true}) {
        premi(w, A::diviso);
        w.attendi(30s);
        // The monitor's real state and the recorded mode are checked together, since the next
        // press chooses its direction by the record.
        EXPECT_EQ(w.mondo.monitor->divisoAcceso(), diviso);
        EXPECT_EQ(Schermo::mode(), diviso ? "pbp" : "mac");
    }
}

TEST_F(AzioneScorciatoiaTest, ARotationTurnsAutomaticRotationOffAndRotatesInTheBackground) {
    w.collega();
    // Automatic rotation has to be on at the start, or finding it off after the press would prove
    // nothing.
    ASSERT_TRUE(Prefs::shared().enabled());
    premi(w, A::ruota90);
    // The preference and the icon change at once, while the rotation is still waiting: no command
    // has been recorded until the queues are run below.
    EXPECT_FALSE(Prefs::shared().enabled());
    EXPECT_EQ(w.finestre.chiamate, std::vector<std::string>{"updateIcon"});
    EXPECT_TRUE(w.mondo.rotazioni().empty());
    // premi() runs the main queue alone; this wider pump lets the background work go through.
    w.mondo.pompa();
    ASSERT_EQ(w.mondo.rotazioni().size(), 1u);
    // The last argument of the first recorded command carries the angle.
    EXPECT_NE(w.mondo.rotazioni().front().back().find("degree:90"), std::string::npos);
}

TEST_F(AzioneScorciatoiaTest, TheControlPanelAction) {
    // No monitor has been connected here, so opening the panel does not depend on one.
    premi(w, A::pannello);
    EXPECT_EQ(w.finestre.chiamate, std::vector<std::string>{"showPannello"});
}

TEST_F(AzioneScorciatoiaTest, ZoneActionsMoveTheFrontWindowIntoTheCurrentLayoutsZone) {
    using Stato = ComputerSimulato::Stato;
    // Round figures for the zones: with a menu bar of 25 on a height of 1080, the usable area
    // starts at 25 and is 1055 high.
    w.mondo.computer->modifica([](Stato& s) {
        s.display.front().info.limiti = {0, 0, 1920, 1080};
        s.display.front().barraMenu = 25;
    });
    const Pid editor = w.mondo.computer->avviaApp(
        {{0, "TextEdit", "com.apple.TextEdit", "/Applications/TextEdit.app"}, {}, true});
    w.mondo.computer->aggiungiFinestra(editor, {0, "Nota", {100, 200}, {800, 600}});
    // The action moves the front application's window, so the editor is brought forward before the
    // key is pressed.
    w.mondo.computer->attivaApp(editor);
    w.mondo.pompa();
    // Returns a copy of the editor's first window as it is now. If the application were gone, a
    // default window would come back and the comparisons would fail instead of reading a missing
    // entry.
    const auto finestra = [&] {
        return w.mondo.computer->leggi([editor](const Stato& s) {
            for (const auto& app : s.app) {
                if (app.info.pid == editor) return app.finestre.front();
            }
            return ComputerSimulato::FinestraSimulata{};
        });
    };

    premi(w, A::zona2);  // the default layout's right column
    // Half of 1920 is 960, both the left edge and the width; the column takes the full usable
    // height of 1055.
    EXPECT_EQ(finestra().posizione, (Punto{960, 25}));
    EXPECT_EQ(finestra().dimensione, (Dimensione{960, 1055}));

    w.mondo.impostazioni().imposta(std::string(Finestre::chiaveLayout), std::string("4q"));
    premi(w, A::zona4);
    // The lower row starts halfway down the usable area: 25 + 1055 / 2 = 552.5. The half point is
    // kept, not rounded.
    EXPECT_EQ(finestra().posizione, (Punto{960, 552.5}));

    // A zone the layout does not have, or an unknown layout: the window stays.
    premi(w, A::zona1);
    const Punto dove = finestra().posizione;
    w.mondo.impostazioni().imposta(std::string(Finestre::chiaveLayout), std::string("2c"));
    premi(w, A::zona3);
    w.mondo.impostazioni().imposta(std::string(Finestre::chiaveLayout), std::string("9z"));
    premi(w, A::zona1);
    EXPECT_EQ(finestra().posizione, dove);
}

// The desktop lists the main display first: the turn goes by display identifier instead, so that
// every display comes round.
TEST_F(AzioneScorciatoiaTest, NextMainDisplayTakesEveryDisplayInTurnAndWrapsAround) {
    // The built-in display is taken while it is alone in the list, so front() is certain to be it.
    const IdDisplay laptop = Schermi::elenco().front().id;
    const IdDisplay asus = w.mondo.collegaMonitor();
    w.mondo.computer->collegaDisplay(ComputerSimulato::studioDisplay());
    const IdDisplay studio = ComputerSimulato::studioDisplay().info.id;
    // The turn goes by ascending identifier, so the expected sequence below holds only if the
    // three are in this order.
    ASSERT_LT(laptop, asus);
    ASSERT_LT(asus, studio);
    // Starting from the laptop, the turn goes up twice, wraps to the lowest identifier and sets
    // off again.
    for (const IdDisplay atteso : {asus, studio, laptop, asus}) {
        premi(w, A::principaleSuccessivo);
        const std::vector<SchermoCollegato> elenco = Schermi::elenco();
        ASSERT_EQ(elenco.size(), 3u);
        // Checks the others as well: the new main display must be the only one.
        for (const SchermoCollegato& s : elenco) EXPECT_EQ(s.principale, s.id == atteso) << s.nome;
    }
}

TEST_F(AzioneScorciatoiaTest, NextMainDisplayWithOneDisplayDoesNothing) {
    premi(w, A::principaleSuccessivo);
    // Nothing is even reconfigured: a change that set the same display as main again would leave
    // an entry here.
    EXPECT_TRUE(w.mondo.computer->leggi(
        [](const ComputerSimulato::Stato& s) { return s.configurazioniCompletate.empty(); }));
}

}  // namespace
}  // namespace velarco
