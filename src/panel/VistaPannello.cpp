/*
 * Turns the panel model into a VistaPannello, a plain description of header, sidebar and the
 * chosen tab's sections, and turns such descriptions into text. descrivi fills the header, reads
 * the stored tab, lists the tabs that can be shown and calls the builder of the chosen one alone.
 * The text side walks the finished structure, never the model, so what it prints is what the
 * description holds. Both sides go through one table or switch per question: costruttore for the
 * tabs, nomeTipo and nomeStile for the words printed.
 */
#include "panel/VistaPannello.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "app/AvvisiPiattaforma.h"
#include "base/Impostazioni.h"
#include "base/L.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "panel/Blocchi.h"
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
    // The sidebar and the content both ask here, so a tab gains its entry and its sections with a
    // single change. The final return covers a value that no case names.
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
        // The manual arrives with its own subsystem.
        case Scheda::manuale:
            return nullptr;
    }
    return nullptr;
}

// The series goes before the model name, except for the standard series, where the model stands
// alone.
std::string titolo(const PannelloModel& m) {
    if (!m.collegato()) return L("Nessun monitor ASUS");
    const MonitorASUS& monitor = MonitorASUS::shared();
    const MonitorASUS::Serie serie = monitor.serie();
    if (serie == MonitorASUS::Serie::standard) return monitor.modello();
    return std::string(MonitorASUS::rawValue(serie)) + " " + monitor.modello();
}

// Joins the parts that are known, for instance "sRGB · ruotato 90° · tutto Mac" for that mode, a
// rotation of 90 and a Mac screen. A part that is unknown is skipped.
std::string stato(const PannelloModel& m) {
    if (!m.collegato()) return L("Collega un monitor ASUS");
    std::string riga;
    // The separator is added only when something is already there, so the line neither starts nor
    // ends with one, whichever parts are missing.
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
        // Anything other than pc or pbp, an unknown mode included, is shown as all Mac.
        const std::optional<std::string>& modo = m.modoSchermo();
        if (modo == "pc") {
            aggiungi(L("tutto PC"));
        } else if (modo == "pbp") {
            aggiungi(L("schermo diviso"));
        } else {
            aggiungi(Blocchi::parole().testo("tutto Mac"));
        }
    }
    return riga;
}

// The stored tab; a word that names no tab reads as the default.
Scheda schedaScelta() {
    // Falls back to the default in two steps: nothing stored, then a stored word that daRawValue
    // does not recognise.
    const std::optional<std::string> raw = Mondo::corrente().impostazioni().testo(Scheda::chiave);
    if (!raw) return Scheda::predefinita;
    return Scheda::daRawValue(*raw).value_or(Scheda::predefinita);
}

}  // namespace

// The header comes first and is complete even with no monitor. vista.scheda has to be set before
// the sidebar loop, which compares each tab with it to mark the selected one.
VistaPannello VistaPannello::descrivi(const PannelloModel& m) {
    VistaPannello vista;
    vista.intestazione.titolo = titolo(m);
    vista.intestazione.stato = stato(m);
    // A bus that exists but cannot be opened is why no monitor answers: say what to do.
    const std::vector<ProblemaAccesso> problemi =
        Mondo::corrente().piattaforma().serviziAV->problemiAccesso();
    // One line is added per problem, so the status can span several lines.
    for (const ProblemaAccesso& problema : problemi) {
        vista.intestazione.stato += "\n" + rigaProblemaAccesso(problema);
    }
    // A monitor that stopped answering says what went wrong last, unless that is the missing
    // connection such a bus already explains.
    const std::optional<ErroreDDC> silenzio = m.silenzioMonitor();
    // Hides the error in one case only: it is nessunMonitor and at least one access problem has
    // been listed. Any other error is still shown beside the problems, and nessunMonitor itself is
    // shown when the list is empty.
    const bool spiegato = silenzio == ErroreDDC::nessunMonitor && !problemi.empty();
    if (silenzio && m.collegato() && !spiegato) {
        vista.intestazione.stato += "\n" + L("Il monitor non risponde: %@", descrizione(*silenzio));
    }
    vista.intestazione.collegato = m.collegato();
    vista.intestazione.suggerimento =
        L(m.collegato() ? "Monitor collegato" : "Monitor non collegato");
    vista.scheda = schedaScelta();
    for (Scheda s : Scheda::allCases) {
        // A tab needs both: to be available and to have a builder. The manual has no builder, so
        // it is skipped here even if it is available.
        if (!s.disponibile() || !costruttore(s)) continue;
        vista.schede.push_back({s, L(s.titolo()), std::string(s.icona()), s == vista.scheda});
    }
    // Only the chosen tab is built, so the other builders do not run. With no builder the sections
    // stay empty.
    if (const Costruttore costruisci = costruttore(vista.scheda)) vista.sezioni = costruisci(m);
    return vista;
}

