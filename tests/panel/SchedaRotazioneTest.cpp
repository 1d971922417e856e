/*
 * Describes the rotation tab and checks its automatic switch, its four manual turns and its
 * caption. Each test picks the monitor, or none, then reads a snapshot from descrivi() and presses
 * blocks with premi. A manual turn also switches automatic rotation off in the shared Prefs, but
 * the new angle appears only after mondo.pompa() has run the queued work and aggiorna() has
 * refreshed the state.
 */
#include "panel/SchedaRotazione.h"

#include "ProvaScheda.h"
#include "app/Prefs.h"

namespace velarco {
namespace {

class SchedaRotazioneTest : public ProvaScheda {
  protected:
    // No monitor is plugged here, since the tests differ in which one they need.
    SchedaRotazioneTest() : ProvaScheda(Scheda::rotazione) {}
};

TEST_F(SchedaRotazioneTest, WithTheSensorTheSwitchThenTheFourTurnsInOneRow) {
    collega();
    const SezioniProva d = descrivi();
    ASSERT_EQ(d.chiavi(), std::vector<std::string>{"rotazione"});
    const Sezione& s = *d.sezione("rotazione");
    EXPECT_EQ(s.titolo, "Rotazione");
    EXPECT_EQ(s.icona, "rotate.right");
    EXPECT_EQ(d.contenuto("rotazione"), (std::vector<std::string>{"automatica", "manuale", "nota"}));

    const std::optional<Blocco> automatica = d.blocco("rotazione", {"automatica"});
    EXPECT_EQ(automatica->tipo, Blocco::Tipo::interruttore);
    EXPECT_EQ(automatica->testo, "Rotazione automatica (sensore del monitor)");
    // Compared with the stored preference rather than a fixed value, so the test does not depend
    // on the default.
    EXPECT_EQ(automatica->attivo, Prefs::shared().enabled());
    EXPECT_EQ(automatica->azione, Azione{Comando::rotazioneAuto});

    const std::optional<Blocco> manuale = d.blocco("rotazione", {"manuale"});
    EXPECT_EQ(manuale->colonne, 4);
    EXPECT_TRUE(manuale->abilitato);
    // The turns are listed as 0, 90, 270, 180, not in numeric order. The second field is the angle
    // that a press sends.
    EXPECT_EQ(opzioni(manuale), (std::vector<OpzioneVista>{
                                    {"0°", 0, true}, {"90°", 90, false}, {"270°", 270, false},
                                    {"180°", 180, false}}));
    EXPECT_EQ(manuale->azione, Azione{Comando::ruota});
    EXPECT_EQ(d.blocco("rotazione", {"nota"})->testo,
              "Una scelta manuale sospende la rotazione automatica.");
}

TEST_F(SchedaRotazioneTest, AManualTurnShowsOnTheNextRefreshWithTheSwitchOff) {
    collega();
    // Switches automatic rotation on first, so that the manual turn has something to switch off.
    premi(descrivi().blocco("rotazione", {"automatica"}), 1);
    EXPECT_TRUE(descrivi().blocco("rotazione", {"automatica"})->attivo);
    premi(descrivi().blocco("rotazione", {"manuale"}), 90);
    // The switch follows at once; the turn once the background call has run.
    EXPECT_FALSE(descrivi().blocco("rotazione", {"automatica"})->attivo);
    // The order matters: the queued turn has to run before the refresh can read the new angle.
    mondo.pompa();
    aggiorna();
    const SezioniProva d = descrivi();
    EXPECT_FALSE(d.blocco("rotazione", {"automatica"})->attivo);
    EXPECT_EQ(opzioni(d.blocco("rotazione", {"manuale"})),
              (std::vector<OpzioneVista>{{"0°", 0, false}, {"90°", 90, true}, {"270°", 270, false},
                                         {"180°", 180, false}}));
}

TEST_F(SchedaRotazioneTest, WithoutTheSensorNoSwitchAndTheCaptionSaysWhy) {
    // This model has no rotation sensor, so the switch disappears and the caption changes.
    collega(ModelloMonitor::vg27aq());
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.contenuto("rotazione"), (std::vector<std::string>{"manuale", "nota"}));
    EXPECT_EQ(d.blocco("rotazione", {"nota"})->testo,
              "Questo monitor non ha il sensore di rotazione: la rotazione si sceglie a mano.");
}

TEST_F(SchedaRotazioneTest, WithoutAMonitorTheSwitchAndTheTurnsAreDisabledAndNoneIsSelected) {
    // Refreshes with nothing plugged in.
    aggiorna();
    const SezioniProva d = descrivi();
    // Until a monitor's capabilities are read the sensor counts as present: the switch shows,
    // but cannot be used.
    const std::optional<Blocco> automatica = d.blocco("rotazione", {"automatica"});
    ASSERT_TRUE(automatica);
    EXPECT_FALSE(automatica->abilitato);
    const std::optional<Blocco> manuale = d.blocco("rotazione", {"manuale"});
    EXPECT_FALSE(manuale->abilitato);
    // With no monitor there is no current angle, so not even 0° may be selected.
    for (const Blocco::Opzione& o : manuale->opzioni) EXPECT_FALSE(o.selezionata) << o.testo;
}

}  // namespace
}  // namespace velarco
