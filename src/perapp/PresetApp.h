#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Impostazioni.h"
#include "platform/AreaDiLavoro.h"
#include "platform/Dialoghi.h"
#include "platform/Iscrizione.h"

namespace velarco {

class Mondo;

// Per-application ProArt modes: when an application with a rule comes to the front its mode
// comes on, and the mode that was on before returns when the user moves to one without a rule.
// Holds the rules and the master switch (both saved at every change), watches the application
// in front and drives the monitor's mode through the value cache. Main queue only.
class PresetApp {
  public:
    struct Regola {
        std::string bundle;     // the application's bundle identifier; the rule's key
        std::string nome;       // shown in the panel
        std::string percorso;   // the application bundle's path
        std::int64_t modo = 0;  // the ProArt mode code to apply
        bool operator==(const Regola&) const = default;
    };

    // User defaults.
    static constexpr const char* chiaveRegole = "presetAppRegole";
    static constexpr const char* chiaveAttivo = "presetAppAttivo";
    // Where stored rules that do not decode are kept before the first save replaces them.
    static constexpr const char* chiaveIlleggibile = "presetAppRegole.illeggibile";

    explicit PresetApp(Mondo& mondo);
    static PresetApp& shared();

    // Starts following the application in front. Called once at start-up.
    void avvia();
    // Lets the user choose applications and adds a rule for each new one.
    void aggiungi();
    // The chooser `aggiungi` shows, in the current language.
    static SceltaApplicazioni sceltaApplicazioni();

    const std::vector<Regola>& regole() const { return regole_; }
    void impostaRegole(std::vector<Regola> regole);
    bool attivo() const { return attivo_; }
    void impostaAttivo(bool attivo);

    // The mode code that was on before the first rule took over; not saved.
    std::optional<int> modoPrecedente() const { return modoPrecedente_; }
    // The bundle identifier of the rule applied now; not saved.
    const std::optional<std::string>& regolaAttiva() const { return regolaAttiva_; }

    // An application came to the front.
    void appAttivata(const AppInEsecuzione& app);

    // The rules as stored: a JSON array of objects with the keys "bundle", "nome", "percorso"
    // and "modo", all required (other keys are ignored). None for anything else.
    static std::optional<std::vector<Regola>> decodifica(std::string_view json);
    // None when a text is not valid UTF-8.
    static std::optional<std::string> codifica(const std::vector<Regola>& regole);

  private:
    void salva();
    // Writes mode `codice` and aligns the colour profile, unless the cache already holds it.
    void applica(std::int64_t codice, std::optional<int> attuale);

    Mondo& mondo_;
    std::vector<Regola> regole_;
    bool attivo_ = true;
    std::optional<int> modoPrecedente_;
    std::optional<std::string> regolaAttiva_;
    // What was stored under chiaveRegole and did not decode, until the first save.
    std::optional<Valore> illeggibile_;
    Iscrizione attivata_;
};

}  // namespace velarco