namespace {

// These words are part of the text output, so changing one changes the description of each block
// of that type. The question mark is reached only by a value outside the cases.
std::string_view nomeTipo(Blocco::Tipo tipo) {
    switch (tipo) {
        case Blocco::Tipo::cursore:
            return "cursore";
        case Blocco::Tipo::scelte:
            return "scelte";
        case Blocco::Tipo::etichetta:
            return "etichetta";
        case Blocco::Tipo::rigaInfo:
            return "rigaInfo";
        case Blocco::Tipo::testo:
            return "testo";
        case Blocco::Tipo::interruttore:
            return "interruttore";
        case Blocco::Tipo::selettore:
            return "selettore";
        case Blocco::Tipo::pulsante:
            return "pulsante";
        case Blocco::Tipo::voceSchermo:
            return "voceSchermo";
        case Blocco::Tipo::attesa:
            return "attesa";
        case Blocco::Tipo::divisore:
            return "divisore";
        case Blocco::Tipo::riga:
            return "riga";
        case Blocco::Tipo::anteprimaZone:
            return "anteprimaZone";
        case Blocco::Tipo::iconaApp:
            return "iconaApp";
        case Blocco::Tipo::casellaTasti:
            return "casellaTasti";
    }
    return "?";
}

std::string_view nomeStile(Blocco::Stile stile) {
    switch (stile) {
        case Blocco::Stile::normale:
            return "normale";
        case Blocco::Stile::attenuato:
            return "attenuato";
        case Blocco::Stile::avviso:
            return "avviso";
        case Blocco::Stile::distruttivo:
            return "distruttivo";
        case Blocco::Stile::titolo:
            return "titolo";
    }
    return "?";
}

// A theme colour by its name; one of no name by its two values.
std::string nomeColore(const Tema::Colore& c) {
    // The colours are compared by value and in this order, so if two theme colours were equal the
    // first name listed would be printed for both.
    constexpr std::array<std::pair<Tema::Colore, std::string_view>, 10> nomi{{
        {Tema::panel, "panel"}, {Tema::card, "card"}, {Tema::chip, "chip"},
        {Tema::line, "line"}, {Tema::text, "text"}, {Tema::muted, "muted"},
        {Tema::orange, "orange"}, {Tema::control, "control"}, {Tema::green, "green"},
        {Tema::red, "red"},
    }};
    for (const auto& [colore, nome] : nomi) {
        if (colore == c) return std::string(nome);
    }
    // Two groups of six hex digits, a slash and the terminator take 14 characters, which fit in
    // 16. Values of 0xFF and 0x102030, for example, print as 0000FF/102030.
    char testo[16];
    std::snprintf(testo, sizeof testo, "%06X/%06X", c.chiaro, c.scuro);
    return testo;
}

// Adds the quotes and nothing else: quotes or line breaks inside the text are kept as they are, so
// a status of several lines prints on several lines.
std::string citato(std::string_view testo) {
    return "\"" + std::string(testo) + "\"";
}

// Four significant digits keep the output short and steady: a third prints as 0.3333, a half as
// 0.5 and one as 1, without trailing zeros.
std::string frazione(double x) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%.4g", x);
    return testo;
}

// The parameter and the numbers appear only when present. A parameter x with the numbers 1 and 2
// gives the command's name followed by "x" [1, 2].
std::string azione(const Azione& a) {
    std::string testo = "-> " + std::string(a.comando.nome());
    if (!a.parametro.empty()) testo += " " + citato(a.parametro);
    if (!a.numeri.empty()) {
        testo += " [";
        for (std::size_t i = 0; i < a.numeri.size(); ++i) {
            if (i > 0) testo += ", ";
            testo += std::to_string(a.numeri[i]);
        }
        testo += "]";
    }
    return testo;
}

