/*
 * Turns the panel model, the monitor singleton and the stored tab choice into a PannelloView
 * value, and that value into text. descrivi builds the header first, appending warnings to the
 * status, then the sidebar, then the chosen tab's sections through the function that costruttore
 * picks. The same lookup decides whether a tab is listed, so sidebar and content draw on one
 * table. Nothing is kept between calls here: a changed model or setting shows only when the view
 * is described again.
 */
#include "panel/PannelloView.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Impostazioni.h"
#include "base/L.h"
#include "descrizioni/AvvisiPiattaforma.h"
#include "descrizioni/Blocchi.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "monitor/UltimoAvviso.h"
#include "panel/ManualeView.h"
#include "panel/PannelloModel.h"
#include "panel/SchedaColore.h"
#include "panel/SchedaFinestre.h"
#include "panel/SchedaGenerale.h"
#include "panel/SchedaImmagine.h"
#include "panel/SchedaIngressi.h"
#include "panel/SchedaPresetApp.h"
#include "panel/SchedaRotazione.h"
#include "panel/SchedaSistema.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

using Costruttore = std::vector<Sezione> (*)(const PannelloModel&);

// What builds a tab's sections; none for a tab whose content does not exist yet, which then
// stays out of the sidebar. The one place where a tab's content plugs in.
Costruttore costruttore(Scheda scheda) {
    // Each named tab has its case and there is no default, so a newly added tab falls through to
    // nullptr until it gets a builder here.
    switch (scheda) {
        case Scheda::generale:
            return &SchedaGenerale::sezioni;
        case Scheda::immagine:
            return &SchedaImmagine::sezioni;
        case Scheda::colore:
            return &SchedaColore::sezioni;
        case Scheda::macpc:
            return &SchedaIngressi::sezioni;
        case Scheda::finestre:
            return &SchedaFinestre::sezioni;
        case Scheda::rotazione:
            return &SchedaRotazione::sezioni;
        case Scheda::sistema:
            return &SchedaSistema::sezioni;
        case Scheda::app:
            return &SchedaPresetApp::sezioni;
        case Scheda::manuale:
            return &ManualeView::sezioniPannello;
    }
    return nullptr;
}

// Without a monitor the fixed text is returned before the monitor singleton is asked for anything.
// The standard series has no prefix, so its model stands alone; any other series is written before
// the model, with a space between.
std::string titolo(const PannelloModel& m) {
    if (!m.collegato()) return L("Nessun monitor ASUS");
    const MonitorASUS& monitor = MonitorASUS::shared();
    const MonitorASUS::Serie serie = monitor.serie();
    if (serie == MonitorASUS::Serie::standard) return monitor.modello();
    return std::string(MonitorASUS::rawValue(serie)) + " " + monitor.modello();
}

std::string stato(const PannelloModel& m) {
    if (!m.collegato()) return L("Collega un monitor ASUS");
    std::string riga;
    // Puts the separator before a part only when the line already has one, so a skipped part
    // leaves no stray dot: rotation 0 and mode "pbp" with no ProArt mode read "orizzontale ·
    // schermo diviso" before translation.
    const auto aggiungi = [&riga](const std::string& parte) {
        if (!riga.empty()) riga += " \u00B7 ";
        riga += parte;
    };
    if (const std::optional<ModoProArt> modo = m.modo();
        modo && MonitorASUS::shared().haModiProArt()) {
        aggiungi(modo->nome);
    }
    if (const std::optional<int> gradi = m.rotazione()) {
        aggiungi(*gradi == 0 ? L("orizzontale") : L("ruotato %d°", *gradi));
    }
    if (Schermo::available()) {
        const std::optional<std::string>& modo = m.modoSchermo();
        if (modo == "pc") {
            aggiungi(L("tutto PC"));
        } else if (modo == "pbp") {
            aggiungi(L("schermo diviso"));
        } else {
            // Also reached while the screen mode is unknown, since an empty optional equals
            // neither word.
            aggiungi(Blocchi::parole().testo("tutto Mac"));
        }
    }
    return riga;
}

// The stored tab; a word that names no tab reads as the default.
Scheda schedaScelta() {
    const std::optional<std::string> raw = Mondo::corrente().impostazioni().testo(Scheda::chiave);
    if (!raw) return Scheda::predefinita;
    return Scheda::daRawValue(*raw).value_or(Scheda::predefinita);
}

}  // namespace

