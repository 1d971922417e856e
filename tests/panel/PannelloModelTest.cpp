/*
 * Drives the shared panel model against a simulated computer and monitor in virtual time, and
 * checks what it copies from the owners of the state, what it shows at once after an action and
 * what it picks up later. A typical test plugs the monitor with `collega`, takes a snapshot with
 * `aggiorna`, starts recording notifications, acts, then moves the clock with `attendi` and looks
 * again. Recording starts after the setup so that the setup's own notifications are not counted.
 * The model is reached through `shared()`, so the two table-driven tests that need a clean start
 * build a world for each case.
 */
#include "panel/PannelloModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "../Stampe.h"
#include "MondoPannello.h"
#include "app/Prefs.h"
#include "colour/ProfiliColore.h"
#include "finestre/Schermi.h"
#include "macpc/Collegamenti.h"
#include "monitor/Monitor.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

using P = PannelloModel::Proprieta;

// The world is a base class, so the application is already started, in Italian, when a test body
// begins.
class PannelloModelTest : public ::testing::Test, public MondoPannello {
  protected:
    // Every notification, in order, from now on.
    void registra() {
        // An observer is told which property was assigned, not its value, so the tests read values
        // from the model.
        m().osserva([this](P p) { notifiche.push_back(p); });
    }
    // Refresh cycles seen: `collegato` is assigned once in every cycle and by nothing else.
    int cicli() const { return static_cast<int>(std::ranges::count(notifiche, P::collegato)); }

    // Empty until `registra` is called and cumulative after it: a figure for a span of time is the
    // difference between two `cicli` counts.
    std::vector<P> notifiche;
};

// The literals are the simulated monitor's starting state: brightness 50 of 100, 1234 hours, mode
// Native, no rotation. The other fields are compared with the owners themselves, so the test holds
// whatever those owners say.
TEST_F(PannelloModelTest, ARefreshCopiesWhatTheOwnersKnow) {
    collega();
    m().aggiorna();
    ASSERT_TRUE(m().valori().contains(Ctrl::luminosita));
    EXPECT_EQ(m().valori().at(Ctrl::luminosita), (PannelloModel::Val{50, 100}));
    EXPECT_EQ(m().valori().at(Ctrl::ore).cur, 1234);
    EXPECT_EQ(m().modo()->nome, "Native");
    EXPECT_TRUE(m().collegato());
    EXPECT_EQ(m().rotazione(), 0);
    EXPECT_EQ(m().schermi(), Schermi::elenco());
    EXPECT_EQ(m().collegamenti(), Collegamenti::stato());
    EXPECT_EQ(m().rotazioneAuto(), Prefs::shared().enabled());
    EXPECT_EQ(m().profiloColore(), ProfiliColore::nomeAssegnato());
    EXPECT_EQ(m().profiloAutomatico(), ProfiliColore::automatico());
    EXPECT_FALSE(m().cambioInCorso());
    EXPECT_FALSE(m().acquisizione());
    // Checks both directions: a control the cache holds must be in the snapshot, and one the cache
    // lacks must be absent from it.
    for (const Ctrl c : Ctrl::allCases) {
        EXPECT_EQ(m().valori().contains(c), Immagine::shared().valore(c).has_value()) << c.nome();
    }
}

// Being connected is not enough to enable a control: `collega(false)` identifies the monitor but
// reads nothing, and a control without a value stays disabled.
TEST_F(PannelloModelTest, WithNothingCachedEveryControlIsDisabled) {
    collega(false);
    m().aggiorna();
    EXPECT_TRUE(m().collegato());
    EXPECT_TRUE(m().valori().empty());
    EXPECT_FALSE(m().modo());
    for (const Ctrl c : Ctrl::allCases) EXPECT_FALSE(m().abilitato(c)) << c.nome();
}