// Writes one line for the block, then its options, zones and children, each one level deeper;
// children recurse, so nesting of any depth shows as indentation of two spaces per level. The
// order of the parts is fixed. Most attributes print only when set, which keeps ordinary blocks
// short.
void descriviBlocco(const Blocco& b, int livello, std::string& testo) {
    const std::string margine(static_cast<std::size_t>(livello) * 2, ' ');
    testo += margine;
    testo += nomeTipo(b.tipo);
    testo += " " + b.chiave;
    if (!b.testo.empty()) testo += " " + citato(b.testo);
    if (!b.dettaglio.empty()) testo += " / " + citato(b.dettaglio);
    if (!b.valore.empty()) testo += " = " + b.valore;
    // The range makes sense for sliders alone: a maximum of 100 prints as (0…100).
    if (b.tipo == Blocco::Tipo::cursore) testo += " (0…" + std::to_string(b.max) + ")";
    testo += b.abilitato ? " on" : " off";
    // For these two types the unticked state is printed as well, because its absence would not
    // tell "off" from "not applicable". The enabled state just before it is a separate matter: a
    // block can read "off [x]".
    if (b.tipo == Blocco::Tipo::interruttore || b.tipo == Blocco::Tipo::voceSchermo) {
        testo += b.attivo ? " [x]" : " [ ]";
    }
    if (b.tipo == Blocco::Tipo::casellaTasti && b.attivo) testo += " in ascolto";
    if (b.tipo == Blocco::Tipo::scelte) testo += " colonne " + std::to_string(b.colonne);
    if (b.stile != Blocco::Stile::normale) testo += " stile " + std::string(nomeStile(b.stile));
    if (!b.icona.empty()) testo += " icona " + b.icona;
    if (b.colore) testo += " colore " + nomeColore(*b.colore);
    if (b.casella) testo += " casella";
    if (b.ampio) testo += " ampio";
    if (b.spazio) testo += " spazio";
    if (b.fondo) testo += " fondo";
    // A width of zero means that none was fixed, so it is not printed.
    if (b.larghezzaFissa > 0) testo += " larghezza " + std::to_string(b.larghezzaFissa);
    if (b.cifre) testo += " cifre";
    if (!b.suggerimento.empty()) testo += " aiuto " + citato(b.suggerimento);
    if (b.azione) testo += " " + azione(*b.azione);
    testo += '\n';
    const std::string margineFigli(static_cast<std::size_t>(livello + 1) * 2, ' ');
    for (const Blocco::Opzione& o : b.opzioni) {
        testo += margineFigli + (o.selezionata ? "[x] " : "[ ] ") + citato(o.testo) + " = " +
                 std::to_string(o.valore) + '\n';
    }
    // Position first, then size: a zone covering the right half reads 0.5 0 0.5x1 when its
    // coordinates are fractions of the whole.
    for (const Blocco::Zona& z : b.zone) {
        testo += margineFigli + "zona " + z.id + " " + citato(z.nome) + " " + frazione(z.x) + " " +
                 frazione(z.y) + " " + frazione(z.larghezza) + "x" + frazione(z.altezza) + '\n';
    }
    for (const Blocco& figlio : b.figli) descriviBlocco(figlio, livello + 1, testo);
}

}  // namespace

// Starts at level 0, so the block's own line has no indentation and its children have two spaces.
std::string descrizioneTestuale(const Blocco& blocco) {
    std::string testo;
    descriviBlocco(blocco, 0, testo);
    return testo;
}

// The leading line break leaves an empty line before each section when several are printed in a
// row. The blocks start at level 1 to sit under the heading.
std::string descrizioneTestuale(const Sezione& s) {
    std::string testo = "\n§ " + s.chiave + " " + citato(s.titolo) + " icona " + s.icona;
    if (s.nota) testo += " nota " + citato(*s.nota);
    testo += s.collassabile ? " pieghevole" : " fissa";
    testo += s.aperta ? " aperta" : " chiusa";
    testo += '\n';
    for (const Blocco& b : s.contenuto) descriviBlocco(b, 1, testo);
    return testo;
}

// Prints the header, the sidebar entries with the selected one marked, the chosen tab and then its
// sections. The chosen tab has its own line because the sidebar may not contain it: a tab without
// a builder has no entry there.
std::string descrizioneTestuale(const VistaPannello& vista) {
    const VistaPannello::Intestazione& i = vista.intestazione;
    std::string testo;
    testo += "titolo " + citato(i.titolo) + '\n';
    testo += "stato " + citato(i.stato) + '\n';
    testo += i.collegato ? "punto verde" : "punto rosso";
    testo += " aiuto " + citato(i.suggerimento) + '\n';
    testo += "schede\n";
    for (const VistaPannello::VoceScheda& voce : vista.schede) {
        testo += voce.selezionata ? "  [x] " : "  [ ] ";
        testo += voce.scheda.rawValue();
        testo += " " + citato(voce.titolo) + " icona " + voce.icona + '\n';
    }
    testo += "scheda " + std::string(vista.scheda.rawValue()) + '\n';
    for (const Sezione& s : vista.sezioni) testo += descrizioneTestuale(s);
    return testo;
}

// For blocks that belong to no section: they are printed one after another at level 0, without a
// heading, and an empty list gives an empty string.
std::string descrizioneTestuale(const std::vector<Blocco>& blocchi) {
    std::string testo;
    for (const Blocco& b : blocchi) descriviBlocco(b, 0, testo);
    return testo;
}

}  // namespace velarco
