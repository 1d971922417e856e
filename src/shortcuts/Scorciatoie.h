#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Impostazioni.h"
#include "platform/Iscrizione.h"
#include "platform/TastiRapidi.h"
#include "shortcuts/AzioneScorciatoia.h"
#include "shortcuts/Combinazione.h"

namespace velarco {

class Mondo;

// The global shortcuts: which combination runs which action, stored under "scorciatoie",
// registered with the system as hot keys, and the action handed on when one is pressed. Starts
// empty: the user records every shortcut in the editor. One per world; main queue only.
class Scorciatoie {
  public:
    using Assegnate = std::map<AzioneScorciatoia, Combinazione>;

    static constexpr std::string_view chiave = "scorciatoie";
    // Where a stored value that could not be read is kept when the first change replaces it.
    static constexpr std::string_view chiaveIlleggibile = "scorciatoie.illeggibile";

    // Loads the stored shortcuts; a value that does not decode whole loads none. Registers
    // nothing until avvia().
    explicit Scorciatoie(Mondo& mondo);
    static Scorciatoie& shared();

    const Assegnate& assegnate() const { return assegnate_; }
    // Assigned actions the system refused to register at the last registration.
    const std::set<AzioneScorciatoia>& nonRegistrate() const { return nonRegistrate_; }

    // What a press runs: the application's actions, which this library does not know.
    using Esecutore = std::function<void(AzioneScorciatoia)>;

    // Listens to hot-key presses, then registers every assignment. Once, at start-up. Each
    // press of an action's hot key hands the action to `esegui` on the main queue, never
    // inside the event's delivery.
    void avvia(Esecutore esegui);
    // Unregisters every hot key and registers the assignments again, in the actions' order;
    // the refused ones become nonRegistrate() in one change.
    void registraTutte();
    // Gives `azione` the combination, or takes its shortcut away with none; stores the whole
    // map and registers again. Only after conflitto() found nothing.
    void imposta(std::optional<Combinazione> combinazione, AzioneScorciatoia azione);

    // Why `combinazione` cannot be saved for `azione`, in the interface language: no modifier,
    // an everyday application command, another action's, the Mac/PC shortcuts program's, the
    // system's or another application's. None when it can. Changes nothing.
    std::optional<std::string> conflitto(const Combinazione& combinazione,
                                         AzioneScorciatoia azione) const;

    // Observers hear of every change of the assignments or of nonRegistrate().
    Iscrizione osserva(std::function<void()> osservatore);

    // The stored form: UTF-8 JSON, an array alternating action id and combination. Decoding
    // gives none unless the whole value decodes; an action given twice keeps its last one.
    static std::string codifica(const Assegnate& assegnate);
    static std::optional<Assegnate> decodifica(std::string_view testo);

  private:
    void premuto(std::uint32_t id);
    void salva();
    void notifica();

    Mondo& mondo_;
    TastiRapidi& tasti_;
    Assegnate assegnate_;
    std::set<AzioneScorciatoia> nonRegistrate_;
    std::vector<RiferimentoTasto> riferimenti_;
    Iscrizione gestore_;
    Esecutore esegui_;
    // The stored value that did not decode, until the first save keeps it aside.
    std::optional<Valore> illeggibile_;
    std::map<int, std::function<void()>> osservatori_;
    int prossimoOsservatore_ = 0;
};

}  // namespace velarco
