/*
 * Checks the tab for the Mac and PC modes, the monitor's inputs and the Deskflow and OBS options.
 * The tests prepare the record of connections, the files in the home folder and the state of the
 * simulated monitor, then describe the tab and look blocks up by section and path of keys. Some
 * presses start work that continues in virtual time, so a test looks once while it runs and again
 * after waiting. The recorded input of the Mac links both sections: it enables the mode grid,
 * gives the inputs their roles and decides whether an input means Mac or PC.
 */
#include "panel/SchedaIngressi.h"

#include "../Stampe.h"
#include "ProvaScheda.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "platform/nulla/PiattaformaNulla.h"

namespace velarco {
namespace {

// These are the values the monitor uses for its inputs, and the same numbers serve as option
// values, in the record of connections and as the actions' parameters.
constexpr int usbC = MondoSimulato::usbC, dp = 0x0F, hdmi = 0x11;

class SchedaIngressiTest : public ProvaScheda {
  protected:
    SchedaIngressiTest() : ProvaScheda(Scheda::macpc) {}

    // The record says the Mac is on `mac`, with another computer seen on `presenti`.
    void conMac(std::optional<int> mac, std::vector<int> presenti = {}) {
        // Replaces the Mac's input, while the inputs marked before are not cleared here. A test
        // that calls this again for an unrelated case has to reset the record first.
        Collegamenti::modifica([&](Collegamenti::Stato& s) {
            s.mac = mac;
            for (int x : presenti) s.segnaPresente(x);
        });
        aggiorna();
    }
    // Lets the switch run, then reads the monitor as the polling thread would.
    void finisciCambio() {
        attendi(30s);
        // The order matters: the reading taken here has to reach the model before the tab is
        // described again, and the two steps below carry it there.
        Immagine::shared().aggiornaTutti();
        mondo.pompa();
        aggiorna();
    }
    void installaDeskflow(bool acquisizione) {
        installa("bin/deskflow-mode.sh");
        // The file is empty: its presence is what brings the capture controls. Calling with false
        // does not remove it, so a test goes from false to true and not back.
        if (acquisizione) mondo.scriviInHome("Library/Deskflow/deskflow-mode-acq.conf", "");
        aggiorna();
    }
};

TEST_F(SchedaIngressiTest, AProArtOffersTheThreeModesWithTheMacSelectedByDefault) {
    collega();
    conMac(usbC, {dp});
    installa("bin/monitor-set-mode.sh");
    const SezioniProva d = descrivi();
    ASSERT_EQ(d.chiavi(), (std::vector<std::string>{"macpc", "ingresso"}));
    const Sezione& s = *d.sezione("macpc");
    EXPECT_EQ(s.titolo, "Mac e PC");
    EXPECT_EQ(s.icona, "rectangle.split.2x1");
    EXPECT_EQ(s.nota, std::nullopt);
    EXPECT_EQ(d.contenuto("macpc"), (std::vector<std::string>{"modi", "stato", "scorciatoie"}));

    const std::optional<Blocco> modi = d.blocco("macpc", {"modi"});
    EXPECT_EQ(modi->colonne, 3);
    EXPECT_TRUE(modi->abilitato);
    // No mode has been recorded yet, and the Mac option is selected all the same. The numbers 0, 1
    // and 2 are what a press would append to the action, so they must keep matching the modes.
    EXPECT_EQ(opzioni(modi), (std::vector<OpzioneVista>{{"Tutto Mac", 0, true},
                                                        {"Tutto PC", 1, false},
                                                        {"Diviso PC | Mac", 2, false}}));
    EXPECT_EQ(modi->azione, Azione{Comando::modoSchermo});
    EXPECT_EQ(d.blocco("macpc", {"stato"})->testo, "Mac su USB-C · altro computer su DisplayPort");
    EXPECT_EQ(d.blocco("macpc", {"scorciatoie"})->testo,
              "Scorciatoie: ⌃⌥⌘P schermo diviso · ⌃⌥⌘I cambia ingresso");

    // Writes the recorded mode directly instead of switching the monitor, which is enough to move
    // the selection to the split option, number 2.
    Schermo::scriviModo("pbp");
    aggiorna();
    EXPECT_EQ(opzioni(descrivi().blocco("macpc", {"modi"})),
              (std::vector<OpzioneVista>{{"Tutto Mac", 0, false},
                                         {"Tutto PC", 1, false},
                                         {"Diviso PC | Mac", 2, true}}));
}

TEST_F(SchedaIngressiTest, WithoutSplitScreenTwoModesAndTheHintNamesOnlyTheInputShortcut) {
    collega(ModelloMonitor::vg27aq());
    conMac(dp);
    installa("bin/monitor-set-mode.sh");
    const SezioniProva d = descrivi();
    // The option for the split screen is left out, not disabled, and the numbers 0 and 1 of the
    // other two stay the same as on the ProArt.
    EXPECT_EQ(opzioni(d.blocco("macpc", {"modi"})),
              (std::vector<OpzioneVista>{{"Tutto Mac", 0, true}, {"Tutto PC", 1, false}}));
    EXPECT_EQ(d.blocco("macpc", {"scorciatoie"})->testo, "Scorciatoia: ⌃⌥⌘I cambia ingresso");
}

TEST_F(SchedaIngressiTest, TheStatusLineSaysWhatIsKnownAndTheGridNeedsTheMacsInput) {
    collega();
    struct Caso {
        std::optional<int> mac;
        std::vector<int> presenti;
        const char* stato;
        bool abilitato;
    };
    // The second case is the telling one: the grid is enabled as soon as the Mac's input is known,
    // even if no other computer has been found.
    const Caso casi[] = {
        {std::nullopt, {}, "Ingresso del Mac non ancora rilevato: usa «Rileva collegamenti».",
         false},
        {usbC, {}, "Mac su USB-C · nessun altro computer rilevato", true},
        {usbC, {hdmi}, "Mac su USB-C · altro computer su HDMI", true},
    };
    for (const Caso& caso : casi) {
        Collegamenti::modifica([](Collegamenti::Stato& s) { s = {}; });
        conMac(caso.mac, caso.presenti);
        const SezioniProva d = descrivi();
        EXPECT_EQ(d.blocco("macpc", {"stato"})->testo, caso.stato);
        EXPECT_EQ(d.blocco("macpc", {"modi"})->abilitato, caso.abilitato) << caso.stato;
    }
}

TEST_F(SchedaIngressiTest, AWarningShowsInOrangeWithItsSign) {
    collega();
    Collegamenti::impostaMessaggio("Nessun segnale su HDMI");
    aggiorna();
    const std::optional<Blocco> avviso = descrivi().blocco("macpc", {"avviso"});
    ASSERT_TRUE(avviso);
    EXPECT_EQ(avviso->testo, "Nessun segnale su HDMI");
    EXPECT_EQ(avviso->stile, Blocco::Stile::avviso);
    EXPECT_EQ(avviso->icona, "exclamationmark.triangle.fill");
}

TEST_F(SchedaIngressiTest, WhileSwitchingTheNoteSaysSoAndNothingCanBePressed) {
    collega();
    conMac(usbC, {dp});
    // The flag is raised without a switch behind it. With the Mac's input known the grid would
    // otherwise be enabled, so the flag alone explains why it is not.
    Schermo::segnaOccupato(true);
    aggiorna();
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.sezione("macpc")->nota, "cambio in corso…");
    EXPECT_FALSE(d.blocco("macpc", {"modi"})->abilitato);
    EXPECT_FALSE(d.blocco("ingresso", {"ingressi"})->abilitato);
    EXPECT_FALSE(d.blocco("ingresso", {"collegamenti", "rileva"})->abilitato);
}

TEST_F(SchedaIngressiTest, DeskflowBringsTheMouseButtonAndTheCaptureItsSwitchAndCheckbox) {
    collega();
    installaDeskflow(false);
    SezioniProva d = descrivi();
    const std::optional<Blocco> mouse = d.blocco("macpc", {"mouse", "riportaMouse"});
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->testo, "Riporta il mouse sul Mac");
    EXPECT_TRUE(mouse->spazio);
    EXPECT_EQ(mouse->azione, Azione{Comando::resetMouse});
    EXPECT_EQ(mouse->suggerimento, "Se il mouse resta bloccato nel PC: rimette Deskflow in "
                                   "modalità Mac senza cambiare il monitor");
    EXPECT_FALSE(d.blocco("macpc", {"acquisizione"}));

