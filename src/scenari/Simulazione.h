#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/CodeManuali.h"
#include "base/Orologio.h"
#include "base/OrologioVirtuale.h"
#include "scenari/MondoScenario.h"
#include "scenari/Scenario.h"

namespace velarco {

class FinestreApp;

// A headless run of the system through a scenario, in virtual time: the app's start-up
// sequence, its polling thread round after round, its queues and timers, the scenario's
// timeline at its times, until the end; then one JSON report (docs/scenari.md). Nothing in
// it depends on real time, chance or the machine: the same scenario gives the same report,
// byte for byte.
class Simulazione {
  public:
    struct Opzioni {
        // How long to run; none: the scenario's "fino", else its default length.
        std::optional<Durata> fino{};
        // Lists every I2C transfer in the report ("trasferimenti").
        bool bus = false;
        // Leaves the simulation's folder on disk.
        bool conservaCartella = false;
    };

    // Builds the world; none, and why in `errore`, when it cannot be made.
    static std::unique_ptr<Simulazione> crea(const Scenario& scenario, Opzioni opzioni,
                                             std::string& errore);

    // Runs to the end and gives the report; later calls give the same report.
    nlohmann::ordered_json esegui();

    ~Simulazione();
    Simulazione(const Simulazione&) = delete;
    Simulazione& operator=(const Simulazione&) = delete;

    MondoScenario& mondo() { return *mondo_; }
    OrologioVirtuale& orologio() { return *orologio_; }
    CodeManuali& code() { return *code_; }

  private:
    Simulazione(Opzioni opzioni, Durata fine);
    void giro();
    nlohmann::ordered_json rapporto();

    Opzioni opzioni_;
    Durata fine_;
    // What the core asked of the shell, and the shell; both outlive the world that uses them.
    std::vector<std::string> chiamateShell_;
    std::unique_ptr<FinestreApp> shell_;
    OrologioVirtuale* orologio_ = nullptr;
    CodeManuali* code_ = nullptr;
    std::unique_ptr<MondoScenario> mondo_;
    nlohmann::ordered_json checkpoint_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json errori_ = nlohmann::ordered_json::array();
    std::optional<nlohmann::ordered_json> rapporto_;
};

}  // namespace velarco
