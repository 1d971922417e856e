#include "platform/linux/AvvioAlLoginXdg.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../base/CartellaTemporanea.h"
#include "base/File.h"

namespace velarco {
namespace {

class AvvioXdg : public ::testing::Test {
  protected:
    CartellaTemporanea cartella;
    std::filesystem::path autostart = cartella.percorso() / "autostart";
    std::filesystem::path voce = autostart / "velarco.desktop";
    AvvioAlLoginXdg avvio{autostart, "/usr/bin/velarco"};
};

TEST_F(AvvioXdg, RegisteringWritesTheEntryAndUnregisteringRemovesIt) {
    EXPECT_FALSE(avvio.registrato());
    EXPECT_EQ(avvio.imposta(true), std::nullopt);
    EXPECT_TRUE(avvio.registrato());
    const auto testo = leggiFile(voce);
    ASSERT_TRUE(testo);
    EXPECT_NE(testo->find("[Desktop Entry]\nType=Application\n"), std::string::npos);
    EXPECT_NE(testo->find("\nExec=\"/usr/bin/velarco\"\n"), std::string::npos);

    EXPECT_EQ(avvio.imposta(false), std::nullopt);
    EXPECT_FALSE(avvio.registrato());
    EXPECT_FALSE(std::filesystem::exists(voce));
    EXPECT_EQ(avvio.imposta(false), std::nullopt);  // already off
}

TEST_F(AvvioXdg, AnEntryTheUserHidIsNotARegistration) {
    ASSERT_TRUE(scriviAtomico(voce, AvvioAlLoginXdg::voce("/usr/bin/velarco") + "Hidden=true\n"));
    EXPECT_FALSE(avvio.registrato());
}

TEST(AvvioXdgVoce, AnyPathBecomesOneQuotedArgument) {
    // A space, a quote, a dollar, a backtick and a backslash must not split the command or
    // expand anything when the session starts it.
    const std::string testo = AvvioAlLoginXdg::voce("/opt/My Apps/ve\"l$a`r\\co");
    EXPECT_NE(testo.find("\nExec=\"/opt/My Apps/ve\\\\\"l\\\\$a\\\\`r\\\\\\\\co\"\n"),
              std::string::npos)
        << testo;
}

TEST_F(AvvioXdg, AFolderThatCannotBeWrittenIsAnErrorAndChangesNothing) {
    std::ofstream(autostart) << "a file where the folder should be";
    const auto errore = avvio.imposta(true);
    ASSERT_TRUE(errore);
    EXPECT_NE(errore->find("autostart"), std::string::npos);
    EXPECT_FALSE(avvio.registrato());
}

}  // namespace
}  // namespace velarco