    installaDeskflow(true);
    d = descrivi();
    EXPECT_EQ(d.contenuto("macpc"),
              (std::vector<std::string>{"modi", "stato", "mouse", "acquisizione",
                                        "acquisizione.nota", "finestraOBS", "finestraOBS.nota"}));
    const std::optional<Blocco> acquisizione = d.blocco("macpc", {"acquisizione"});
    EXPECT_EQ(acquisizione->testo, "Mouse sul PC via acquisizione HDMI");
    EXPECT_FALSE(acquisizione->attivo);
    EXPECT_EQ(acquisizione->azione, Azione{Comando::acquisizione});
    // The checkbox has two independent states: attivo is the user's choice, abilitato follows the
    // capture switch above. Here the choice is on while the control cannot be pressed.
    const std::optional<Blocco> obs = d.blocco("macpc", {"finestraOBS"});
    EXPECT_EQ(obs->testo, "Passa al PC con un clic nel proiettore di OBS");
    EXPECT_TRUE(obs->casella);
    EXPECT_TRUE(obs->attivo) << "on until the user turns it off";
    EXPECT_FALSE(obs->abilitato) << "disabled while the capture is off";
    EXPECT_EQ(obs->azione, Azione{Comando::finestraOBS});
}

TEST_F(SchedaIngressiTest, WhereNoClickCanBeWatchedOneLineUnderTheCheckboxSaysWhy) {
    collega();
    installaDeskflow(true);
    EXPECT_FALSE(descrivi().blocco("macpc", {"clicAssenti"}));
    // Replaces the events service alone with the one of the null platform for a Wayland session;
    // the rest of the simulated platform stays. The next description shows the reason without a
    // refresh of the model.
    mondo.mondo().piattaforma().eventi =
        std::move(creaPiattaformaNulla(MotivoDesktopAssente::sessioneWayland)->eventi);
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.contenuto("macpc").back(), "clicAssenti");
    const std::optional<Blocco> motivo = d.blocco("macpc", {"clicAssenti"});
    EXPECT_EQ(motivo->testo,
              "Il clic nel proiettore non è disponibile in questa sessione (Wayland)");
    EXPECT_EQ(motivo->stile, Blocco::Stile::avviso);
}