TEST_F(PannelloModelTest, WithoutTheMonitorEveryControlIsDisabledButTheValuesStay) {
    collega();
    mondo.computer->scollegaDisplay(mondo.display);
    // The loss is seen only once identification runs again: `collegato` follows the identified
    // monitor, not the list of displays.
    MonitorASUS::shared().aggiorna();
    mondo.pompa();
    m().aggiorna();
    EXPECT_FALSE(m().collegato());
    EXPECT_FALSE(m().rotazione());
    // The last values survive the unplugging, so the disabling checked below has to come from the
    // missing connection and not from missing values.
    EXPECT_FALSE(m().valori().empty());
    for (const Ctrl c : Ctrl::allCases) EXPECT_FALSE(m().abilitato(c)) << c.nome();
}

// Each mode the user may choose, the HDR ones and a code no table knows: the five controls no
// mode locks stay enabled, the others follow the mode's list (all of them for the unknown code).
TEST_F(PannelloModelTest, EnablementFollowsTheModeExceptForTheAlwaysControls) {
    collega();
    m().aggiorna();
    std::vector<int> codici;
    for (const ModoProArt& modo : ModoProArt::scelte()) codici.push_back(modo.code);
    for (const auto& [codice, modo] : ModoProArt::hdr()) codici.push_back(codice);
    codici.push_back(0x7F);
    for (const int codice : codici) {
        // The mode code goes in the high byte and 255 in the low one: code 5 gives 5 * 256 + 255 =
        // 0x05FF, the sRGB value used further down.
        m().imposta(Ctrl::modo, codice * 256 + 255);
        const std::optional<ModoProArt> modo = m().modo();
        ASSERT_EQ(modo.has_value(), codice != 0x7F) << codice;
        for (const Ctrl c : Ctrl::allCases) {
            // A control with no value is disabled whatever the mode, so it says nothing about the
            // mode's list.
            if (!m().valori().contains(c)) continue;
            const bool atteso = c.inSempre() || !modo || modo->ctrl.contains(c);
            EXPECT_EQ(m().abilitato(c), atteso) << codice << " " << c.nome();
        }
        // Unlike the loop above, this one does not skip controls missing from the snapshot: these
        // three must have been read as well as stay enabled.
        for (const Ctrl c : Ctrl::sempre) {
            if (c == Ctrl::volume || c == Ctrl::ingresso || c == Ctrl::ore) {
                EXPECT_TRUE(m().abilitato(c)) << codice << " " << c.nome();
            }
        }
    }
    // There is no `aggiorna` between these lines: enablement has to follow from `imposta` alone,
    // both when the mode locks brightness and when the next one frees it.
    m().imposta(Ctrl::modo, 0x05FF);
    EXPECT_FALSE(m().abilitato(Ctrl::luminosita)) << "sRGB fixes brightness";
    m().imposta(Ctrl::modo, 0x01FF);
    EXPECT_TRUE(m().abilitato(Ctrl::luminosita)) << "on the first redraw after Native";
}

// Covers two starting points. With an empty cache the maximum is unknown and shows as 0, giving
// {30, 0}; after a full read only the current value changes, giving {70, 100}.
TEST_F(PannelloModelTest, SettingShowsTheValueAtOnceKeepingTheKnownMaximum) {
    collega(false);
    m().aggiorna();
    registra();
    m().imposta(Ctrl::luminosita, 30);
    EXPECT_EQ(m().valori().at(Ctrl::luminosita), (PannelloModel::Val{30, 0})) << "no entry yet";
    EXPECT_EQ(notifiche, std::vector<P>{P::valori});

    // Connects again, this time with the full read, so that the contrast has a known maximum to
    // keep.
    collega();
    m().aggiorna();
    m().imposta(Ctrl::contrasto, 70);
    EXPECT_EQ(m().valori().at(Ctrl::contrasto), (PannelloModel::Val{70, 100}));
    EXPECT_EQ(Immagine::shared().valore(Ctrl::contrasto)->cur, 70) << "through the cache";
    // Ten seconds of virtual time let the pending write reach the bus. One choice must cost
    // exactly one write, and the monitor must end up holding the same 70 the panel showed at once.
    attendi(10s);
    EXPECT_EQ(mondo.scrittureDi(0x12).size(), 1u);
    EXPECT_EQ(mondo.monitor->valore(0x12), 70);
}

