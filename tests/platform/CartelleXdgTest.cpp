#include "platform/nulla/CartelleXdg.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace velarco {
namespace {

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
        EXPECT_EQ(cartelle.sistema("/usr/share/color"), "/usr/share/color");
    }

    // Without HOME (or with it empty), the password database answers.
    const passwd* voce = ::getpwuid(::getuid());
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(CartelleXdg(ambienteDi({})).home(), voce->pw_dir);
    EXPECT_EQ(CartelleXdg(ambienteDi({{"HOME", ""}})).configurazione(),
              std::filesystem::path(voce->pw_dir) / ".config");
}

TEST(CartelleXdg, TheUsersRuntimeFolderElseOneOfOurOwnInTmp) {
    const std::string nostra = "/tmp/velarco-runtime-" + std::to_string(::geteuid());
    const std::map<std::optional<std::string>, std::string> casi = {
        {"/run/user/1000", "/run/user/1000"},
        {std::nullopt, nostra},
        {"", nostra},
        {"relativa/run", nostra},  // not a runtime folder by its definition
    };
    for (const auto& [runtime, attesa] : casi) {
        const Ambiente ambiente = [&](std::string_view nome) -> std::optional<std::string> {
            if (nome == "XDG_RUNTIME_DIR") return runtime;
            if (nome == "TMPDIR") return "/var/altrove";
            return std::nullopt;
        };
        EXPECT_EQ(CartelleXdg(ambiente).runtime(), attesa) << runtime.value_or("(unset)");
    }
}

}  // namespace
}  // namespace velarco
