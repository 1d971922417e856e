/*
 * Builds the inputs tab: one section switches the screen between the Mac and the other computer,
 * the other lists the monitor's inputs and what was found behind them. Both read the
 * Collegamenti::Stato snapshot held by the model, where mac is this computer's input and presenti
 * and assenti are the results of probing. Controls that would touch the monitor are disabled while
 * an input change is running, and the input list and the detection button also during a detection.
 * ingressoAttuale is shared with the system tab, which shows the same name.
 */
#include "panel/SchedaIngressi.h"

#include <algorithm>
#include <utility>

#include "base/Impostazioni.h"
#include "base/L.h"
#include "descrizioni/Blocchi.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "panel/CursoriPannello.h"
#include "panel/PannelloModel.h"

namespace velarco::SchedaIngressi {

namespace {

// The screen modes of the grid; an option's value is its position here, which the "modoSchermo"
// action reads back.
constexpr std::pair<const char*, const char*> modi[] = {
    {"mac", "Tutto Mac"},
    {"pc", "Tutto PC"},
    {"pbp", "Diviso PC | Mac"},
};

// A linear search; an empty list simply contains nothing.
bool contiene(const std::vector<int>& elenco, int x) {
    return std::ranges::find(elenco, x) != elenco.end();
}

// The order of the tests matters: the Mac's own input is checked first, so it reads as this Mac
// even if it is also among those found switched on. An input in none of the three places has not
// been tried. The views point at string literals, so they stay valid after the return.
std::string_view ruolo(const Collegamenti::Stato& stato, int ingresso) {
    if (stato.mac == ingresso) return "questo Mac";
    if (contiene(stato.presenti, ingresso)) return "computer acceso";
    if (contiene(stato.assenti, ingresso)) return "niente collegato";
    return "non provato";
}

// Goes from the general to the particular and returns early: the mouse row needs Deskflow, and the
// capture blocks after it need Deskflow and capture support. A block placed after one of those
// returns inherits its condition.
Sezione macPC(const PannelloModel& m, const MonitorASUS& monitor) {
    Sezione s = Blocchi::sezione("Mac e PC", "rectangle.split.2x1", "macpc",
                                 m.cambioInCorso() ? std::optional(L("cambio in corso…"))
                                                   : std::nullopt);
    const Collegamenti::Stato& stato = m.collegamenti();
    const bool pbp = monitor.haPBP();

    // While the mode is unknown the grid ticks the Mac entry; VistaPannello's status line reads an
    // unknown mode the same way.
    const std::string attuale = m.modoSchermo().value_or("mac");
    std::vector<Blocco::Opzione> opzioni;
    // The value sent is the index in modi, not the place among the options shown. Leaving out the
    // split entry on a monitor without it therefore cannot shift the others: mac stays 0 and pc
    // stays 1. Reordering modi changes what the action's numbers mean.
    for (std::size_t i = 0; i < std::size(modi); ++i) {
        if (modi[i].first == std::string_view("pbp") && !pbp) continue;
        opzioni.push_back({modi[i].second, static_cast<long long>(i), attuale == modi[i].first});
    }
    // Switching also needs the Mac's own input to be known, which is why the summary below asks
    // for a detection when it is not.
    s.contenuto.push_back(Blocchi::scelte(
        "modi", std::move(opzioni), m.collegato() && !m.cambioInCorso() && stato.mac.has_value(),
        Azione{Comando::modoSchermo}));

    // The other computer as the same snapshot knows it.
    const std::optional<int> altro = Collegamenti::altroDi(stato);
    ParoleDiSistema& parole = Blocchi::parole();
    // Three cases, tested so that each dereference is covered: no Mac input, a Mac input alone,
    // and both. With the Mac input known and altro empty, only the Mac's input is named.
    std::string riepilogo;
    if (!stato.mac) {
        riepilogo =
            parole.testo("Ingresso del Mac non ancora rilevato: usa «Rileva collegamenti».");
    } else if (!altro) {
        riepilogo = parole.testo("Mac su %@ · nessun altro computer rilevato",
                                 Collegamenti::nome(*stato.mac));
    } else {
        riepilogo = parole.testo("Mac su %@ · altro computer su %@", Collegamenti::nome(*stato.mac),
                                 Collegamenti::nome(*altro));
    }
    s.contenuto.push_back(Blocchi::testo("stato", std::move(riepilogo)));

    if (m.avvisoCollegamenti()) {
        s.contenuto.push_back(Blocchi::testo("avviso", *m.avvisoCollegamenti(),
                                             Blocco::Stile::avviso,
                                             "exclamationmark.triangle.fill"));
    }
    // The shortcuts are mentioned only when the scripts are present, and the split screen one only
    // when the monitor can split.
    if (Schermo::scriptPresenti()) {
        s.contenuto.push_back(Blocchi::testo(
            "scorciatoie",
            pbp ? parole.testo("Scorciatoie: ⌃⌥⌘P schermo diviso · ⌃⌥⌘I cambia ingresso")
                : parole.testo("Scorciatoia: ⌃⌥⌘I cambia ingresso")));
    }
    if (!Schermo::deskflowPresente()) return s;

    Blocco mouse = Blocchi::pulsante("riportaMouse", "Riporta il mouse sul Mac", true,
                                     Azione{Comando::resetMouse},
                                     "Se il mouse resta bloccato nel PC: rimette Deskflow in "
                                     "modalità Mac senza cambiare il monitor");
    mouse.spazio = true;
    s.contenuto.push_back(Blocchi::riga("mouse", {std::move(mouse)}));

    if (!Schermo::acquisizioneDisponibile()) return s;
    s.contenuto.push_back(
        Blocchi::interruttore("acquisizione", "Mouse sul PC via acquisizione HDMI",
                              m.acquisizione(), true, Azione{Comando::acquisizione}));
    s.contenuto.push_back(Blocchi::testo(
        "acquisizione.nota",
        parole.testo("Per il PC visto sul Mac con la scheda di acquisizione (OBS o QuickTime): "
                     "⌃⌥⌘W passa mouse e tastiera al PC, ⌃⌥⌘M li riporta sul Mac (valgono anche "
                     "con la tastiera sul PC). Il monitor non cambia; cambiando modalità del "
                     "monitor si spegne.")));
    // Until the user has chosen, the stored setting is absent and finestraOBSPredefinita supplies
    // true. The box can be ticked yet disabled, because it is enabled only while capture itself is
    // on.
    Blocco obs = Blocchi::interruttore(
        "finestraOBS", "Passa al PC con un clic nel proiettore di OBS",
        Mondo::corrente()
            .impostazioni()
            .booleano(std::string(chiaveFinestraOBS))
            .value_or(finestraOBSPredefinita),
        m.acquisizione(), Azione{Comando::finestraOBS});
    obs.casella = true;
    s.contenuto.push_back(std::move(obs));
    s.contenuto.push_back(Blocchi::testo(
        "finestraOBS.nota",
        parole.testo("Un clic nella finestra «Proiettore» di OBS, ovunque sia e comunque sia "
                     "grande, porta mouse e tastiera sul PC nel punto cliccato; ⌃⌥⌘M li riporta "
                     "sul Mac. Serve il permesso Accessibilità.")));
    if (std::optional<Blocco> assenti = Blocchi::clicAssenti())
        s.contenuto.push_back(std::move(*assenti));
    return s;
}

// ingressi is passed in by sezioni, which has already checked that it is not empty; the same list
// feeds the grid and the picker, so the two agree on names and values.
Sezione ingresso(const PannelloModel& m, const std::vector<Opzione>& ingressi) {
    Sezione s = Blocchi::sezione("Ingresso", "cable.connector", "ingresso", ingressoAttuale(m));
    const Collegamenti::Stato& stato = m.collegamenti();
    const std::optional<int> corrente = CursoriPannello::valore(m, Ctrl::ingresso);

    std::vector<Blocco::Opzione> opzioni;
    opzioni.reserve(ingressi.size());
    for (const Opzione& x : ingressi) {
        // Each label joins the input's name with its role, as in "HDMI-1 · computer acceso" for an
        // input named HDMI-1 that is in presenti. With no current value known, no option is
        // ticked.
        opzioni.push_back({x.nome + " · " + Blocchi::parole().testo(ruolo(stato, x.valore)),
                           x.valore, corrente == x.valore});
    }
    s.contenuto.push_back(Blocchi::scelte("ingressi", std::move(opzioni),
                                          m.collegato() && !m.cambioInCorso() && !m.rilevamento(),
                                          Azione{Comando::ingresso}, 1));

    // The picker names the inputs as the monitor does.
    std::vector<Blocco::Opzione> mac =
        Blocchi::opzioni(ingressi, [&stato](int v) { return stato.mac == v; });
    // With the Mac's input unknown the picker would have no selected entry, so a selected
    // placeholder is put first. Its value -1 marks that no input is chosen.
    if (!stato.mac) mac.insert(mac.begin(), {L("non rilevato"), -1, true});

    std::vector<Blocco> riga;
    riga.push_back(Blocchi::testo("mac.etichetta", Blocchi::parole().testo("Il Mac è su"),
                                  Blocco::Stile::normale));
    riga.push_back(Blocchi::selettore("mac", std::move(mac), true, Azione{Comando::impostaMac}));
    // The spinner exists only during a detection, so the row has four blocks then and three
    // otherwise. Index 2, after the label and the picker, is the spinner in the first case and the
    // button in the second; adding a block before it means changing the index used below.
    if (m.rilevamento()) riga.push_back(Blocchi::attesa("rilevamento"));
    Blocco rileva = Blocchi::pulsante(
        "rileva", "Rileva collegamenti", m.collegato() && !m.cambioInCorso() && !m.rilevamento(),
        Azione{Comando::rilevaCollegamenti},
        "Prova gli ingressi del monitor per sapere dove c'è un computer acceso (quelli con un "
        "computer si vedono per un attimo)");
    riga.push_back(std::move(rileva));
    // The flexible space goes before the spinner, or before the button without one.
    riga[2].spazio = true;
    s.contenuto.push_back(Blocchi::riga("collegamenti", std::move(riga)));

    s.contenuto.push_back(Blocchi::testo(
        "spiegazione",
        Blocchi::parole().testo(
            "Il monitor accetta un ingresso solo se lì c'è un computer acceso: Velarco lo "
            "controlla a ogni cambio (menu, scorciatoie, ⌃⌥⌘I) e, se non c'è segnale, lo dice e "
            "non cambia niente. Gli ingressi usati si imparano da soli, anche quando li cambi "
            "dall'OSD.")));
    return s;
}

}  // namespace

// Looks the cached value up in the monitor's list by value and returns the first match's name.
std::optional<std::string> ingressoAttuale(const PannelloModel& m) {
    const std::optional<int> corrente = CursoriPannello::valore(m, Ctrl::ingresso);
    if (!corrente) return std::nullopt;
    for (const Opzione& x : MonitorASUS::shared().ingressi()) {
        if (x.valore == *corrente) return x.nome;
    }
    return std::nullopt;
}

// The sections are independent, and the result is empty when neither condition holds. The input
// section needs both the control and at least one listed input, since its grid would otherwise
// have nothing to offer.
std::vector<Sezione> sezioni(const PannelloModel& m) {
    const MonitorASUS& monitor = MonitorASUS::shared();
    std::vector<Sezione> elenco;
    if (Schermo::available()) elenco.push_back(macPC(m, monitor));
    const std::vector<Opzione> ingressi = monitor.ingressi();
    if (monitor.supporta(Ctrl::ingresso) && !ingressi.empty()) {
        elenco.push_back(ingresso(m, ingressi));
    }
    return elenco;
}

}  // namespace velarco::SchedaIngressi
