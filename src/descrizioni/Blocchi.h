#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "descrizioni/Blocco.h"
#include "finestre/Finestre.h"
#include "finestre/SchermoCollegato.h"
#include "monitor/Ctrl.h"
#include "monitor/Opzione.h"
#include "platform/ParoleDiSistema.h"

namespace velarco {

// The panel's building blocks as the tabs use them: each one fills a Blocco or a Sezione the
// same way everywhere (texts through L in this system's words, a slider's value and range from
// the model, a card's folded state from the user defaults), so the tabs only say what goes
// where.
namespace Blocchi {

// This system's words, for the tabs' own texts that name its things or this computer.
ParoleDiSistema& parole();

// A card; `aperta` is the folded state's default until the user folds the card once. A
// fixed card is open whatever is stored. `nota` is already in the interface language.
Sezione sezione(std::string_view titolo, std::string_view icona, std::string chiave,
                std::optional<std::string> nota = std::nullopt, bool aperta = true,
                bool collassabile = false);

// An option grid: labels through L, `selezionata` set by the caller per option.
Blocco scelte(std::string chiave, std::vector<Blocco::Opzione> opzioni, bool abilitato,
              Azione azione, int colonne = 3);
// A choice list of the monitor as options, `selezionata` asked of each value.
std::vector<Blocco::Opzione> opzioni(const std::vector<Opzione>& elenco,
                                     const std::function<bool(int valore)>& selezionata);

Blocco etichetta(std::string chiave, std::string_view testo);
// `valore` is shown verbatim, never translated.
Blocco rigaInfo(std::string chiave, std::string_view nome, std::string valore);
// A wrapping line already in the interface language.
Blocco testo(std::string chiave, std::string testo, Blocco::Stile stile = Blocco::Stile::attenuato,
             std::string icona = {});
Blocco interruttore(std::string chiave, std::string_view titolo, bool attivo, bool abilitato,
                    Azione azione);
Blocco pulsante(std::string chiave, std::string_view titolo, bool abilitato, Azione azione,
                std::string_view suggerimento = {});
// A pop-up picker; option texts are shown as given (the caller translates those that need
// it), `larghezza` in points or 0 to fit. Sends `azione` with the chosen option's value.
Blocco selettore(std::string chiave, std::vector<Blocco::Opzione> opzioni, bool abilitato,
                 Azione azione, int larghezza = 0);
Blocco attesa(std::string chiave);
// A link row over the whole width opening something: texts already in the interface language,
// `sotto` a second line when not empty.
Blocco rigaLink(std::string chiave, std::string icona, std::string titolo, std::string sotto,
                Azione azione);
// Markdown text already in the interface language; its links send {"link", address}.
Blocco testoFormattato(std::string chiave, std::string testo);
Blocco divisore(std::string chiave);
// A row of the main-display list, keyed "schermo.<id>": the display's name, its resolution
// below (for the main display followed by its mark), a filled circle for the main display and
// an empty one for the others; sends {"rendiPrincipale", {id}}, the main display's row too.
Blocco voceSchermo(const SchermoCollegato& schermo);
Blocco riga(std::string chiave, std::vector<Blocco> figli);
// The zone miniature of `layout`: zone names through L; a click sends `azione` with the
// zone's index.
Blocco anteprimaZone(std::string chiave, const Finestre::Layout& layout, Azione azione);

// An application's icon, taken from its bundle at `percorso`; `nome` stands in where the
// bundle shows none.
Blocco iconaApp(std::string chiave, std::string percorso, std::string nome);

// Where the platform can never arrange or rotate the displays (a Wayland session, no X server),
// the line that says why, for the tabs whose elements it disables; none where it can.
std::optional<Blocco> schermiFissi();

// Where this session has no global shortcuts, no application known to be in front, or no
// window moves, or no clicks to watch, the line that says why, for the views of that feature;
// none where it has it.
std::optional<Blocco> scorciatoieAssenti();
std::optional<Blocco> primoPianoAssente();
std::optional<Blocco> finestreAssenti();
std::optional<Blocco> clicAssenti();
// Where the colour manager did not take the monitor's last profile assignment, the line that
// says why; none after a success.
std::optional<Blocco> problemaColore();

// The user-defaults key of a card's folded state.
std::string chiaveSezione(std::string_view chiave);

}  // namespace Blocchi

}  // namespace velarco