PannelloView PannelloView::descrivi(const PannelloModel& m) {
    PannelloView vista;
    vista.intestazione.titolo = titolo(m);
    // The base line has to be set before the warnings below, which append to it with a leading
    // line break.
    vista.intestazione.stato = stato(m);
    // A bus that exists but cannot be opened is why no monitor answers: say what to do.
    const std::vector<ProblemaAccesso> problemi =
        Mondo::corrente().piattaforma().serviziAV->problemiAccesso();
    for (const ProblemaAccesso& problema : problemi) {
        vista.intestazione.stato += "\n" + rigaProblemaAccesso(problema);
    }
    // A monitor that stopped answering says what went wrong last, unless that is the missing
    // connection such a bus already explains.
    const std::optional<ErroreDDC> silenzio = m.silenzioMonitor();
    // False while the monitor answers, as an empty optional never equals an error. An error other
    // than nessunMonitor is still shown beside an access problem.
    const bool spiegato = silenzio == ErroreDDC::nessunMonitor && !problemi.empty();
    if (silenzio && m.collegato() && !spiegato) {
        vista.intestazione.stato += "\n" + L("Il monitor non risponde: %@", descrizione(*silenzio));
    }
    if (const std::optional<std::string> avviso = UltimoAvviso::shared().riga())
        vista.intestazione.stato += "\n" + *avviso;
    vista.intestazione.collegato = m.collegato();
    const MonitorASUS& monitor = MonitorASUS::shared();
    // One candidate leaves nothing to choose, so the list stays empty. From two on, nomeDistinto
    // gets the full list along with the candidate, and the entry's action carries the numbers of
    // the EDID, not the display id.
    if (const std::vector<MonitorASUS::Candidato> candidati = monitor.candidati();
        candidati.size() > 1) {
        for (const MonitorASUS::Candidato& c : candidati) {
            vista.intestazione.monitor.push_back({MonitorASUS::nomeDistinto(c, candidati),
                                                  c.id == monitor.displayID(),
                                                  Azione{Comando::scegliMonitor, {}, c.edid.numeri()}});
        }
    }
    vista.intestazione.suggerimento =
        L(m.collegato() ? "Monitor collegato" : "Monitor non collegato");
    vista.scheda = schedaScelta();
    for (Scheda s : Scheda::allCases) {
        // The stored tab can be skipped here too; then no sidebar entry is selected, yet its
        // sections are still built below.
        if (!s.disponibile() || !costruttore(s)) continue;
        vista.schede.push_back({s, L(s.titolo()), std::string(s.icona()), s == vista.scheda});
    }
    if (const Costruttore costruisci = costruttore(vista.scheda)) vista.sezioni = costruisci(m);
    if (vista.scheda == Scheda::manuale) {
        const ManualeView& manuale = ManualeView::shared();
        vista.barra = manuale.barra();
        vista.pagina = manuale.paginaMostrata();
    }
    return vista;
}

// The order of the lines is part of the result, so moving one changes the text for the same view.
// The chosen tab gets its own line after the list, which keeps it visible when the list does not
// contain it.
std::string descrizioneTestuale(const PannelloView& vista) {
    const PannelloView::Intestazione& i = vista.intestazione;
    std::string testo;
    testo += "titolo " + citazione(i.titolo) + '\n';
    testo += "stato " + citazione(i.stato) + '\n';
    testo += i.collegato ? "punto verde" : "punto rosso";
    testo += " aiuto " + citazione(i.suggerimento) + '\n';
    for (const PannelloView::Intestazione::Monitor& monitor : i.monitor) {
        testo += std::string(monitor.guidato ? "  [x] " : "  [ ] ") + "monitor " +
                 citazione(monitor.titolo) + '\n';
    }
    testo += "schede\n";
    for (const PannelloView::VoceScheda& voce : vista.schede) {
        testo += voce.selezionata ? "  [x] " : "  [ ] ";
        testo += voce.scheda.rawValue();
        testo += " " + citazione(voce.titolo) + " icona " + voce.icona + '\n';
    }
    testo += "scheda " + std::string(vista.scheda.rawValue()) + '\n';
    if (!vista.pagina.empty()) testo += "pagina " + vista.pagina + '\n';
    testo += descrizioneTestuale(vista.barra);
    for (const Sezione& s : vista.sezioni) testo += descrizioneTestuale(s);
    return testo;
}

}  // namespace velarco
