// velarco-sim: runs the system headless through a scenario in virtual time and prints its
// JSON report (docs/scenari.md). Exit code 0 after a run, 2 for a bad command line or
// scenario (the reason on the standard error), 1 when the run could not be set up.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "scenari/Scenario.h"
#include "scenari/Simulazione.h"

namespace {

using namespace velarco;

// Turns the command line into a scenario and options, runs the simulation to its end and prints
// the report. analizza fills a Riga, main loads the scenario it names or keeps the default one,
// and Simulazione::crea and esegui do the rest. Messages go to the standard error, so the standard
// output carries nothing but the JSON.
constexpr const char* uso =
    "usage: velarco-sim [SCENARIO.json] [--fino SECONDS] [--bus] [--conserva]\n"
    "  without a scenario file, the built-in one (ProArt PA27JCV, PC on HDMI, laptop)\n";

struct Riga {
    // Empty means the built-in scenario.
    std::optional<std::string> scenario;
    Simulazione::Opzioni opzioni;
};

// Accepts 0 to 86400 seconds, fractions included, and scales by a million: "1.5" becomes
// Durata{1500000}. stod stops at the first character it cannot use, so comparing fine with the
// length rejects "10s". It throws on text without a number or out of double's range, which also
// ends as empty.
std::optional<Durata> secondi(std::string_view testo) {
    try {
        std::size_t fine = 0;
        const double s = std::stod(std::string(testo), &fine);
        if (fine != testo.size() || !std::isfinite(s) || s < 0 || s > 24 * 3600)
            return std::nullopt;
        return Durata{std::llround(s * 1e6)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Riga> analizza(int argc, char** argv, std::string& errore) {
    Riga riga;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--bus") {
            riga.opzioni.bus = true;
        } else if (a == "--conserva") {
            riga.opzioni.conservaCartella = true;
        } else if (a == "--fino") {
            // The ++i consumes the value, so the loop does not take it for a scenario. When --fino
            // comes last there is no value to read, and the result is the same error as for a bad
            // number.
            const std::optional<Durata> fino = i + 1 < argc ? secondi(argv[++i]) : std::nullopt;
            if (!fino) {
                errore = "--fino needs a number of seconds";
                return std::nullopt;
            }
            riga.opzioni.fino = fino;
        } else if (a.starts_with("--") || riga.scenario) {
            errore = "unexpected argument \"" + std::string(a) + "\"";
            return std::nullopt;
        } else {
            riga.scenario = std::string(a);
        }
    }
    return riga;
}

}  // namespace

int main(int argc, char** argv) {
    std::string errore;
    const std::optional<Riga> riga = analizza(argc, argv, errore);
    if (!riga) {
        std::fprintf(stderr, "velarco-sim: %s\n%s", errore.c_str(), uso);
        return 2;
    }
    // Starts from a default Scenario, so the check below passes when no file was named.
    LetturaScenario lettura{Scenario{}, ""};
    if (riga->scenario) lettura = Scenario::leggi(*riga->scenario);
    if (!lettura.scenario) {
        std::fprintf(stderr, "velarco-sim: %s\n", lettura.errore.c_str());
        return 2;
    }
    std::unique_ptr<Simulazione> simulazione =
        Simulazione::crea(*lettura.scenario, riga->opzioni, errore);
    if (!simulazione) {
        std::fprintf(stderr, "velarco-sim: %s\n", errore.c_str());
        return 1;
    }
    const nlohmann::ordered_json rapporto = simulazione->esegui();
    if (riga->opzioni.conservaCartella) {
        std::fprintf(stderr, "velarco-sim: the simulation's folder is kept at %s\n",
                     simulazione->mondo().cartella().c_str());
    }
    // Refused events are in the report too; they are repeated here so that nobody misses them.
    for (const auto& e : rapporto["errori"]) {
        std::fprintf(stderr, "velarco-sim: at %lld ms, event \"%s\": %s\n",
                     e["t_ms"].get<long long>(), e["evento"].get<std::string>().c_str(),
                     e["errore"].get<std::string>().c_str());
    }
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would throw
    // and lose the report.
    std::cout << rapporto.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    return 0;
}
