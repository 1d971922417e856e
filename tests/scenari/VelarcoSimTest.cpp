// The command-line tool, run as a user would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../base/CartellaTemporanea.h"
#include "base/File.h"
#include "scenari/Scenario.h"

namespace velarco {
namespace {

// The code stays -1 unless the tool ran to an ordinary exit, so a run killed by a signal matches
// no expected code.
struct Esito {
    int codice = -1;
    std::string uscita;
    std::string errori;
};

class VelarcoSim : public ::testing::Test {
  protected:
    // Runs the tool through the shell and collects both streams from files in the test's folder.
    // The arguments are pasted in unquoted, so a space separates two of them, as "a.json b.json"
    // relies on. Each run overwrites the files of the one before.
    Esito esegui(const std::string& argomenti) {
        const std::string comando = std::string(VELARCO_SIM) + " " + argomenti + " >" +
                                    (cartella / "out").string() + " 2>" +
                                    (cartella / "err").string();
        const int stato = std::system(comando.c_str());
        // The files are read after the shell has returned, when both outputs are complete.
        return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1,
                leggiFile(cartella / "out").value_or(""), leggiFile(cartella / "err").value_or("")};
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is handed to the tool. A second call in the same test replaces the first scenario.
    std::string scenario(const std::string& testo) {
        const std::string percorso = (cartella / "scenario.json").string();
        std::ofstream(percorso) << testo;
        return percorso;
    }

    CartellaTemporanea cartella;
};

TEST_F(VelarcoSim, RunsTheBuiltInScenarioWithoutAFile) {
    const Esito e = esegui("--fino 2");
    EXPECT_EQ(e.codice, 0) << e.errori;
    EXPECT_EQ(e.errori, "");
    const nlohmann::json r = nlohmann::json::parse(e.uscita);
    EXPECT_EQ(r["scenario"], "predefinito");
    // The option takes seconds and the report gives milliseconds: 2 becomes 2000.
    EXPECT_EQ(r["fino_ms"], 2000);
    EXPECT_FALSE(r.contains("trasferimenti"));
    EXPECT_TRUE(nlohmann::json::parse(esegui("--bus --fino 1").uscita).contains("trasferimenti"));
}

TEST_F(VelarcoSim, TwoRunsPrintTheSameBytes) {
    const std::string argomenti = std::string(VELARCO_FIXTURES) + "/scenari/guasti-30.json --bus";
    const Esito primo = esegui(argomenti);
    const Esito secondo = esegui(argomenti);
    EXPECT_EQ(primo.codice, 0);
    // Two empty outputs would also be equal, so the comparison needs a long one to mean something.
    EXPECT_GT(primo.uscita.size(), 10000u);
    EXPECT_EQ(primo.uscita, secondo.uscita);
}

TEST_F(VelarcoSim, ABadScenarioExitsWithTwoAndSaysWhy) {
    const std::string percorso = scenario(R"({"monitor": {"orientamento": "su"}})");
    const Esito e = esegui(percorso);
    EXPECT_EQ(e.codice, 2);
    EXPECT_EQ(e.uscita, "");
    EXPECT_EQ(e.errori,
              "velarco-sim: " + percorso +
                  ": $.monitor.orientamento: expected an integer in 0...65535, got \"su\"\n");
    EXPECT_EQ(esegui((cartella / "manca.json").string()).codice, 2);
}

TEST_F(VelarcoSim, ANumberBeyondADoubleIsABadScenarioNotACrash) {
    // 1e400 is well-formed JSON but exceeds the largest double, about 1.8e308, so the parser
    // raises an error that has to come out as a message and code 2.
    const std::string percorso = scenario(R"({"fino": 1e400})");
    const Esito e = esegui(percorso);
    EXPECT_EQ(e.codice, 2);
    EXPECT_EQ(e.errori, "velarco-sim: " + percorso +
                            ": $: not JSON: [json.exception.out_of_range.406] number overflow "
                            "parsing '1e400'\n");
}

TEST_F(VelarcoSim, ABadCommandLineExitsWithTwo) {
    // In turn: a missing value, a negative one, a word for a number, an unknown option and two
    // scenario files.
    for (const char* argomenti :
         {"--fino", "--fino -1", "--fino dieci", "--rapido", "a.json b.json"}) {
        const Esito e = esegui(argomenti);
        EXPECT_EQ(e.codice, 2) << argomenti;
        EXPECT_NE(e.errori.find("usage: velarco-sim"), std::string::npos) << argomenti;
    }
}

TEST_F(VelarcoSim, RefusedEventsAreRepeatedOnTheStandardError) {
    // The refusal is reported without failing the run: the code stays 0.
    const Esito e =
        esegui(scenario(R"({"cronologia": [{"t": 1, "evento": "menu", "voce": "Esci"}]})"));
    EXPECT_EQ(e.codice, 0);
    EXPECT_EQ(e.errori,
              "velarco-sim: at 1000 ms, event \"menu\": \"Esci\" would end the app\n");
}

TEST_F(VelarcoSim, KeepsTheFolderWhenAsked) {
    const Esito e = esegui("--fino 1 --conserva");
    EXPECT_EQ(e.codice, 0);
    const std::string prefisso = "velarco-sim: the simulation's folder is kept at ";
    ASSERT_EQ(e.errori.substr(0, prefisso.size()), prefisso);
    // The path lies between the prefix and the final newline, which the extra -1 cuts off.
    const std::filesystem::path tenuta =
        e.errori.substr(prefisso.size(), e.errori.size() - prefisso.size() - 1);
    EXPECT_TRUE(std::filesystem::is_directory(tenuta / "home"));
    // The kept folder outlives the tool, so the test has to remove it.
    std::filesystem::remove_all(tenuta);
}

}  // namespace
}  // namespace velarco