TEST_F(SchedaIngressiTest, TurningTheCaptureOffDisablesTheCheckboxAndKeepsItsValue) {
    collega();
    installaDeskflow(true);
    const std::string chiave(SchedaIngressi::chiaveFinestraOBS);
    // The checkbox is on by default, so false is stored first: if a press on the capture lost the
    // stored value, the checkbox would go back to true.
    mondo.impostazioni().imposta(chiave, false);
    premi(descrivi().blocco("macpc", {"acquisizione"}), 1);
    std::optional<Blocco> obs = descrivi().blocco("macpc", {"finestraOBS"});
    EXPECT_TRUE(obs->abilitato);
    EXPECT_FALSE(obs->attivo);
    EXPECT_TRUE(descrivi().blocco("macpc", {"acquisizione"})->attivo);

    premi(descrivi().blocco("macpc", {"acquisizione"}), 0);
    obs = descrivi().blocco("macpc", {"finestraOBS"});
    EXPECT_FALSE(obs->abilitato);
    EXPECT_FALSE(obs->attivo);
    EXPECT_EQ(mondo.impostazioni().booleano(chiave), false);
}

TEST_F(SchedaIngressiTest, TheInputsWithTheirRolesBeforeAndAfterADetection) {
    collega();
    // A computer is on at DisplayPort, but the record does not know it: the roles stay "non
    // provato" until the detection has tried the inputs.
    mondo.monitor->impostaComputer(dp, true);
    SezioniProva d = descrivi();
    const Sezione& s = *d.sezione("ingresso");
    EXPECT_EQ(s.titolo, "Ingresso");
    EXPECT_EQ(s.icona, "cable.connector");
    EXPECT_EQ(s.nota, "USB-C") << "the input on screen";
    EXPECT_EQ(d.contenuto("ingresso"),
              (std::vector<std::string>{"ingressi", "collegamenti", "spiegazione"}));
    std::optional<Blocco> ingressi = d.blocco("ingresso", {"ingressi"});
    EXPECT_EQ(ingressi->colonne, 1);
    EXPECT_TRUE(ingressi->abilitato);
    EXPECT_EQ(ingressi->azione, Azione{Comando::ingresso});
    // In the order the monitor lists its inputs.
    EXPECT_EQ(opzioni(ingressi), (std::vector<OpzioneVista>{{"USB-C · non provato", usbC, true},
                                                            {"HDMI · non provato", hdmi, false},
                                                            {"DisplayPort · non provato", dp, false}}));

    // The detection is started and no time passes before the next description, which therefore
    // catches it running: the waiting sign is there and the controls are disabled. The sign also
    // takes over spazio from the button, which gets it back when the detection ends.
    m().rilevaCollegamenti();
    d = descrivi();
    EXPECT_EQ(d.blocco("ingresso", {"collegamenti", "rilevamento"})->tipo, Blocco::Tipo::attesa);
    EXPECT_TRUE(d.blocco("ingresso", {"collegamenti", "rilevamento"})->spazio);
    EXPECT_FALSE(d.blocco("ingresso", {"collegamenti", "rileva"})->spazio);
    EXPECT_FALSE(d.blocco("ingresso", {"collegamenti", "rileva"})->abilitato);
    EXPECT_FALSE(d.blocco("ingresso", {"ingressi"})->abilitato);

    attendi(60s);
    mondo.pompa();
    d = descrivi();
    EXPECT_FALSE(d.blocco("ingresso", {"collegamenti", "rilevamento"}));
    const std::optional<Blocco> rileva = d.blocco("ingresso", {"collegamenti", "rileva"});
    EXPECT_TRUE(rileva->abilitato);
    EXPECT_TRUE(rileva->spazio);
    ingressi = d.blocco("ingresso", {"ingressi"});
    EXPECT_TRUE(ingressi->abilitato);
    // USB-C was not set as the Mac's input by the test; the detection found it, along with the
    // computer on DisplayPort and nothing on HDMI.
    EXPECT_EQ(opzioni(ingressi),
              (std::vector<OpzioneVista>{{"USB-C · questo Mac", usbC, true},
                                         {"HDMI · niente collegato", hdmi, false},
                                         {"DisplayPort · computer acceso", dp, false}}));
}

