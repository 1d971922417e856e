/*
 * Builds menu entries through one factory per kind and renders a menu tree as plain text. Each
 * factory starts from a default VoceMenu and sets what its kind needs, so the other fields keep
 * their defaults. descrizioneTestuale() starts the recursive descrivi(), which appends one line
 * per entry to a shared string, with submenus indented below their parent.
 */
#include "app/VoceMenu.h"

#include <utility>

namespace velarco {

VoceMenu VoceMenu::comando(std::string chiave, std::string titolo, Azione azione) {
    VoceMenu voce;
    voce.chiave = std::move(chiave);
    voce.titolo = std::move(titolo);
    voce.azione = std::move(azione);
    return voce;
}

// Disabled and without an action: a line to read, not to choose.
VoceMenu VoceMenu::soloTesto(std::string chiave, std::string titolo) {
    VoceMenu voce;
    voce.chiave = std::move(chiave);
    voce.titolo = std::move(titolo);
    voce.abilitata = false;
    return voce;
}

VoceMenu VoceMenu::intestazione(std::string chiave, std::string titolo) {
    // Starts from soloTesto() so that a heading is disabled as well; only the kind differs.
    VoceMenu voce = soloTesto(std::move(chiave), std::move(titolo));
    voce.tipo = Tipo::intestazione;
    return voce;
}

VoceMenu VoceMenu::separatore(std::string chiave) {
    VoceMenu voce;
    voce.tipo = Tipo::separatore;
    voce.chiave = std::move(chiave);
    voce.abilitata = false;
    return voce;
}

// The children are moved into the entry, which owns them. An empty list leaves an entry that the
// text rendering cannot tell from one without a submenu.
VoceMenu VoceMenu::sottomenuDi(std::string chiave, std::string titolo, std::vector<VoceMenu> voci) {
    VoceMenu voce;
    voce.chiave = std::move(chiave);
    voce.titolo = std::move(titolo);
    voce.sottomenu = std::move(voci);
    return voce;
}

VoceMenu VoceMenu::conCursore(std::string chiave, RigaCursore riga) {
    VoceMenu voce;
    voce.tipo = Tipo::cursore;
    voce.chiave = std::move(chiave);
    voce.riga = std::move(riga);
    return voce;
}

namespace {

const char* segnoSpunta(VoceMenu::Spunta spunta) {
    switch (spunta) {
        case VoceMenu::Spunta::si:
            return "[x]";
        case VoceMenu::Spunta::mista:
            return "[-]";
        case VoceMenu::Spunta::no:
            break;
    }
    // Placed after the switch so that the function returns a mark for any value, not just the
    // unchecked one.
    return "[ ]";
}

void descrivi(const std::vector<VoceMenu>& menu, int profondita, std::string& testo) {
    // Four spaces per level: the top level has none, a submenu inside a submenu has eight.
    const std::string margine(static_cast<std::size_t>(profondita) * 4, ' ');
    for (const VoceMenu& voce : menu) {
        testo += margine;
        // Separators end here, without check mark, state or indent level.
        if (voce.tipo == VoceMenu::Tipo::separatore) {
            testo += "---\n";
            continue;
        }
        testo += segnoSpunta(voce.spunta);
        // The extra space after "on" keeps the columns aligned with "off". A plain enabled entry
        // with no indent reads "[ ] on  r0 Titolo".
        testo += voce.abilitata ? " on  r" : " off r";
        testo += std::to_string(voce.rientro);
        testo += ' ';
        switch (voce.tipo) {
            case VoceMenu::Tipo::intestazione:
                testo += "§ " + voce.titolo;
                break;
            case VoceMenu::Tipo::cursore:
                // A slider from 0 to 100 standing at 40 gives "40 (0…100)" after its label; an
                // unreported value shows "…" instead of the number.
                testo += voce.riga.titolo + ": " + voce.riga.numero() + " (" +
                         std::to_string(voce.riga.minimo) + "…" +
                         std::to_string(voce.riga.massimo) + ")";
                break;
            case VoceMenu::Tipo::voce:
            case VoceMenu::Tipo::separatore:
                testo += voce.titolo;
                break;
        }
        if (!voce.sottomenu.empty()) testo += " ▸";
        if (!voce.tasto.empty()) testo += " (tasto " + voce.tasto + ")";
        testo += '\n';
        // Children follow their parent's line at once, one level deeper. For an entry without
        // children the loop has nothing to do, which ends the recursion.
        descrivi(voce.sottomenu, profondita + 1, testo);
    }
}

}  // namespace

std::string descrizioneTestuale(const std::vector<VoceMenu>& menu) {
    std::string testo;
    descrivi(menu, 0, testo);
    return testo;
}

}  // namespace velarco