// What follows a change: a full read two seconds later for the mode, the colour-profile
// alignment at once for the mode, the temperature and the gamma.
TEST(PannelloModelCasi, ModeChangesRereadLaterAndColourChangesRealign) {
    struct Caso {
        Ctrl c;
        int valore;
        bool allinea;
        bool rilegge;
    };
    // 0x7800 is 30720, the number carried by the panel's "2.2" choice. Brightness and volume are
    // the counterexamples that must trigger neither effect.
    for (const Caso& caso : std::vector<Caso>{
             {Ctrl::modo, 0x05FF, true, true},
             {Ctrl::temperatura, 0x05, true, false},
             {Ctrl::gamma, 0x7800, true, false},
             {Ctrl::luminosita, 20, false, false},
             {Ctrl::volume, 10, false, false},
         }) {
        // A world for each case, so that the cache, the read counts and the pending work start
        // from the same point and no case sees what another left behind.
        MondoPannello mondoCaso;
        mondoCaso.collega();
        PannelloModel& modello = PannelloModel::shared();
        int allineamenti = 0;
        // The alignment is replaced by a counter: this test checks when it is asked for, not which
        // profile it assigns.
        modello.impostaAllineamentoProfilo([&allineamenti] { ++allineamenti; });
        modello.aggiorna();
        // Sharpness is written by no case: reading it means a full read.
        const int lettureNitidezza = mondoCaso.lettureDi(0x87);

        modello.imposta(caso.c, caso.valore);
        EXPECT_EQ(allineamenti, caso.allinea ? 1 : 0) << caso.c.nome();
        // 1.9 s falls just before the two-second reread and the next 3 s end at 4.9 s, well after
        // it. The alignments are counted again at the end because the reread must not ask for
        // another one.
        mondoCaso.attendi(1900ms);
        EXPECT_EQ(mondoCaso.lettureDi(0x87), lettureNitidezza) << caso.c.nome();
        mondoCaso.attendi(3s);
        EXPECT_EQ(mondoCaso.lettureDi(0x87) > lettureNitidezza, caso.rilegge) << caso.c.nome();
        EXPECT_EQ(allineamenti, caso.allinea ? 1 : 0) << caso.c.nome();
        if (caso.rilegge) {
            // The reread fills the cache, and the model copies it at its next refresh. Brightness
            // was 50 when the monitor was plugged, so 35 can only have come from reading the
            // monitor after the mode change.
            modello.aggiorna();
            EXPECT_EQ(modello.valori().at(Ctrl::luminosita).cur, 35) << "sRGB's own brightness";
        }
    }
}

// The assigned profile's name and the automatic switch are assigned on every cycle, so a
// profile assigned in the background shows at the next one.
TEST_F(PannelloModelTest, TheColourProfileFollowsOnEveryCycle) {
    collega();
    m().aggiorna();
    EXPECT_EQ(m().profiloColore(), "—");
    EXPECT_TRUE(m().profiloAutomatico());
    registra();
    // Both settings change behind the model's back, and no notification is expected from that; the
    // model learns of them by reading them again in `aggiorna`.
    ProfiliColore::impostaAssegnato(std::string("fabbrica"));
    ProfiliColore::impostaAutomatico(false);
    m().aggiorna();
    m().aggiorna();
    EXPECT_EQ(m().profiloColore(), MonitorASUS::shared().modello() + " (predefinito del monitor)");
    EXPECT_FALSE(m().profiloAutomatico());
    // Two cycles give two notifications each, although the second cycle finds nothing new.
    EXPECT_EQ(std::ranges::count(notifiche, P::profiloColore), 2);
    EXPECT_EQ(std::ranges::count(notifiche, P::profiloAutomatico), 2);
}

