/*
 * Checks how the user's folders are derived from environment variables, and what stands in for
 * those that are unset, empty or relative. The environment is passed in as a function, so cases
 * can vary it without changing the process's own. The runtime folder gets its own test, because
 * its fallback has to be a place that CartellaRuntime can then open.
 */
#include "platform/nulla/CartelleXdg.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "../base/CartellaTemporanea.h"
#include "base/CartellaRuntime.h"

namespace velarco {
namespace {

// The returned function owns its copy of the map, so it stays valid after the argument is gone. A
// missing variable gives nullopt while an empty one gives an empty string, and the tests need
// both.
Ambiente ambienteDi(std::map<std::string, std::string> variabili) {
    return [variabili = std::move(variabili)](std::string_view nome) -> std::optional<std::string> {
        const auto trovata = variabili.find(std::string(nome));
        if (trovata == variabili.end()) return std::nullopt;
        return trovata->second;
    };
}

TEST(CartelleXdg, TheFoldersFollowTheEnvironment) {
    struct Caso {
        std::map<std::string, std::string> variabili;
        std::filesystem::path configurazione;
        std::filesystem::path dati;
    };
    // A relative XDG folder is invalid and ignored.
    const std::vector<Caso> casi = {
        {{{"HOME", "/casa/anna"}}, "/casa/anna/.config", "/casa/anna/.local/share"},
        {{{"HOME", "/casa/anna"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/dati"}},
         "/cfg",
         "/dati"},
        {{{"HOME", "/casa/anna"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "dati"}},
         "/casa/anna/.config",
         "/casa/anna/.local/share"},
    };
    for (const Caso& caso : casi) {
        CartelleXdg cartelle(ambienteDi(caso.variabili));
        EXPECT_EQ(cartelle.home(), "/casa/anna");
        EXPECT_EQ(cartelle.configurazione(), caso.configurazione);
        EXPECT_EQ(cartelle.dati(), caso.dati);
        EXPECT_EQ(cartelle.profiliColore(), caso.dati / "icc");
        // A system folder is returned as given, whatever the user's variables say.
        EXPECT_EQ(cartelle.sistema("/usr/share/color"), "/usr/share/color");
    }

    // Without HOME (or with it empty), the password database answers.
    const passwd* voce = ::getpwuid(::getuid());
    // A user id may have no entry in the password database, as can happen in containers, and the
    // checks below read through this pointer.
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(CartelleXdg(ambienteDi({})).home(), voce->pw_dir);
    EXPECT_EQ(CartelleXdg(ambienteDi({{"HOME", ""}})).configurazione(),
              std::filesystem::path(voce->pw_dir) / ".config");
}

TEST(CartelleXdg, TheUsersRuntimeFolderElseOneOfOurOwnInTheirHome) {
    // Never in a folder other users can write to, where one could make ours first.
    CartellaTemporanea casa;
    const std::string home = casa.percorso().string();
    struct Caso {
        std::optional<std::string> runtime;
        std::optional<std::string> cache;
        std::filesystem::path attesa;
    };
    // An empty XDG_RUNTIME_DIR counts as unset. The third case shows that the fallback follows
    // XDG_CACHE_HOME when that is absolute; the last shows that relative values for both lead back
    // to .cache in the home.
    const std::vector<Caso> casi = {
        {"/run/user/1000", std::nullopt, "/run/user/1000"},
        {std::nullopt, std::nullopt, casa / ".cache/velarco/runtime"},
        {"", home + "/cache", casa / "cache/velarco/runtime"},
        // Neither is a folder by its definition when relative.
        {"relativa/run", "relativa/cache", casa / ".cache/velarco/runtime"},
    };
    for (const Caso& caso : casi) {
        // TMPDIR is set in every case although no expected path contains it: a fallback to the
        // temporary folder would fail the comparison.
        const Ambiente ambiente = [&](std::string_view nome) -> std::optional<std::string> {
            if (nome == "XDG_RUNTIME_DIR") return caso.runtime;
            if (nome == "XDG_CACHE_HOME") return caso.cache;
            if (nome == "HOME") return home;
            if (nome == "TMPDIR") return "/var/altrove";
            return std::nullopt;
        };
        const std::filesystem::path runtime = CartelleXdg(ambiente).runtime();
        EXPECT_EQ(runtime, caso.attesa) << caso.runtime.value_or("(unset)");
        // In a new home, CartellaRuntime can make it: the folder it goes in is there.
        std::string errore;
        // Only folders under the temporary home are really created. /run/user/1000 belongs to the
        // machine running the test and is left alone.
        if (runtime.string().starts_with(home)) {
            EXPECT_TRUE(CartellaRuntime::apri(runtime, errore)) << errore;
        }
    }
}

}  // namespace
}  // namespace velarco
