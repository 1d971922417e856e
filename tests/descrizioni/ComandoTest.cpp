/*
 * Checks that the cases of Comando and their names map one to one in both directions, and that
 * daNome gives nullopt for other text. The first test walks allCases, so a case added there is
 * covered without touching the test.
 */
#include "descrizioni/Comando.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string_view>

namespace velarco {
namespace {

TEST(Comando, EveryCaseHasANameOfItsOwnThatReadsBackAsIt) {
    std::set<std::string_view> nomi;
    for (std::size_t i = 0; i < Comando::allCases.size(); ++i) {
        const Comando comando = Comando::allCases[i];
        EXPECT_EQ(static_cast<std::size_t>(comando), i) << "in declaration order";
        EXPECT_FALSE(comando.nome().empty()) << i;
        EXPECT_TRUE(nomi.insert(comando.nome()).second) << "named twice: " << comando.nome();
        EXPECT_EQ(Comando::daNome(comando.nome()), comando) << comando.nome();
    }
}

// The names are the ones the panel's text dumps print after "->".
TEST(Comando, TheNameIsTheCasesAsWritten) {
    EXPECT_EQ(Comando(Comando::showPannello).nome(), "showPannello");
    EXPECT_EQ(Comando(Comando::scegli).nome(), "scegli");
    EXPECT_EQ(Comando(Comando::presetAppModo).nome(), "presetAppModo");
    EXPECT_EQ(Comando(Comando::togli).nome(), "togli");
}

TEST(Comando, OtherNamesAreNoCase) {
    using namespace std::literals;
    // The match is exact in case, spaces and length. The sv suffix keeps the final null of
    // "esci\0", making it five characters long, where a plain C string would end at "esci".
    for (const std::string_view nome :
         {""sv, "Scegli"sv, "scegli "sv, " scegli"sv, "sconosciuta"sv, "mostra"sv, "esci\0"sv}) {
        EXPECT_EQ(Comando::daNome(nome), std::nullopt) << '"' << nome << '"';
    }
}

}  // namespace
}  // namespace velarco
