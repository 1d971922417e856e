/*
 * Checks how the command line is split into simulation, scenario file, snapshot folder and URLs,
 * and how a line is refused. Accepted lines are compared field by field, refused ones by their
 * error message. The last test covers the URL recogniser, which matters because a URL and a
 * scenario name can both follow --simula.
 */
#include "app/RigaDiComando.h"

#include <gtest/gtest.h>

#include "base/L.h"

namespace velarco {
namespace {

// One accepted line with its expected result. An empty scenario is valid even when simula is true:
// --simula may stand alone.
struct Caso {
    std::vector<std::string> argomenti;
    bool simula;
    std::optional<std::string> scenario;
    std::optional<std::string> istantanee;
    std::vector<std::string> url;
};

TEST(RigaDiComandoTest, ReadsOptionsAnywhereOnTheLine) {
    // The word after --simula is its scenario only if it is neither an option nor a URL, so
    // "--simula --istantanee /tmp/i" gives no scenario and the folder /tmp/i. URLs are collected
    // in order whatever their scheme, https included.
    const std::vector<Caso> casi = {
        {{}, false, std::nullopt, std::nullopt, {}},
        {{"--simula"}, true, std::nullopt, std::nullopt, {}},
        {{"--simula", "prova.json"}, true, "prova.json", std::nullopt, {}},
        {{"--simula", "--istantanee", "/tmp/i"}, true, std::nullopt, "/tmp/i", {}},
        {{"--istantanee", "/tmp/i", "--simula", "s.json"}, true, "s.json", "/tmp/i", {}},
        // A URL right after --simula is a URL, not a scenario.
        {{"--simula", "velarco://modo/pc"},
         true,
         std::nullopt,
         std::nullopt,
         {"velarco://modo/pc"}},
        {{"velarco://rileva", "https://x.org", "--simula"},
         true,
         std::nullopt,
         std::nullopt,
         {"velarco://rileva", "https://x.org"}},
        // What the running app and Qt take.
        {{"--apri-menu", "-platform", "offscreen", "--style=Fusion", "--apri-scorciatoie",
          "--platformtheme", "gtk3", "-reverse", "--aggiorna-subito"},
         false,
         std::nullopt,
         std::nullopt,
         {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::PrintToString(caso.argomenti));
        const auto riga = RigaDiComando::analizza(caso.argomenti);
        // Stops here on a refused line, since the checks below dereference the result.
        ASSERT_TRUE(riga);
        EXPECT_EQ(riga->simula, caso.simula);
        EXPECT_EQ(riga->scenario, caso.scenario);
        EXPECT_EQ(riga->istantanee, caso.istantanee);
        EXPECT_EQ(riga->url, caso.url);
    }
}

TEST(RigaDiComandoTest, RefusesWhatItDoesNotKnowSayingWhich) {
    struct Rifiuto {
        std::vector<std::string> argomenti;
        const char* formato;
        const char* parola;
    };
    constexpr const char* valore = "%@ vuole un valore";
    constexpr const char* sconosciuta = "opzione sconosciuta: %@";
    // An option never serves as the value of --istantanee, nor as a scenario. Only one scenario is
    // taken, so "parola" after "s.json" is unexpected. An empty argument is shown as two quote
    // marks, which keeps it visible in the message.
    const std::vector<Rifiuto> casi = {
        {{"--istantanee"}, valore, "--istantanee"},
        {{"--istantanee", "--simula"}, valore, "--istantanee"},
        {{"-platform"}, valore, "-platform"},
        {{"--simula", "--nonexistent"}, sconosciuta, "--nonexistent"},
        {{"--simula-no"}, sconosciuta, "--simula-no"},
        {{"-x", "velarco://rileva"}, sconosciuta, "-x"},
        {{"--simula", "s.json", "parola"}, "argomento inatteso: %@", "parola"},
        {{""}, "argomento inatteso: %@", "\"\""},
    };
    for (const Rifiuto& caso : casi) {
        SCOPED_TRACE(::testing::PrintToString(caso.argomenti));
        std::string errore;
        EXPECT_FALSE(RigaDiComando::analizza(caso.argomenti, errore));
        EXPECT_EQ(errore, L(caso.formato, caso.parola));
    }
    // A huge argument is echoed cut.
    std::string errore;
    EXPECT_FALSE(RigaDiComando::analizza({"--" + std::string(100000, 'x')}, errore));
    // The echo keeps the two dashes and 58 of the 100000 letters, 60 characters in all, and then
    // the ellipsis.
    EXPECT_EQ(errore, L(sconosciuta, "--" + std::string(58, 'x') + "…"));
}

TEST(RigaDiComandoTest, RecognisesUrlSchemes) {
    EXPECT_TRUE(RigaDiComando::eUrl("velarco://modo/pc?ingresso=17"));
    EXPECT_TRUE(RigaDiComando::eUrl("VELARCO:rileva"));
    EXPECT_TRUE(RigaDiComando::eUrl("x-my.app+v2:y"));
    // Each of these breaks the form of a scheme: no colon, a slash or a space before it, a leading
    // digit, or nothing in front of it. "C:\x" has a single letter before the colon, as a drive
    // path does.
    for (const char* non : {"", "scenario.json", "/tmp/a:b", "C:\\x", "1abc:x", ":x", "ab c:d"}) {
        EXPECT_FALSE(RigaDiComando::eUrl(non)) << non;
    }
}

}  // namespace
}  // namespace velarco