// A colour choice in the panel assigns its profile 3 s later, even when the stored key already
// names it (the desktop may have been given another meanwhile); so does a mode choice.
TEST_F(PannelloModelTest, ColourChoicesAssignTheirProfileThreeSecondsLater) {
    collega();
    const std::filesystem::path risorse = ProfiliColore::sorgentiASUS();
    std::filesystem::create_directories(risorse);
    // Each file just holds its own name: the test compares the path assigned to the display, not
    // the profile's content.
    for (const char* file : {"ASUS_Display_sRGB.icm", "ASUS_Display_DCIP3.icm"}) {
        std::ofstream(risorse / file, std::ios::binary) << file;
    }
    const std::string uuid = *mondo.mondo().piattaforma().display->info(mondo.display)->uuid;
    const std::filesystem::path segnaposto = "/segnaposto";
    // Reads the profile the simulated desktop holds for this display, which is kept by UUID; no
    // entry reads as no profile.
    auto assegnato = [&] {
        return mondo.computer->leggi([&](const ComputerSimulato::Stato& s) {
            const auto trovato = s.profili.find(uuid);
            return trovato == s.profili.end() ? std::nullopt : trovato->second;
        });
    };
    // Puts a marker path on the display, so that an assignment becomes visible even when it names
    // the profile already stored.
    auto segna = [&] {
        mondo.computer->modifica([&](ComputerSimulato::Stato& s) { s.profili[uuid] = segnaposto; });
    };
    // The mode is set through the cache, and ten seconds let whatever it starts finish. Work still
    // pending could otherwise overwrite the marker placed below.
    Immagine::shared().imposta(Ctrl::modo, 0x0AFF);
    attendi(10s);
    // The stored key names the DCI-P3 profile while the desktop holds the marker. In this
    // mismatch, comparing keys alone would wrongly conclude that there is nothing to assign.
    ProfiliColore::impostaAssegnato(std::string("ASUS_Display_DCIP3.icm"));
    segna();

    // Measured from the choice: the write itself lets virtual time pass.
    const Durata scelta = mondo.mondo().orologio().adesso();
    m().imposta(Ctrl::temperatura, 6);
    // Takes off the time the write has already used, so the clock stops exactly 2.9 s after the
    // choice. The marker is still there then and gone at 3.1 s, which places the assignment
    // between the two.
    attendi(scelta + 2900ms - mondo.mondo().orologio().adesso());
    EXPECT_EQ(assegnato(), segnaposto);
    attendi(200ms);
    EXPECT_EQ(assegnato(), ProfiliColore::cartella() / "ASUS_Display_DCIP3.icm");

    m().imposta(Ctrl::modo, 0x05FF);
    attendi(10s);
    EXPECT_EQ(assegnato(), ProfiliColore::cartella() / "ASUS_Display_sRGB.icm");
    EXPECT_EQ(ProfiliColore::assegnato(), "ASUS_Display_sRGB.icm");
}

// The test installs no alignment function of its own, so the reread must not depend on one being
// supplied. It shows as further requests for 0x87 after 3 s, one second past the reread's delay.
TEST_F(PannelloModelTest, WithoutAnAlignmentInstalledAModeChangeStillRereads) {
    collega();
    const int prima = lettureDi(0x87);
    m().imposta(Ctrl::modo, 0x05FF);
    attendi(3s);
    EXPECT_GT(lettureDi(0x87), prima);
}

// The preference goes off as soon as the user asks for a rotation, before its outcome is known,
// and a failure does not bring it back.
TEST(PannelloModelCasi, RotatingByHandTurnsAutomaticRotationOffEvenWhenItFails) {
    for (const bool riesce : {true, false}) {
        MondoPannello mondoCaso;
        mondoCaso.collega();
        if (!riesce)
            mondoCaso.mondo.impostazioni().imposta("displayplacer", std::string("/nessuno"));
        PannelloModel& modello = PannelloModel::shared();
        // Automatic rotation is turned on and copied into the model first, so that switching it
        // off is a real change.
        Prefs::shared().setEnabled(true);
        modello.aggiorna();
        ASSERT_TRUE(modello.rotazioneAuto());

        modello.ruota(90);
        EXPECT_FALSE(modello.rotazioneAuto());
        EXPECT_FALSE(Prefs::shared().enabled());
        EXPECT_EQ(mondoCaso.finestre.chiamate, std::vector<std::string>{"updateIcon"});
        // The call returns with the preference stored and the icon asked for, but the rotation
        // itself is still to run; it is recorded only after time passes.
        EXPECT_TRUE(mondoCaso.mondo.rotazioni().empty()) << "not on the main queue";
        mondoCaso.attendi(2s);
        EXPECT_EQ(mondoCaso.mondo.rotazioni().size(), riesce ? 1u : 0u);
        // The angle is read back from the display, so a failed rotation shows 0 and not the 90
        // that was asked for.
        modello.aggiorna();
        EXPECT_EQ(modello.rotazione(), riesce ? 90 : 0);
        EXPECT_FALSE(modello.rotazioneAuto()) << riesce;
        EXPECT_FALSE(Prefs::shared().enabled()) << riesce;
    }
}