TEST_F(SchedaIngressiTest, AnotherInputAsksForThePcThereAndTheMacsOwnForTheMac) {
    collega();
    mondo.monitor->impostaComputer(dp, true);
    conMac(usbC, {dp});
    // DisplayPort is not the Mac's recorded input, so the press means a switch to the PC; usbC
    // further down equals the record and means the Mac.
    premi(descrivi().blocco("ingresso", {"ingressi"}), dp);
    EXPECT_EQ(descrivi().sezione("macpc")->nota, "cambio in corso…");
    finisciCambio();
    EXPECT_EQ(Schermo::mode(), "pc");
    // Index 2 is DisplayPort, third in the monitor's own list, and element 2 of the tuple tells
    // whether the option is selected.
    EXPECT_EQ(std::get<2>(opzioni(descrivi().blocco("ingresso", {"ingressi"}))[2]), true)
        << "DisplayPort on screen";

    premi(descrivi().blocco("ingresso", {"ingressi"}), usbC);
    finisciCambio();
    EXPECT_EQ(Schermo::mode(), "mac");
    const SezioniProva d = descrivi();
    EXPECT_EQ(d.sezione("macpc")->nota, std::nullopt);
    EXPECT_EQ(opzioni(d.blocco("macpc", {"modi"}))[0], (OpzioneVista{"Tutto Mac", 0, true}));
    EXPECT_EQ(d.sezione("ingresso")->nota, "USB-C");
}

TEST_F(SchedaIngressiTest, AnInputWithoutAComputerIsNotShownTheCardWarnsAndOneAlertSounds) {
    collega();
    conMac(usbC);
    // Reads the simulated computer's running count of alert sounds, so an alert repeated by a
    // later refresh would show as 2 in the last check.
    const auto suoni = [this] {
        return mondo.computer->leggi([](const ComputerSimulato::Stato& s) { return s.suoniAvviso; });
    };
    // The panel is open: a refresh every second.
    m().avvia();
    ASSERT_FALSE(descrivi().blocco("macpc", {"avviso"}));
    // The record has no computer on HDMI, yet the press is accepted: the check runs first, and its
    // failure brings the monitor back to USB-C with no mode recorded.
    premi(descrivi().blocco("ingresso", {"ingressi"}), hdmi);
    EXPECT_EQ(descrivi().sezione("macpc")->nota, "cambio in corso…");

    // The check tries HDMI three times over some nine seconds; the refresh after it tells.
    attendi(12s);
    const SezioniProva d = descrivi();
    const std::optional<Blocco> avviso = d.blocco("macpc", {"avviso"});
    ASSERT_TRUE(avviso);
    EXPECT_EQ(avviso->testo, "Nessun segnale su HDMI: il computer è spento o scollegato.");
    EXPECT_EQ(d.sezione("macpc")->nota, std::nullopt);
    EXPECT_EQ(std::get<0>(opzioni(d.blocco("ingresso", {"ingressi"}))[1]),
              "HDMI · niente collegato");
    EXPECT_EQ(mondo.monitor->ingresso(), usbC) << "back on the Mac";
    EXPECT_EQ(Schermo::mode(), std::nullopt) << "no switch recorded";
    EXPECT_EQ(suoni(), 1);

    // Later refreshes keep the warning and sound nothing more.
    attendi(10s);
    EXPECT_TRUE(descrivi().blocco("macpc", {"avviso"}));
    EXPECT_EQ(suoni(), 1);
}

