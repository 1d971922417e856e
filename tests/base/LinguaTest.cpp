/*
 * Follows the app's language from the stored choice to the two-letter code. An explicit choice
 * decides by itself; the automatic one looks at the list of preferred languages, which
 * lingueDiSistema builds from locale variables. The fixture installs a world with in-memory
 * settings for the tests that store a choice, while the plain tests pass choices, lists and
 * variables in directly and so do not depend on the machine's own locale.
 */
#include "base/Lingua.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {
namespace {

class LinguaTest : public ::testing::Test {
  protected:
    LinguaTest()
        : mondo_(nullptr, std::make_unique<OrologioVirtuale>(), nullptr,
                 std::make_unique<ImpostazioniMemoria>()) {
        Mondo::installa(&mondo_);
    }
    // Gives the tests the same store that Lingua writes to, so they can check the raw value or put
    // a bad one there.
    Impostazioni& impostazioni() { return mondo_.impostazioni(); }

    Mondo mondo_;
};

TEST_F(LinguaTest, RawValuesAndTheChooserOrder) {
    std::vector<std::string_view> grezzi;
    for (const Lingua lingua : Lingua::tutte()) {
        grezzi.push_back(lingua.valoreGrezzo());
        // Each raw value must lead back to its language, or a stored choice would be lost when
        // read again.
        EXPECT_EQ(Lingua::daValoreGrezzo(lingua.valoreGrezzo()), lingua);
    }
    EXPECT_EQ(grezzi, (std::vector<std::string_view>{"automatica", "italiano", "english"}));
    EXPECT_EQ(Lingua::chiave, "linguaApp");
}

TEST_F(LinguaTest, TheChoiceIsStoredUnderItsKeyAndAnythingUnknownIsAutomatic) {
    // Nothing has been stored yet: a missing key reads as automatic.
    EXPECT_EQ(Lingua::scelta(), Lingua::automatica);
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(impostazioni().testo("linguaApp"), "english");
    EXPECT_EQ(Lingua::scelta(), Lingua::english);
    EXPECT_EQ(Lingua::codice(), "en");

    impostazioni().imposta("linguaApp", std::string("klingon"));  // from a later version
    EXPECT_EQ(Lingua::scelta(), Lingua::automatica);
    // A number under the key is treated like an unknown word, not as an error.
    impostazioni().imposta("linguaApp", std::int64_t{1});
    EXPECT_EQ(Lingua::scelta(), Lingua::automatica);
    Lingua::impostaScelta(Lingua::italiano);
    EXPECT_EQ(Lingua::codice(), "it");
}

TEST(Lingua, WithoutAWorldTheChoiceIsAutomatic) {
    // The test has a meaning only with no world installed, so it stops here if one is left over.
    ASSERT_FALSE(Mondo::installato());
    EXPECT_EQ(Lingua::scelta(), Lingua::automatica);
}

TEST(Lingua, CodeFollowsTheChoiceThenTheFirstPreferredLanguage) {
    struct Caso {
        Lingua scelta;
        std::vector<std::string> preferite;
        std::string_view codice;
    };
    // Only the first preferred language counts: {"de-DE", "it"} gives "en" although Italian comes
    // second. Region and encoding do not matter, with either separator: "it-CH" and "it_IT.UTF-8"
    // both give "it".
    const std::vector<Caso> casi = {
        {Lingua::italiano, {"en-US"}, "it"},
        {Lingua::english, {"it-IT"}, "en"},
        {Lingua::automatica, {"it-CH", "en"}, "it"},
        {Lingua::automatica, {"it_IT.UTF-8"}, "it"},
        {Lingua::automatica, {"de-DE", "it"}, "en"},
        {Lingua::automatica, {"fr"}, "en"},
        {Lingua::automatica, {}, "en"},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(Lingua::codice(caso.scelta, caso.preferite), caso.codice)
            << caso.scelta.valoreGrezzo() << " "
            << (caso.preferite.empty() ? "-" : caso.preferite.front());
    }
}

TEST(Lingua, SystemLanguagesComeFromTheLocaleEnvironment) {
    using Variabili = std::map<std::string, std::string>;
    auto lingue = [](Variabili variabili) {
        return Lingua::lingueDiSistema([&](std::string_view nome) -> std::optional<std::string> {
            const auto trovata = variabili.find(std::string(nome));
            // An unset variable is nullopt, which differs from one set to an empty text; both
            // kinds are tried below.
            if (trovata == variabili.end()) return std::nullopt;
            return trovata->second;
        });
    };
    using Elenco = std::vector<std::string>;
    EXPECT_EQ(lingue({}), Elenco{});
    EXPECT_EQ(lingue({{"LANG", "de_DE.UTF-8"}}), Elenco{"de_DE.UTF-8"});
    // LANGUAGE is split at its colons, the empty item in "en::fr" is dropped, and the locale from
    // LANG comes after the list.
    EXPECT_EQ(lingue({{"LANGUAGE", "it_CH:en::fr"}, {"LANG", "de_DE.UTF-8"}}),
              (Elenco{"it_CH", "en", "fr", "de_DE.UTF-8"}));
    // "C" and "POSIX" name no language, so the search goes on to LANG instead of stopping at
    // LC_ALL.
    EXPECT_EQ(lingue({{"LC_ALL", "C"}, {"LC_MESSAGES", "POSIX"}, {"LANG", "it_IT.UTF-8"}}),
              Elenco{"it_IT.UTF-8"});
    // Empty variables are passed over, and LC_MESSAGES supplies the single entry.
    EXPECT_EQ(
        lingue({{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", "en_GB"}, {"LANG", "C.UTF-8"}}),
        Elenco{"en_GB"});
}

TEST(Lingua, AutomaticIsEnglishUnlessTheLocaleNamesItalian) {
    using Variabili = std::map<std::string, std::string>;
    // These cases join both steps, from variables to code. In the last one a neutral LC_ALL does
    // not hide the Italian LANG.
    const std::vector<std::pair<Variabili, std::string_view>> casi = {
        {{}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "it_IT.UTF-8"}}, "it"},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "it_IT.UTF-8"}}, "it"},
    };
    for (const auto& [variabili, codice] : casi) {
        const auto sistema = Lingua::lingueDiSistema([&](std::string_view nome) {
            const auto trovata = variabili.find(std::string(nome));
            return trovata == variabili.end() ? std::nullopt
                                              : std::optional<std::string>(trovata->second);
        });
        EXPECT_EQ(Lingua::codice(Lingua::automatica, sistema), codice)
            << (variabili.empty() ? "(nothing set)" : variabili.begin()->second);
    }
}

}  // namespace
}  // namespace velarco