// No time passes in this test: storing, notifying and asking for the icon all happen inside the
// call, once for each value.
TEST_F(PannelloModelTest, AutomaticRotationSwitchStoresAndRedrawsTheIcon) {
    collega();
    registra();
    for (const bool on : {false, true}) {
        m().impostaRotazioneAuto(on);
        EXPECT_EQ(m().rotazioneAuto(), on);
        EXPECT_EQ(Prefs::shared().enabled(), on);
        EXPECT_EQ(notifiche.back(), P::rotazioneAuto);
    }
    EXPECT_EQ(finestre.chiamate, (std::vector<std::string>{"updateIcon", "updateIcon"}));
}

// Each start refreshes at once, hence two cycles, but the second must not add a timer: ten seconds
// then bring 10 cycles, where two timers would bring 20.
TEST_F(PannelloModelTest, StartingTwiceKeepsOneTimer) {
    collega(false);
    registra();
    m().avvia();
    m().avvia();
    EXPECT_EQ(cicli(), 2) << "one refresh at once per start";
    // The background reads hold the virtual clock for a while; count once they are done.
    mondo.pompa();
    EXPECT_TRUE(Immagine::shared().valore(Ctrl::luminosita)) << "the full read ran";
    const int prima = cicli();
    attendi(10s);
    EXPECT_EQ(cicli() - prima, 10) << "one tick a second, not two";
    EXPECT_TRUE(m().valori().contains(Ctrl::luminosita)) << "the ticks pick the values up";
}

TEST_F(PannelloModelTest, AfterStoppingOnlyActionsRefreshUntilTheNextStart) {
    collega();
    registra();
    m().avvia();
    mondo.pompa();
    int prima = cicli();
    attendi(3s);
    ASSERT_EQ(cicli() - prima, 3);
    m().ferma();
    prima = cicli();
    attendi(10s);
    EXPECT_EQ(cicli(), prima);

    // The action's own refresh comes a second later: none at 0.9 s, one at 1.1 s and no more in
    // the next ten seconds, so it does not revive the stopped timer.
    m().rendiPrincipale(mondo.display);
    attendi(900ms);
    EXPECT_EQ(cicli(), prima);
    attendi(200ms);
    EXPECT_EQ(cicli(), prima + 1) << "the refresh the action asks for";
    attendi(10s);
    EXPECT_EQ(cicli(), prima + 1);

    m().avvia();
    EXPECT_EQ(cicli(), prima + 2);
    // As after the first start, the background reads use up virtual time, so the count is taken
    // again once they are done.
    mondo.pompa();
    prima = cicli();
    attendi(2s);
    EXPECT_EQ(cicli() - prima, 2) << "the ticks resume";
}

TEST_F(PannelloModelTest, AnUnchangedSnapshotNotifiesOnlyThePropertiesAssignedEveryCycle) {
    collega();
    m().aggiorna();
    registra();
    m().aggiorna();
    const std::set<P> ogniCiclo{P::modoSchermo,      P::cambioInCorso, P::rotazione,
                                P::collegato,        P::rotazioneAuto, P::profiloColore,
                                P::profiloAutomatico};
    // The set shows which properties were told, and the size below shows that none was told twice.
    EXPECT_EQ(std::set<P>(notifiche.begin(), notifiche.end()), ogniCiclo);
    EXPECT_EQ(notifiche.size(), ogniCiclo.size());

    notifiche.clear();
    // Changes the cache without going through the model, so the next refresh is what finds the
    // difference and tells it, before the properties assigned every cycle.
    Immagine::shared().imposta(Ctrl::luminosita, 42);
    m().aggiorna();
    EXPECT_EQ(std::ranges::count(notifiche, P::valori), 1);
    EXPECT_EQ(notifiche.front(), P::valori) << "the cycle's order";
}

