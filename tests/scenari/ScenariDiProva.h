/*
 * Takes a test from scenario text or a fixture name to the parsed scenario, the report of its run
 * and one named checkpoint in that report. A refusal or a failed build is recorded with
 * EXPECT_TRUE or ADD_FAILURE, which do not stop the function, so the caller carries on with a
 * default or null value while the test is already marked as failed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/File.h"
#include "scenari/Scenario.h"
#include "scenari/Simulazione.h"

namespace velarco {

// A scenario that must read well.
inline Scenario scenarioDi(std::string_view testo) {
    LetturaScenario lettura = Scenario::analizza(testo);
    EXPECT_TRUE(lettura.scenario) << lettura.errore;
    return lettura.scenario.value_or(Scenario{});
}

inline std::string fixtureScenario(std::string_view nome) {
    std::string percorso = VELARCO_FIXTURES "/scenari/";
    percorso += nome;
    return percorso;
}

// The report of a whole run.
inline nlohmann::ordered_json rapportoDi(const Scenario& scenario,
                                         Simulazione::Opzioni opzioni = {}) {
    std::string errore;
    std::unique_ptr<Simulazione> simulazione = Simulazione::crea(scenario, opzioni, errore);
    EXPECT_TRUE(simulazione) << errore;
    // EXPECT_TRUE does not return, so a null simulation must be caught here before esegui is
    // called on it.
    return simulazione ? simulazione->esegui() : nlohmann::ordered_json();
}

inline nlohmann::ordered_json rapportoDi(std::string_view testo,
                                         Simulazione::Opzioni opzioni = {}) {
    return rapportoDi(scenarioDi(testo), opzioni);
}

// The checkpoint of that name; a failed check and null when there is none.
inline nlohmann::ordered_json checkpoint(const nlohmann::ordered_json& rapporto,
                                         std::string_view nome) {
    for (const auto& c : rapporto.at("checkpoint")) {
        if (c.at("nome") == nome) return c;
    }
    ADD_FAILURE() << "no checkpoint \"" << nome << "\"";
    return nullptr;
}

}  // namespace velarco
