/*
 * Fills the plain Blocco and Sezione values that describe a panel; nothing is drawn and no action
 * is run here. A builder starts from a default Blocco, sets its tipo and the fields that kind
 * uses, and moves its by-value arguments in, so whatever it doesn't set keeps Blocco's default.
 * Titles and captions passed as string_view go through parole(), while ready-made strings are
 * stored as they come. The last functions ask the current Mondo's platform for a reason and,
 * through rigaMotivo, turn it into a warning line or into nothing.
 */
#include "descrizioni/Blocchi.h"

#include <cstdint>
#include <utility>

#include "base/Impostazioni.h"
#include "base/L.h"
#include "descrizioni/AvvisiPiattaforma.h"
#include "mondo/Mondo.h"
#include "platform/GestioneColore.h"
#include "platform/Piattaforma.h"

namespace velarco::Blocchi {

ParoleDiSistema& parole() {
    // The platform must already hold its words when a text is built, since the translating
    // builders all come through here.
    return *Mondo::corrente().piattaforma().parole;
}

std::string chiaveSezione(std::string_view chiave) {
    // The same prefix must serve for reading and for storing the folded state; for "x" the key is
    // "sezione.x".
    return "sezione." + std::string(chiave);
}

Sezione sezione(std::string_view titolo, std::string_view icona, std::string chiave,
                std::optional<std::string> nota, bool aperta, bool collassabile) {
    Sezione s;
    s.titolo = parole().testo(titolo);
    s.icona = std::string(icona);
    s.nota = std::move(nota);
    s.collassabile = collassabile;
    // A fixed card is open without the settings being read. A collapsible one takes the stored
    // value and falls back to `aperta` only when none is stored, so a stored false wins over a
    // default of true.
    s.aperta = !collassabile ||
               Mondo::corrente().impostazioni().booleano(chiaveSezione(chiave)).value_or(aperta);
    // Moved last, because the lookup above still needs the key.
    s.chiave = std::move(chiave);
    return s;
}

Blocco scelte(std::string chiave, std::vector<Blocco::Opzione> opzioni, bool abilitato,
              Azione azione, int colonne) {
    Blocco b;
    b.tipo = Blocco::Tipo::scelte;
    b.chiave = std::move(chiave);
    // Labels are translated in place before the list is moved into the block, so callers pass them
    // untranslated; selettore, by contrast, leaves its option texts alone.
    for (auto& opzione : opzioni) opzione.testo = parole().testo(opzione.testo);
    b.opzioni = std::move(opzioni);
    b.abilitato = abilitato;
    b.colonne = colonne;
    b.azione = std::move(azione);
    return b;
}

std::vector<Blocco::Opzione> opzioni(const std::vector<Opzione>& elenco,
                                     const std::function<bool(int valore)>& selezionata) {
    std::vector<Blocco::Opzione> risultato;
    risultato.reserve(elenco.size());
    for (const Opzione& o : elenco) {
        // The name is copied untranslated, which suits scelte. The predicate alone decides the
        // selection, so no option is marked if it rejects every value, and several are if it
        // accepts several.
        risultato.push_back({o.nome, o.valore, selezionata(o.valore)});
    }
    return risultato;
}

Blocco etichetta(std::string chiave, std::string_view testo) {
    Blocco b;
    b.tipo = Blocco::Tipo::etichetta;
    b.chiave = std::move(chiave);
    b.testo = parole().testo(testo);
    b.stile = Blocco::Stile::attenuato;
    return b;
}

Blocco rigaInfo(std::string chiave, std::string_view nome, std::string valore) {
    Blocco b;
    b.tipo = Blocco::Tipo::rigaInfo;
    b.chiave = std::move(chiave);
    b.testo = parole().testo(nome);
    b.valore = std::move(valore);
    return b;
}

Blocco testo(std::string chiave, std::string testo, Blocco::Stile stile, std::string icona) {
    Blocco b;
    b.tipo = Blocco::Tipo::testo;
    b.chiave = std::move(chiave);
    b.testo = std::move(testo);
    b.stile = stile;
    b.icona = std::move(icona);
    return b;
}

Blocco interruttore(std::string chiave, std::string_view titolo, bool attivo, bool abilitato,
                    Azione azione) {
    Blocco b;
    b.tipo = Blocco::Tipo::interruttore;
    b.chiave = std::move(chiave);
    b.testo = parole().testo(titolo);
    b.attivo = attivo;
    b.abilitato = abilitato;
    b.azione = std::move(azione);
    return b;
}

Blocco pulsante(std::string chiave, std::string_view titolo, bool abilitato, Azione azione,
                std::string_view suggerimento) {
    Blocco b;
    b.tipo = Blocco::Tipo::pulsante;
    b.chiave = std::move(chiave);
    b.testo = parole().testo(titolo);
    b.abilitato = abilitato;
    b.azione = std::move(azione);
    // An empty hint is not sent for translation; the field stays empty, which means no tooltip.
    if (!suggerimento.empty()) b.suggerimento = parole().testo(suggerimento);
    return b;
}

Blocco selettore(std::string chiave, std::vector<Blocco::Opzione> opzioni, bool abilitato,
                 Azione azione, int larghezza) {
    Blocco b;
    b.tipo = Blocco::Tipo::selettore;
    b.chiave = std::move(chiave);
    b.opzioni = std::move(opzioni);
    b.abilitato = abilitato;
    b.azione = std::move(azione);
    b.larghezzaFissa = larghezza;
    return b;
}

Blocco rigaLink(std::string chiave, std::string icona, std::string titolo, std::string sotto,
                Azione azione) {
    Blocco b;
    b.tipo = Blocco::Tipo::rigaLink;
    b.chiave = std::move(chiave);
    b.icona = std::move(icona);
    b.testo = std::move(titolo);
    b.dettaglio = std::move(sotto);
    b.azione = std::move(azione);
    return b;
}

Blocco testoFormattato(std::string chiave, std::string testo) {
    Blocco b;
    b.tipo = Blocco::Tipo::testoFormattato;
    b.chiave = std::move(chiave);
    b.testo = std::move(testo);
    // Only the command is set here; the address comes from the link that is used.
    b.azione = Azione{Comando::link};
    return b;
}

Blocco attesa(std::string chiave) {
    Blocco b;
    b.tipo = Blocco::Tipo::attesa;
    b.chiave = std::move(chiave);
    return b;
}

Blocco divisore(std::string chiave) {
    Blocco b;
    b.tipo = Blocco::Tipo::divisore;
    b.chiave = std::move(chiave);
    return b;
}

Blocco voceSchermo(const SchermoCollegato& schermo) {
    Blocco b;
    b.tipo = Blocco::Tipo::voceSchermo;
    // The display's id serves as both key and argument: id 7 gives "schermo.7" and an action with
    // numeri {7}, so the row keeps its identity when the name or resolution changes.
    b.chiave = "schermo." + std::to_string(schermo.id);
    b.testo = schermo.nome;
    b.dettaglio = schermo.risoluzione;
    if (schermo.principale) {
        // The mark is appended to the resolution already in `dettaglio`, after a middle dot, so
        // that assignment has to come first.
        b.dettaglio += " \u00B7 " + parole().testo("principale (barra dei menu e Dock)");
    }
    b.icona = schermo.principale ? "largecircle.fill.circle" : "circle";
    b.attivo = schermo.principale;
    b.ampio = true;
    b.azione = Azione{Comando::rendiPrincipale, {}, {static_cast<std::int64_t>(schermo.id)}};
    return b;
}

Blocco riga(std::string chiave, std::vector<Blocco> figli) {
    Blocco b;
    b.tipo = Blocco::Tipo::riga;
    b.chiave = std::move(chiave);
    b.figli = std::move(figli);
    return b;
}

Blocco iconaApp(std::string chiave, std::string percorso, std::string nome) {
    Blocco b;
    b.tipo = Blocco::Tipo::iconaApp;
    b.chiave = std::move(chiave);
    b.valore = std::move(percorso);
    b.testo = std::move(nome);
    return b;
}

Blocco anteprimaZone(std::string chiave, const Finestre::Layout& layout, Azione azione) {
    Blocco b;
    b.tipo = Blocco::Tipo::anteprimaZone;
    b.chiave = std::move(chiave);
    b.zone.reserve(layout.zone.size());
    for (const Finestre::Zona& zona : layout.zone) {
        // The fields follow the order of Blocco::Zona: id, name, x, y, width, height. The
        // rectangle is copied unscaled and the layout's order is kept, since a click is answered
        // with the zone's index.
        b.zone.push_back({zona.id, L(zona.nome), zona.r.x, zona.r.y, zona.r.larghezza,
                          zona.r.altezza});
    }
    b.azione = std::move(azione);
    return b;
}

namespace {

// The warning line that says why the platform lacks a feature, as every view shows it.
template <typename Motivo, typename Riga>
std::optional<Blocco> rigaMotivo(std::string chiave, const std::optional<Motivo>& motivo,
                                 Riga riga) {
    // One template serves the enum reasons and the ProblemaColore structure, as `riga` is
    // whichever function takes that type. It already returns interface language, so it goes to
    // testo, which doesn't translate again. The block keeps only the finished text, not the
    // reason.
    if (!motivo) return std::nullopt;
    return testo(std::move(chiave), riga(*motivo), Blocco::Stile::avviso,
                 "exclamationmark.triangle.fill");
}

}  // namespace

std::optional<Blocco> schermiFissi() {
    // The reason is asked for at each call and not cached, so the line disappears from the next
    // description once the platform reports none.
    return rigaMotivo("schermiFissi", Mondo::corrente().piattaforma().display->motivoFissi(),
                      &rigaDisplayFissi);
}

std::optional<Blocco> scorciatoieAssenti() {
    return rigaMotivo("scorciatoieAssenti",
                      Mondo::corrente().piattaforma().tastiRapidi->motivoAssenza(),
                      &rigaScorciatoieAssenti);
}

std::optional<Blocco> primoPianoAssente() {
    // Shortcuts, front application, windows and clicks share a reason type but ask different
    // services, so one can be missing while another works; each has its own key and sentence.
    return rigaMotivo("primoPianoAssente",
                      Mondo::corrente().piattaforma().areaDiLavoro->motivoPrimoPiano(),
                      &rigaPrimoPianoAssente);
}

std::optional<Blocco> finestreAssenti() {
    return rigaMotivo("finestreAssenti",
                      Mondo::corrente().piattaforma().accessibilita->motivoAssenza(),
                      &rigaFinestreAssenti);
}

std::optional<Blocco> clicAssenti() {
    return rigaMotivo("clicAssenti", Mondo::corrente().piattaforma().eventi->motivoAssenza(),
                      &rigaClicAssenti);
}

std::optional<Blocco> problemaColore() {
    // Here the optional holds a whole problem, with the manager's name and detail, and not just an
    // enum value.
    return rigaMotivo("problemaColore", Mondo::corrente().piattaforma().gestioneColore->problema(),
                      &rigaProblemaColore);
}

}  // namespace velarco::Blocchi
