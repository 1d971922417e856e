#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "descrizioni/Azione.h"
#include "descrizioni/Blocco.h"
#include "shortcuts/AzioneScorciatoia.h"
#include "shortcuts/Combinazione.h"

namespace velarco {

class Scorciatoie;

// The shortcut editor of the preferences window: which action is being recorded, the last
// refusal per action, and the editor as plain data built from them and the registry. The
// shell renders the description, sends its elements' actions to esegui(), and while an action
// is being recorded hands every key press of the application to tasto(). Main queue only.
class ScorciatoieView {
  public:
    // The editor as plain data, its texts in the interface language.
    struct Descrizione {
        // Where this session has no global shortcuts at all, the line that says why, above
        // everything ("scorciatoieAssenti"); the rows then carry no refusal of the system's.
        std::optional<Blocco> assenza;
        Blocco istruzioni;
        // The available actions by group, in the order of their first action; each group's
        // content is its name as a label, then a row per action ("riga.<id>": the title, the
        // combination box "casella.<id>", the remove button "togli.<id>" when it has a
        // combination) and, under a row, its refusal or the system's ("avviso.<id>").
        std::vector<Sezione> gruppi;
        Blocco nota;

        bool operator==(const Descrizione&) const = default;
    };

    explicit ScorciatoieView(Scorciatoie& s);

    // Listed only while available, at the time of the call.
    Descrizione descrivi() const;

    std::optional<AzioneScorciatoia> registra() const { return registra_; }
    const std::map<AzioneScorciatoia, std::string>& avviso() const { return avviso_; }

    // A click on the action's box: stops any recording, then records this action, unless it
    // was the one being recorded (a second click cancels).
    void avviaRegistrazione(AzioneScorciatoia azione);
    void fermaRegistrazione();
    // The remove button: takes the action's combination away and its refusal with it.
    void togli(AzioneScorciatoia azione);

    // A key pressed while the application is active (`modificatori` in the event-flag layout,
    // anything beyond the four modifiers ignored). Nothing being recorded, it is not ours and
    // false says to pass it on. Otherwise, with no modifier Escape cancels and Delete or
    // Forward Delete clears; any other combination is checked and saved, or refused with its
    // reason under the action. Recording then stops and the press is consumed.
    bool tasto(std::uint32_t tasto, std::uint64_t modificatori);

    // What the description's elements send: {registra, id} and {togli, id}. False for
    // anything else, an unknown shortcut action included.
    bool esegui(const Azione& azione);

  private:
    Blocco riga(AzioneScorciatoia azione) const;

    Scorciatoie& s_;
    std::optional<AzioneScorciatoia> registra_;
    std::map<AzioneScorciatoia, std::string> avviso_;
};

// The editor as text, for tests and snapshots: the line of the missing shortcuts when there is
// one, the instructions, each group and its elements
// as the panel's dump writes them, then the note.
std::string descrizioneTestuale(const ScorciatoieView::Descrizione& vista);

}  // namespace velarco
