#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velarco {

// Why the colour management did not take the last assignment, for the user to know.
struct ProblemaColore {
    enum class Tipo {
        nonInEsecuzione,     // the colour manager is not running
        displaySconosciuto,  // it has no device for the display, and would not make one
        profiloRifiutato,    // it refused the profile file
        risposta,            // it answered with an error, or with something else than expected
    };
    Tipo tipo = Tipo::risposta;
    std::string gestore;    // the colour manager's name, as its users know it ("colord")
    std::string dettaglio;  // its own words, or the file refused; may be empty

    bool operator==(const ProblemaColore&) const = default;
};

// The colour management's per-display profile assignment.
class GestioneColore {
  public:
    virtual ~GestioneColore() = default;

    // Gives the display with `uuid` (see InfoDisplay::uuid) the ICC profile in the file
    // `profilo`, for the current user only; with none, removes its custom profile so that the
    // display's factory profile applies again. True when the colour management accepted it.
    // Safe from any thread.
    virtual bool assegnaProfilo(const std::string& uuid,
                                const std::optional<std::filesystem::path>& profilo) = 0;

    // Why the last assignment failed; none after a success, before any, and where the colour
    // management gives no reasons. Answers at once, without asking the colour manager.
    virtual std::optional<ProblemaColore> problema() { return std::nullopt; }

    // The description of the profile the colour manager gives the display now, as it reported
    // it after the last successful assignment; none when it does not tell. Answers at once.
    virtual std::optional<std::string> descrizioneAssegnata() { return std::nullopt; }
};

}  // namespace velarco