TEST_F(SchedaIngressiTest, ThePickerOffersNotDetectedOnlyWhileTheMacsInputIsUnknown) {
    collega();
    SezioniProva d = descrivi();
    EXPECT_EQ(d.blocco("ingresso", {"collegamenti", "mac.etichetta"})->testo, "Il Mac è su");
    std::optional<Blocco> mac = d.blocco("ingresso", {"collegamenti", "mac"});
    EXPECT_EQ(mac->tipo, Blocco::Tipo::selettore);
    EXPECT_EQ(mac->azione, Azione{Comando::impostaMac});
    // The entry with -1 holds the selection while the record has no input. After a choice it is
    // gone from the list, so the user cannot return to the unknown state from here.
    EXPECT_EQ(opzioni(mac), (std::vector<OpzioneVista>{{"non rilevato", -1, true},
                                                       {"USB-C", usbC, false},
                                                       {"HDMI", hdmi, false},
                                                       {"DisplayPort", dp, false}}));
    const std::optional<Blocco> rileva = d.blocco("ingresso", {"collegamenti", "rileva"});
    EXPECT_EQ(rileva->testo, "Rileva collegamenti");
    EXPECT_EQ(rileva->azione, Azione{Comando::rilevaCollegamenti});
    EXPECT_EQ(rileva->suggerimento, "Prova gli ingressi del monitor per sapere dove c'è un "
                                    "computer acceso (quelli con un computer si vedono per un "
                                    "attimo)");

    // The "not detected" entry changes nothing; the user's choice shows in the roles at once.
    premi(mac, -1);
    EXPECT_EQ(Collegamenti::stato().mac, std::nullopt);
    premi(mac, hdmi);
    d = descrivi();
    mac = d.blocco("ingresso", {"collegamenti", "mac"});
    EXPECT_EQ(opzioni(mac), (std::vector<OpzioneVista>{{"USB-C", usbC, false},
                                                       {"HDMI", hdmi, true},
                                                       {"DisplayPort", dp, false}}));
    EXPECT_EQ(std::get<0>(opzioni(d.blocco("ingresso", {"ingressi"}))[1]), "HDMI · questo Mac");
}

TEST_F(SchedaIngressiTest, InEnglishTheRolesAreTranslatedAndTheInputNamesAreNot) {
    Lingua::impostaScelta(Lingua::english);
    collega();
    const SezioniProva d = descrivi();
    // Options are compared by position, element 0 being the text: the input's name stays as it is
    // and the role after the dot is translated.
    EXPECT_EQ(std::get<0>(opzioni(d.blocco("ingresso", {"ingressi"}))[0]), "USB-C · not tried");
    EXPECT_EQ(std::get<0>(opzioni(d.blocco("ingresso", {"collegamenti", "mac"}))[0]),
              "not detected");
    EXPECT_EQ(d.blocco("macpc", {"stato"})->testo,
              "This Mac's input hasn't been detected yet: use “Detect connections”.");
}

TEST_F(SchedaIngressiTest, WithoutAMonitorNothingCanBePressed) {
    // The refresh runs with no monitor plugged. The sections and their controls are still
    // described, but disabled, and the note is absent because there is no input on screen to name.
    aggiorna();
    const SezioniProva d = descrivi();
    EXPECT_FALSE(d.blocco("macpc", {"modi"})->abilitato);
    EXPECT_FALSE(d.blocco("ingresso", {"ingressi"})->abilitato);
    EXPECT_FALSE(d.blocco("ingresso", {"collegamenti", "rileva"})->abilitato);
    EXPECT_EQ(d.sezione("ingresso")->nota, std::nullopt);
}

}  // namespace
}  // namespace velarco
