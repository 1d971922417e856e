#pragma once

#include <string>

namespace velarco {

class Aggiornamenti;
class ComputerSimulato;

// The update server of a scenario: the feed announcing `versione`, its release archive and
// signature, made and signed here with a key of the simulation's own that the updater is
// given; and a failure on demand. The simulated copy lives in /opt/velarco and replaces itself:
// its replacement script is recorded, not run.
struct ServerAggiornamentiSimulato {
    enum class Guasto {
        nessuno,
        feed,      // the feed does not answer
        download,  // the archive is not there (404)
        firma,     // the signature is not the archive's
        dmg,       // the archive's manifest names another version
    };
    std::string versione = "99.0";
    Guasto guasto = Guasto::nessuno;

    static constexpr const char* host = "aggiornamenti.simulato.invalid";

    void pubblica(ComputerSimulato& computer, Aggiornamenti& aggiornamenti) const;
};

}  // namespace velarco
