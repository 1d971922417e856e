#include "app/RigaDiComando.h"

#include <gtest/gtest.h>

namespace velarco {
namespace {

struct Caso {
    std::vector<std::string> argomenti;
    bool simula;
    std::optional<std::string> scenario;
    std::optional<std::string> istantanee;
    std::vector<std::string> url;
};

TEST(RigaDiComandoTest, ReadsOptionsAnywhereOnTheLine) {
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
        // Unknown options and stray words are ignored.
        {{"--altro", "parola", "--simula-no"}, false, std::nullopt, std::nullopt, {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::PrintToString(caso.argomenti));
        const auto riga = RigaDiComando::analizza(caso.argomenti);
        ASSERT_TRUE(riga);
        EXPECT_EQ(riga->simula, caso.simula);
        EXPECT_EQ(riga->scenario, caso.scenario);
        EXPECT_EQ(riga->istantanee, caso.istantanee);
        EXPECT_EQ(riga->url, caso.url);
    }
}

TEST(RigaDiComandoTest, SnapshotsWithoutFolderIsRefused) {
    EXPECT_FALSE(RigaDiComando::analizza({"--istantanee"}));
    EXPECT_FALSE(RigaDiComando::analizza({"--istantanee", "--simula"}));
}

TEST(RigaDiComandoTest, RecognisesUrlSchemes) {
    EXPECT_TRUE(RigaDiComando::eUrl("velarco://modo/pc?ingresso=17"));
    EXPECT_TRUE(RigaDiComando::eUrl("VELARCO:rileva"));
    EXPECT_TRUE(RigaDiComando::eUrl("x-my.app+v2:y"));
    for (const char* non : {"", "scenario.json", "/tmp/a:b", "C:\\x", "1abc:x", ":x", "ab c:d"}) {
        EXPECT_FALSE(RigaDiComando::eUrl(non)) << non;
    }
}

}  // namespace
}  // namespace velarco
