/*
 * Describes the shortcut editor as blocks and turns its commands and key presses into changes of
 * the Scorciatoie object. Between calls it remembers which action is being recorded and, per
 * action, why the last attempt was refused; descrivi() builds the whole view from these and from
 * the stored assignments. esegui() starts a recording, and tasto() takes the next press, asks
 * conflitto() and calls imposta() when there is no objection. Any press taken while recording also
 * ends it.
 */
#include "shortcuts/ScorciatoieView.h"

#include <algorithm>
#include <utility>

#include "base/L.h"
#include "descrizioni/Blocchi.h"
#include "descrizioni/DescrizioneTestuale.h"
#include "shortcuts/Scorciatoie.h"

namespace velarco {

namespace {

// Keys that mean something while recording when pressed without a modifier.
constexpr std::uint32_t tastoEscape = 53;
constexpr std::uint32_t tastoCancella = 51;
constexpr std::uint32_t tastoCancellaAvanti = 117;

// The action travels inside the command as its textual id, which esegui() turns back with daId().
Azione azioneDi(Comando comando, AzioneScorciatoia azione) {
    return Azione{comando, std::string(azione.id())};
}

}  // namespace

ScorciatoieView::ScorciatoieView(Scorciatoie& s) : s_(s) {}

// The block keys are built from the action's id, so they stay the same when the language or the
// combination changes.
Blocco ScorciatoieView::riga(AzioneScorciatoia azione) const {
    const std::string id(azione.id());
    const auto assegnata = s_.assegnate().find(azione);
    const bool haCombinazione = assegnata != s_.assegnate().end();

    Blocco casella;
    casella.tipo = Blocco::Tipo::casellaTasti;
    casella.chiave = "casella." + id;
    casella.spazio = true;
    casella.attivo = registra_ == azione;
    // The recording prompt takes precedence over the current combination, which remains assigned
    // until a new one is accepted; the remove button therefore stays in the row.
    if (casella.attivo) {
        casella.testo = L("Premi i tasti…");
    } else if (haCombinazione) {
        casella.testo = assegnata->second.testo();
    } else {
        casella.testo = L("Nessuna");
        casella.stile = Blocco::Stile::attenuato;
    }
    // True exactly when the remove button below is not added.
    casella.postoSimbolo = !haCombinazione;
    casella.azione = azioneDi(Comando::registra, azione);

    std::vector<Blocco> figli;
    figli.push_back(Blocchi::testo("titolo." + id, azione.titolo(), Blocco::Stile::normale));
    figli.push_back(std::move(casella));
    if (haCombinazione) {
        Blocco togli = Blocchi::pulsante("togli." + id, "", true, azioneDi(Comando::togli, azione),
                                         "Togli la scorciatoia");
        togli.icona = "xmark.circle.fill";
        togli.stile = Blocco::Stile::attenuato;
        figli.push_back(std::move(togli));
    }
    return Blocchi::riga("riga." + id, std::move(figli));
}

// Built anew from the current state at each call and changes nothing, so a caller needs a fresh
// description after a command or a key press.
ScorciatoieView::Descrizione ScorciatoieView::descrivi() const {
    Descrizione vista;
    vista.assenza = Blocchi::scorciatoieAssenti();
    ParoleDiSistema& parole = Blocchi::parole();
    vista.istruzioni = Blocchi::testo(
        "istruzioni",
        parole.testo("Clicca una casella e premi la combinazione. ⌫ la cancella, ⎋ annulla. Prima "
                     "di salvarla Velarco controlla che non sia già usata da macOS, da un'altra "
                     "app o da un'altra funzione."));
    for (const AzioneScorciatoia azione : AzioneScorciatoia::allCases) {
        // An unavailable action gets no row and cannot open a group; an assignment it may have
        // stays in the map.
        if (!azione.disponibile()) continue;
        const std::string gruppo = azione.gruppo();
        // Groups are matched by title, so actions of one group come together even if they are not
        // adjacent in the list. The groups stand in the order of their first available action.
        auto trovato = std::ranges::find(vista.gruppi, gruppo, &Sezione::titolo);
        if (trovato == vista.gruppi.end()) {
            Sezione nuovo;
            // Named after its first action, so the key does not follow the language.
            nuovo.chiave = "gruppo." + std::string(azione.id());
            nuovo.titolo = gruppo;
            nuovo.contenuto.push_back(Blocchi::etichetta("etichetta", gruppo));
            vista.gruppi.push_back(std::move(nuovo));
            // push_back() may move the elements and invalidate iterators, so the position is taken
            // again from the end.
            trovato = std::prev(vista.gruppi.end());
        }
        trovato->contenuto.push_back(riga(azione));

        // With no hot keys in this session every registration fails, and the line above
        // already says why: no row says it again.
        std::optional<std::string> avviso;
        // The refusal of the latest attempt outranks a failed registration. It concerns the
        // combination just tried, which may differ from the one the row shows.
        if (const auto rifiuto = avviso_.find(azione); rifiuto != avviso_.end()) {
            avviso = rifiuto->second;
        } else if (!vista.assenza && s_.nonRegistrate().contains(azione)) {
            avviso =
                parole.testo("macOS non l'ha accettata: probabilmente un'altra app la usa già.");
        }
        if (avviso) {
            trovato->contenuto.push_back(Blocchi::testo("avviso." + std::string(azione.id()),
                                                        std::move(*avviso), Blocco::Stile::avviso,
                                                        "exclamationmark.triangle.fill"));
        }
    }
    vista.nota = Blocchi::testo(
        "nota", parole.testo("Le scorciatoie funzionano con qualsiasi app in primo piano. Con il "
                             "mouse sul PC (Deskflow) valgono solo ⌃⌥⌘P e ⌃⌥⌘I del programma "
                             "delle scorciatoie Mac/PC."));
    return vista;
}

void ScorciatoieView::avviaRegistrazione(AzioneScorciatoia azione) {
    // Read before fermaRegistrazione() empties registra_, or the comparison would never hold. A
    // second click on the box being recorded thus stops it, while a click on another moves the
    // recording there.
    const bool stessa = registra_ == azione;
    fermaRegistrazione();
    if (stessa) return;
    registra_ = azione;
    // A new attempt starts without the old warning. Stopping a recording does not bring it back.
    avviso_.erase(azione);
}

void ScorciatoieView::fermaRegistrazione() {
    registra_.reset();
}

// Leaves a recording in progress as it is, even one for the same action.
void ScorciatoieView::togli(AzioneScorciatoia azione) {
    s_.imposta(std::nullopt, azione);
    avviso_.erase(azione);
}

// The result tells whether the press was used up, not whether it was saved: a refused combination
// gives true as well. Outside a recording it gives false and changes nothing.
bool ScorciatoieView::tasto(std::uint32_t tasto, std::uint64_t modificatori) {
    if (!registra_) return false;
    // A copy, because imposta() tells the observers, and registra_ might no longer hold this
    // action when the warning is erased below.
    const AzioneScorciatoia azione = *registra_;
    // Bits outside the four are dropped before any test: 0x110000 becomes 0x100000, and 0x10000
    // alone counts as no modifier.
    const std::uint64_t flags = modificatori & Combinazione::maschera;
    if (flags == 0 && tasto == tastoEscape) {
        fermaRegistrazione();
        return true;
    }
    // Both delete keys take the shortcut away when pressed alone. With a modifier they, like
    // Escape, are ordinary candidates and go on to conflitto(). No warning needs erasing here, as
    // starting the recording already did it.
    if (flags == 0 && (tasto == tastoCancella || tasto == tastoCancellaAvanti)) {
        s_.imposta(std::nullopt, azione);
        fermaRegistrazione();
        return true;
    }
    const Combinazione combinazione{tasto, flags};
    // conflitto() has to come first, since imposta() stores whatever it is given. On refusal the
    // previous assignment stays in force and the reason is kept for the row.
    if (const std::optional<std::string> motivo = s_.conflitto(combinazione, azione)) {
        avviso_[azione] = L("%@: %@", combinazione.testo(), *motivo);
    } else {
        s_.imposta(combinazione, azione);
        avviso_.erase(azione);
    }
    // Accepted or refused, one press ends the recording; another attempt has to be started from
    // the box.
    fermaRegistrazione();
    return true;
}

// The result says whether the command was handled. An id that names no action gives false and
// leaves the state alone.
bool ScorciatoieView::esegui(const Azione& azione) {
    const std::optional<AzioneScorciatoia> bersaglio = AzioneScorciatoia::daId(azione.parametro);
    switch (azione.comando) {
        case Comando::registra:
            if (!bersaglio) return false;
            avviaRegistrazione(*bersaglio);
            return true;
        case Comando::togli:
            if (!bersaglio) return false;
            togli(*bersaglio);
            return true;
        default:  // no editor element carries another view's command
            return false;
    }
}

// Joins the parts in the order notice, instructions, groups, note. Without a notice the text
// starts directly with the instructions.
std::string descrizioneTestuale(const ScorciatoieView::Descrizione& vista) {
    std::string testo = vista.assenza ? descrizioneTestuale(*vista.assenza) : std::string();
    testo += descrizioneTestuale(vista.istruzioni);
    for (const Sezione& gruppo : vista.gruppi) testo += descrizioneTestuale(gruppo);
    testo += "\n" + descrizioneTestuale(vista.nota);
    return testo;
}

}  // namespace velarco
