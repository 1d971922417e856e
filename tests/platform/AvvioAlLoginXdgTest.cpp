/*
 * Checks starting at login through a desktop entry in an autostart folder. The fixture points the
 * class at a temporary folder, so nothing touches the real user's session. The tests turn
 * registration on and off, then compare what the object reports with the file on disk. The text of
 * the entry is also checked by itself for many program paths, since a badly quoted path could
 * change the command or add keys to the entry.
 */
#include "platform/linux/AvvioAlLoginXdg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../base/CartellaTemporanea.h"
#include "base/File.h"

namespace velarco {
namespace {

class AvvioXdg : public ::testing::Test {
  protected:
    // The order of these members matters: each path is built from the one declared above it, and
    // avvio needs autostart to be ready.
    CartellaTemporanea cartella;
    std::filesystem::path autostart = cartella.percorso() / "autostart";
    std::filesystem::path voce = autostart / "velarco.desktop";
    AvvioAlLoginXdg avvio{autostart, "/usr/bin/velarco"};
};

TEST_F(AvvioXdg, RegisteringWritesTheEntryAndUnregisteringRemovesIt) {
    EXPECT_FALSE(avvio.registrato());
    // imposta returns the reason for a failure, so an empty result means success.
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
    // The file exists and is well formed, so registrato has to look at its contents. The key can
    // simply be appended because the entry ends with a newline.
    ASSERT_TRUE(scriviAtomico(voce, *AvvioAlLoginXdg::voce("/usr/bin/velarco") + "Hidden=true\n"));
    EXPECT_FALSE(avvio.registrato());
}

// The Exec line for each path, by the desktop entry rules: the path in double quotes with ",
// `, $ and \ escaped by a backslash, % doubled, then every backslash doubled once more as in
// any string value. None: the path is refused.
TEST(AvvioXdgVoce, ExecLineForEveryKindOfPath) {
    // For example, the single backslash in /opt/back\slash becomes two by the quoting rule and
    // four by the string rule, while $ gains one backslash that is then doubled. Control
    // characters are refused because a newline in the path would begin a line of its own, such as
    // Hidden=true. The NUL case gives its length, 8, because a plain literal would end at the NUL
    // and test the ordinary path /opt/a.
    const std::vector<std::pair<std::string, std::optional<std::string>>> casi = {
        {"/usr/bin/velarco", R"(Exec="/usr/bin/velarco")"},
        {"/opt/My Apps/velarco", R"(Exec="/opt/My Apps/velarco")"},
        {"/opt/ve\"l\"arco", R"(Exec="/opt/ve\\"l\\"arco")"},
        {"/opt/it's/velarco", R"(Exec="/opt/it's/velarco")"},
        {"/opt/back\\slash", R"(Exec="/opt/back\\\\slash")"},
        {"/opt/$HOME/velarco", R"(Exec="/opt/\\$HOME/velarco")"},
        {"/opt/`id`/velarco", R"(Exec="/opt/\\`id\\`/velarco")"},
        {"/opt/100%/%f%u", R"(Exec="/opt/100%%/%%f%%u")"},
        {"/opt/a;b&c|d<e>f~g*h?i#j(k)l", R"(Exec="/opt/a;b&c|d<e>f~g*h?i#j(k)l")"},
        {"/opt/città/velarco", "Exec=\"/opt/città/velarco\""},
        {"/opt/My Apps/ve\"l$a`r\\co", R"(Exec="/opt/My Apps/ve\\"l\\$a\\`r\\\\co")"},
        {"/opt/a\nHidden=true/velarco", std::nullopt},
        {"/opt/a\rb", std::nullopt},
        {"/opt/a\tb", std::nullopt},
        {std::string("/opt/a\0b", 8), std::nullopt},
        {"/opt/a\x1b[31mb", std::nullopt},
        {"/opt/a\x7f", std::nullopt},
    };
    for (const auto& [percorso, attesa] : casi) {
        const std::optional<std::string> testo = AvvioAlLoginXdg::voce(percorso);
        ASSERT_EQ(testo.has_value(), attesa.has_value()) << percorso;
        if (!testo) continue;
        // The newlines on both sides make this match the whole line, so extra text after the
        // closing quote would fail.
        EXPECT_NE(testo->find("\n" + *attesa + "\n"), std::string::npos) << *testo;
        // Exactly the lines of an entry, each a group header or a key.
        std::size_t righe = 0;
        for (std::size_t inizio = 0; inizio < testo->size(); ++righe) {
            const std::size_t fine = testo->find('\n', inizio);
            const std::string riga = testo->substr(inizio, fine - inizio);
            EXPECT_TRUE(riga == "[Desktop Entry]" || riga.find('=') != std::string::npos) << riga;
            inizio = fine + 1;
        }
        // The count is the same for every accepted path, so a path that managed to add a line
        // would show up here.
        EXPECT_EQ(righe, 8u) << *testo;
    }
}

TEST_F(AvvioXdg, APathThatCannotBeWrittenSafelyIsRefusedWithAReason) {
    AvvioAlLoginXdg nuovaRiga{autostart, "/opt/a\nHidden=true\tb/velarco"};
    const std::optional<std::string> errore = nuovaRiga.imposta(true);
    ASSERT_TRUE(errore);
    // The message shows the control characters as escapes, which keeps the error itself on one
    // line.
    EXPECT_EQ(*errore, "not writing " + voce.string() +
                           ": the program's path \"/opt/a\\nHidden=true\\tb/velarco\" has control "
                           "characters, which an Exec line cannot hold safely");
    EXPECT_FALSE(std::filesystem::exists(voce));
    EXPECT_FALSE(nuovaRiga.registrato());
}

TEST_F(AvvioXdg, AFolderThatCannotBeWrittenIsAnErrorAndChangesNothing) {
    // The temporary stream is closed at the end of this statement, so the file is in place before
    // imposta runs. With a regular file at that path, the folder for the entry cannot be created.
    std::ofstream(autostart) << "a file where the folder should be";
    const auto errore = avvio.imposta(true);
    ASSERT_TRUE(errore);
    EXPECT_NE(errore->find("autostart"), std::string::npos);
    EXPECT_FALSE(avvio.registrato());
}

}  // namespace
}  // namespace velarco
