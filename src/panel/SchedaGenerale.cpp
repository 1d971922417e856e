/*
 * Builds the General tab's sections as data: one row per display the model lists, to choose the
 * main one, and the colour profile blocks on a monitor with ProArt modes. The functions read the
 * panel model, the shared MonitorASUS and the Profili helpers and return fresh sections. A click
 * is not handled here: it is described by the Azione stored in a block. The question whether the
 * Studio Display copy is offered is asked once per build, so the copy's blocks and the True Tone
 * hint appear or vanish together.
 */
#include "panel/SchedaGenerale.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/DataBreve.h"
#include "base/L.h"
#include "colour/Profili.h"
#include "colour/ProfiliColore.h"
#include "descrizioni/Blocchi.h"
#include "monitor/Ctrl.h"
#include "monitor/MonitorASUS.h"
#include "panel/PannelloModel.h"

namespace velarco::SchedaGenerale {

namespace {

// The section's note is the name of the display flagged as principal, and stays empty when none
// is. The loop does not stop at a match, so with two flagged the last one would win.
Sezione monitorPrincipale(const PannelloModel& m) {
    std::optional<std::string> principale;
    for (const SchermoCollegato& schermo : m.schermi()) {
        if (schermo.principale) principale = schermo.nome;
    }
    Sezione sezione = Blocchi::sezione("Monitor principale", "star", "monitor", principale);
    // A block returned here means the choice is closed: it is placed above the rows and each row
    // is then disabled, overriding the state voceSchermo gave it. The rows are still listed, so
    // the connected displays remain visible.
    const std::optional<Blocco> fissi = Blocchi::schermiFissi();
    if (fissi) sezione.contenuto.push_back(*fissi);
    for (const SchermoCollegato& schermo : m.schermi()) {
        Blocco voce = Blocchi::voceSchermo(schermo);
        voce.abilitato = !fissi;
        sezione.contenuto.push_back(std::move(voce));
    }
    if (m.schermi().size() <= 1) {
        sezione.contenuto.push_back(
            Blocchi::testo("unSoloMonitor", L("È collegato un solo monitor.")));
    }
    return sezione;
}

// The panel offers the Studio Display copy where the menu does and, since it sets the 6500 K
// preset, only on a monitor with the colour temperature.
bool copiaStudioDisponibile(const MonitorASUS& monitor) {
    return Profili::disponibile() && monitor.supporta(Ctrl::temperatura);
}

// Appends in display order: the copy button, a status row if there is something to put in it, and
// a divider that separates the copy from the macOS profile blocks profili adds next.
void aggiungiCopiaStudio(Sezione& sezione, const PannelloModel& m, const MonitorASUS& monitor) {
    Blocco applica = Blocchi::pulsante("copiaStudio", Profili::nome, m.collegato(),
                                       Azione{Comando::applicaProfiloStudio});
    applica.ampio = true;
    applica.icona = "display.2";
    applica.dettaglio = Profili::dettaglio();
    applica.valore = L("Applica");
    sezione.contenuto.push_back(std::move(applica));

    // Collects the time of the last copy, if one is recorded, and the white matching button, if
    // the monitor has RGB controls. With neither, no row is added, so the section never holds an
    // empty one.
    std::vector<Blocco> stato;
    if (const std::optional<Istante> quando = Profili::ultimoApplicato()) {
        stato.push_back(Blocchi::testo("applicato", L("Applicato %@", DataBreve::testo(*quando))));
    }
    if (monitor.haRGB()) {
        Blocco abbina = Blocchi::pulsante("abbinaBianco", "Abbina il bianco…", true,
                                          Azione{Comando::abbinaBianco},
                                          "Confronta a vista il bianco dei due monitor e "
                                          "correggi il ProArt");
        abbina.spazio = true;
        stato.push_back(std::move(abbina));
    }
    if (!stato.empty())
        sezione.contenuto.push_back(Blocchi::riga("copiaStudio.stato", std::move(stato)));
    sezione.contenuto.push_back(Blocchi::divisore("copiaStudio.divisore"));
}

// The copy, the white matching and the desktop's colour profile of the monitor.
Sezione profili(const PannelloModel& m) {
    const MonitorASUS& monitor = MonitorASUS::shared();
    const bool copia = copiaStudioDisponibile(monitor);
    Sezione sezione = Blocchi::sezione("Profili", "rectangle.on.rectangle", "profili");
    if (copia) aggiungiCopiaStudio(sezione, m, monitor);
    sezione.contenuto.push_back(
        Blocchi::etichetta("profiloColore.titolo", "Profilo colore di macOS"));
    // The seal tells that a profile is in place: beside the dash of none it would read as one.
    const bool assegnato = m.profiloColore() != "\u2014";
    sezione.contenuto.push_back(Blocchi::testo("profiloColore", m.profiloColore(),
                                               Blocco::Stile::normale,
                                               assegnato ? "checkmark.seal" : ""));
    if (const std::optional<Blocco> problema = Blocchi::problemaColore())
        sezione.contenuto.push_back(*problema);
    sezione.contenuto.push_back(
        Blocchi::interruttore("profiloAutomatico", "Abbina automaticamente alla modalità ProArt",
                              m.profiloAutomatico(), true, Azione{Comando::profiloAutomatico}));
    // The %@ in the rules is filled with ProfiliColore::nomeCustom(), so the text follows that
    // name if it changes.
    sezione.contenuto.push_back(Blocchi::testo(
        "profiloColore.regole",
        L("sRGB → sRGB · Adobe RGB → Adobe RGB · BT.2020, Rec.709 → profili ASUS · DCI-P3 a "
          "6500K e gamma 2.2 → «%@» · Native, DICOM, User, HDR → predefinito del monitor",
          ProfiliColore::nomeCustom())));
    if (copia) {
        sezione.contenuto.push_back(Blocchi::testo(
            "trueTone", Blocchi::parole().testo("Per un confronto fedele disattiva True Tone "
                                                "sullo Studio Display (Impostazioni → Monitor).")));
    }
    return sezione;
}

}  // namespace

std::vector<Sezione> sezioni(const PannelloModel& m) {
    std::vector<Sezione> sezioni;
    sezioni.push_back(monitorPrincipale(m));
    if (MonitorASUS::shared().haModiProArt()) sezioni.push_back(profili(m));
    return sezioni;
}

}  // namespace velarco::SchedaGenerale
