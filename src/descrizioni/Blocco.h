#pragma once

#include <optional>
#include <string>
#include <vector>

#include "descrizioni/Azione.h"
#include "descrizioni/Tema.h"

namespace velarco {

// One element of a panel section, as plain data: built afresh from the panel model at every
// refresh, rendered by the shell, its action sent back when used. Texts are already in the
// interface language. The key is stable across rebuilds and unique within its section, so a
// refresh updates the rendered widget in place (a slider under the pointer is never rebuilt).
struct Blocco {
    enum class Tipo {
        cursore,        // a slider row for one monitor control
        scelte,         // a grid of mutually exclusive option buttons
        etichetta,      // a small upper-case caption
        rigaInfo,       // a name on the left, a value (verbatim, selectable) on the right
        testo,          // a wrapping line of text, optionally with an icon before it
        interruttore,   // a switch (or, with `casella`, a checkbox)
        selettore,      // a pop-up picker, optionally with a label before it
        pulsante,       // a button; `ampio` for the wide row buttons
        voceSchermo,    // a display row of the main-display list
        attesa,         // a small progress spinner
        divisore,       // a line
        riga,           // a horizontal row of `figli`, flexible space where `spazio` says
        anteprimaZone,  // the zone miniature of a window layout
        iconaApp,       // an application's icon, from its bundle at `valore`; `testo` its name
        casellaTasti,   // a keyboard shortcut's box: its combination, the prompt while `attivo`
        rigaLink,       // a row over the whole width: icon, `testo`, `dettaglio`, a chevron
        // Markdown text, selectable; a link sends `azione` with its address in `parametro`.
        testoFormattato,
    };

    // How a text is drawn; `titolo` heads a window of its own.
    enum class Stile { normale, attenuato, avviso, distruttivo, titolo };

    // One option of a grid or a picker.
    struct Opzione {
        std::string testo;
        long long valore = 0;
        bool selezionata = false;
        bool operator==(const Opzione&) const = default;
    };

    // One zone of the miniature: its name and rectangle as fractions of the screen, measured
    // from the top-left corner.
    struct Zona {
        std::string id;
        std::string nome;
        double x = 0, y = 0, larghezza = 0, altezza = 0;
        bool operator==(const Zona&) const = default;
    };

    Tipo tipo = Tipo::testo;
    std::string chiave;
    std::string testo;         // label, caption, title; a button's label
    std::string dettaglio;     // a second line: a display's resolution, a wide button's description
    std::string valore;        // the value text of a slider or an info row
    std::string icona;         // a named symbol image; empty for none
    std::string suggerimento;  // tooltip; empty for none
    Stile stile = Stile::normale;
    // A colour of the theme that says more than the style: a text's, a button's label, a
    // testo's icon (a gain row's dot); none for the style's own.
    std::optional<Tema::Colore> colore;
    bool abilitato = true;
    bool attivo = false;       // a switch on; the main display's row
    bool casella = false;      // an interruttore drawn as a checkbox
    bool ampio = false;        // a pulsante over the whole row
    bool principale = false;   // a window's main pulsante: filled in its colour
    bool spazio = false;       // inside a riga: flexible space before this element
    // A casellaTasti keeping after it the place of a row's symbol-only button, so that the boxes
    // of a column line up whether or not a row has one.
    bool postoSimbolo = false;
    bool fondo = false;        // a riga on a rounded background
    int colonne = 3;           // scelte
    int larghezzaFissa = 0;    // a selettore's, a testo's or a pulsante's width in points; 0 fits
    bool cifre = false;        // a testo of figures: monospaced digits against its far edge

    // cursore: where it stands (none while unknown) and its range top (a max below 1 counts
    // as 1; 100 while unknown).
    std::optional<int> cur;
    int max = 100;

    std::vector<Opzione> opzioni;  // scelte, selettore
    std::vector<Zona> zone;        // anteprimaZone
    std::vector<Blocco> figli;     // riga

    // What using the element calls. A slider, a switch, a grid, a picker and a zone append
    // the value chosen (the rounded slider value, 1/0, the option's value, the zone's index)
    // to `numeri` before sending it; a button sends it as it is.
    std::optional<Azione> azione;

    bool operator==(const Blocco&) const = default;
};

// A titled card of a panel tab and its content.
struct Sezione {
    std::string chiave;  // its folded state is stored under "sezione.<chiave>"
    std::string titolo;
    std::string icona;
    std::optional<std::string> nota;  // a second header line
    bool collassabile = false;
    bool aperta = true;  // a fixed card is always open; folded content is still described
    bool scoperta = false;  // no card and no header: its content alone, as a page's caption
    std::vector<Blocco> contenuto;

    bool operator==(const Sezione&) const = default;
};

}  // namespace velarco
