#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velarco {

enum class StileAvviso {
    informativo,
    critico,  // for an action that cannot be undone
};

// A modal alert. Texts are shown as given (already translated).
struct Avviso {
    std::string messaggio{};  // the bold first line
    std::string dettaglio{};  // the informative text under it; empty for none
    std::vector<std::string>
        pulsanti{};  // first to last; the first is the default; empty: one "OK"
    StileAvviso stile = StileAvviso::informativo;
};

// An open dialog that accepts only applications.
struct SceltaApplicazioni {
    std::string cartella{};   // where it starts, e.g. "/Applications"
    std::string pulsante{};   // the confirming button's title
    std::string messaggio{};  // the line shown above the files
    bool multipla = true;     // several applications may be chosen
};

// Questions asked of the user and the alert sound. The dialogs are modal: they return when the
// user has answered. Main queue only.
class Dialoghi {
  public:
    virtual ~Dialoghi() = default;

    // Brings this application to the front and shows the alert. The index in `pulsanti` of the
    // button chosen; none when the alert was dismissed without a choice.
    virtual std::optional<std::size_t> avviso(const Avviso& avviso) = 0;

    // Brings this application to the front and shows the dialog. The paths of the chosen
    // application bundles, in the order given; none when the user cancelled.
    virtual std::optional<std::vector<std::string>> scegliApplicazioni(
        const SceltaApplicazioni& scelta) = 0;

    // Plays the system alert sound; returns at once.
    virtual void suonoAvviso() = 0;
};

}  // namespace velarco