// Both kinds of observer are let go through the same `smettiDiOsservare`. `aggiorna` reaches the
// first and `aspettoCambiato` the second, so each is exercised before and after.
TEST_F(PannelloModelTest, AnObserverThatStopsHearsNothingMore) {
    collega();
    int sentite = 0;
    const int token = m().osserva([&sentite](P) { ++sentite; });
    int aspetto = 0;
    const int tokenAspetto = m().osservaAspetto([&aspetto] { ++aspetto; });
    m().aggiorna();
    m().aspettoCambiato();
    EXPECT_GT(sentite, 0);
    EXPECT_EQ(aspetto, 1);
    m().smettiDiOsservare(token);
    m().smettiDiOsservare(tokenAspetto);
    const int prima = sentite;
    m().aggiorna();
    m().aspettoCambiato();
    EXPECT_EQ(sentite, prima);
    EXPECT_EQ(aspetto, 1);
}

// The timer is not started here, so the single cycle counted after a minute can only be the one
// the completed switch asks for. That cycle also takes the flag down and copies the message.
TEST_F(PannelloModelTest, AScreenSwitchShowsAtOnceAndItsCompletionRefreshes) {
    collega();
    m().aggiorna();
    registra();
    m().modalitaSchermo("pc");
    EXPECT_TRUE(m().cambioInCorso());
    EXPECT_EQ(notifiche, std::vector<P>{P::cambioInCorso});
    attendi(60s);
    EXPECT_EQ(cicli(), 1) << "the completion's refresh";
    EXPECT_FALSE(m().cambioInCorso());
    EXPECT_EQ(m().avvisoCollegamenti(), Collegamenti::messaggio());
}

TEST_F(PannelloModelTest, ADetectionRunsFlaggedAndItsResultIsCopied) {
    collega();
    m().aggiorna();
    // Nothing has been detected yet, so the flag found set at the end comes from this run.
    ASSERT_FALSE(m().collegamenti().rilevato);
    registra();
    m().rilevaCollegamenti();
    EXPECT_TRUE(m().rilevamento());
    attendi(120s);
    EXPECT_FALSE(m().rilevamento());
    EXPECT_EQ(cicli(), 1);
    EXPECT_TRUE(m().collegamenti().rilevato);
    EXPECT_EQ(m().collegamenti(), Collegamenti::stato());
}

// The owner's list changes inside the call, while the model keeps its old snapshot until the
// delayed refresh; the test looks at both before letting the second pass.
TEST_F(PannelloModelTest, ANewMainDisplayShowsASecondLater) {
    collega();
    m().aggiorna();
    // Gives the id of the main display, or 0 when no screen in the list is marked as main.
    const auto principale = [](const std::vector<SchermoCollegato>& schermi) {
        for (const SchermoCollegato& s : schermi) {
            if (s.principale) return s.id;
        }
        return IdDisplay{0};
    };
    ASSERT_NE(principale(m().schermi()), mondo.display);
    m().rendiPrincipale(mondo.display);
    EXPECT_EQ(principale(Schermi::elenco()), mondo.display);
    EXPECT_NE(principale(m().schermi()), mondo.display);
    attendi(1s);
    EXPECT_EQ(principale(m().schermi()), mondo.display);
}

// The new state and its one notification must be there when the call returns, without any virtual
// time passing.
TEST_F(PannelloModelTest, TheCaptureSwitchShowsAtOnce) {
    collega();
    m().aggiorna();
    registra();
    m().impostaAcquisizione(true);
    EXPECT_TRUE(m().acquisizione());
    EXPECT_EQ(notifiche, std::vector<P>{P::acquisizione});
}

}  // namespace
}  // namespace velarco
