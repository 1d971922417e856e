#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/RigaCursore.h"
#include "descrizioni/Azione.h"

namespace velarco {

// One node of a menu description. Menus are rebuilt from state every time they open, as a
// tree of these; the shell renders the tree and sends actions back. The key is stable across
// rebuilds (unique among siblings), so a refresh updates the rendered item in place.
struct VoceMenu {
    enum class Tipo {
        voce,          // an ordinary item, possibly with a submenu
        separatore,    // a line between groups
        intestazione,  // a section title, never clickable
        cursore,       // an inline slider row (`riga`)
    };
    enum class Spunta { no, si, mista };

    Tipo tipo = Tipo::voce;
    std::string chiave;
    std::string titolo;  // already translated; a slider row's is in `riga`
    bool abilitata = true;
    Spunta spunta = Spunta::no;
    int rientro = 0;           // indentation level
    std::string tasto;         // key equivalent, e.g. "q"; empty if none
    std::string suggerimento;  // tooltip, already translated; empty if none
    std::string icona;         // a named symbol image ("arrow.down.circle.fill"); empty if none
    std::optional<Azione> azione;
    std::vector<VoceMenu> sottomenu;  // not empty: the item opens this submenu
    RigaCursore riga;                 // for Tipo::cursore

    // An item that calls `azione`.
    static VoceMenu comando(std::string chiave, std::string titolo, Azione azione);
    // A line with no action: shown disabled, as menus show items that do nothing.
    static VoceMenu soloTesto(std::string chiave, std::string titolo);
    static VoceMenu intestazione(std::string chiave, std::string titolo);
    static VoceMenu separatore(std::string chiave);
    static VoceMenu sottomenuDi(std::string chiave, std::string titolo, std::vector<VoceMenu> voci);
    static VoceMenu conCursore(std::string chiave, RigaCursore riga);

    bool operator==(const VoceMenu&) const = default;
};

// The menu as text, one line per item, for tests and snapshots. Each line is
//   <4 spaces per submenu depth><spunta> <abilitazione> r<rientro> <titolo>[ extras]
// with spunta "[x]" on, "[-]" mixed, "[ ]" off; abilitazione "on " or "off"; a header's title
// after "§ ", a slider's as "titolo: numero (minimo…massimo)", a submenu item followed by " ▸"
// and then its items one level deeper, a key equivalent as " (tasto q)". A separator is "---".
std::string descrizioneTestuale(const std::vector<VoceMenu>& menu);

}  // namespace velarco
