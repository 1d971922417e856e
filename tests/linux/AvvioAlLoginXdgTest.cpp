/*
 * Checks the autostart registration against real files in a temporary folder, from switching it on
 * and off to refusing paths that an entry cannot carry. The fixture's object works on one
 * autostart folder, and most tests drive it through imposta() and registrato(), then look at the
 * entry on disk as well, so a right answer with a wrong file still fails. The static voce() gives
 * the entry's text without touching the disk, which lets its quoting be checked path by path.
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

// The members are initialised in the order they are declared, and each path is built from the one
// above it, so the order must stay. The fixture names the autostart folder without creating it.
class AvvioXdg : public ::testing::Test {
  protected:
    CartellaTemporanea cartella;
    std::filesystem::path autostart = cartella.percorso() / "autostart";
    std::filesystem::path voce = autostart / "velarco.desktop";
    AvvioAlLoginXdg avvio{autostart, "/usr/bin/velarco"};
};

TEST_F(AvvioXdg, RegisteringWritesTheEntryAndUnregisteringRemovesIt) {
    EXPECT_FALSE(avvio.registrato());
    // The result of imposta() is an error text, so nullopt means it succeeded.
    EXPECT_EQ(avvio.imposta(true), std::nullopt);
    EXPECT_TRUE(avvio.registrato());
    const auto testo = leggiFile(voce);
    ASSERT_TRUE(testo);
    EXPECT_NE(testo->find("[Desktop Entry]\nType=Application\n"), std::string::npos);
    // The newline on either side makes this match a whole line and not a part of a longer one.
    EXPECT_NE(testo->find("\nExec=\"/usr/bin/velarco\"\n"), std::string::npos);

    EXPECT_EQ(avvio.imposta(false), std::nullopt);
    EXPECT_FALSE(avvio.registrato());
    EXPECT_FALSE(std::filesystem::exists(voce));
    EXPECT_EQ(avvio.imposta(false), std::nullopt);  // already off
}

TEST_F(AvvioXdg, AnEntryTheDesktopTurnedOffIsNotARegistration) {
    const std::string nostra = *AvvioAlLoginXdg::voce("/usr/bin/velarco");
    // Each line added to our entry, and whether the entry still counts as registered.
    const std::vector<std::pair<std::string, bool>> casi = {
        {"Hidden=true\n", false},
        {"Hidden = true\r\n", false},
        {"X-GNOME-Autostart-enabled=false\n", false},
        {"Hidden=false\n", true},
        {"X-GNOME-Autostart-enabled=true\n", true},
        // Another group's keys are not the entry's.
        {"[Desktop Action Altro]\nHidden=true\nX-GNOME-Autostart-enabled=false\n", true},
    };
    for (const auto& [aggiunta, registrata] : casi) {
        SCOPED_TRACE(aggiunta);
        // GNOME edits the line our entry already has.
        std::string testo = nostra + aggiunta;
        // An added X-GNOME line takes the place of ours, otherwise the key would stand twice in
        // the group. The last case starts with "[" and so keeps our line, still true, ahead of the
        // other group. The erase needs our entry to hold that exact line: without it find() gives
        // npos and erase() throws.
        if (aggiunta.starts_with("X-GNOME")) {
            testo.erase(testo.find("X-GNOME-Autostart-enabled=true\n"),
                        std::string("X-GNOME-Autostart-enabled=true\n").size());
        }
        ASSERT_TRUE(scriviAtomico(voce, testo));
        EXPECT_EQ(avvio.registrato(), registrata);
    }
    // Turning it on again writes our entry afresh.
    EXPECT_EQ(avvio.imposta(true), std::nullopt);
    // Full equality, so nothing of the last case's extra group may survive the rewrite.
    EXPECT_EQ(leggiFile(voce), nostra);
    EXPECT_TRUE(avvio.registrato());
}

// What tells them apart is a CMakeCache.txt beside the program or in a folder above it. No program
// is created, so the answer cannot depend on the file being there. In the third path the cache
// lies in a sibling folder, which must not count.
TEST(AvvioXdgAlbero, TellsABuildTreesProgramFromAnInstalledOne) {
    CartellaTemporanea cartella;
    std::filesystem::create_directories(cartella / "build/tools");
    ASSERT_TRUE(scriviAtomico(cartella / "build/CMakeCache.txt", ""));
    EXPECT_TRUE(AvvioAlLoginXdg::daAlberoDiCompilazione(cartella / "build/velarco"));
    EXPECT_TRUE(AvvioAlLoginXdg::daAlberoDiCompilazione(cartella / "build/tools/velarco"));
    EXPECT_FALSE(AvvioAlLoginXdg::daAlberoDiCompilazione(cartella / "usr/bin/velarco"));
    EXPECT_FALSE(AvvioAlLoginXdg::daAlberoDiCompilazione("/usr/bin/velarco"));
}

// The Exec line for each path, by the desktop entry rules: the path in double quotes with ",
// `, $ and \ escaped by a backslash, % doubled, then every backslash doubled once more as in
// any string value. None: the path is refused.
TEST(AvvioXdgVoce, ExecLineForEveryKindOfPath) {
    // For example, a quote in the path becomes \" by the first escaping and \\" by the second,
    // while a single backslash grows to two and then to four. The path with a NUL is given its
    // length, 8, because a plain literal would end at the NUL and test "/opt/a" instead.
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
        // Has to stop the test on a mismatch, since *attesa is read below.
        ASSERT_EQ(testo.has_value(), attesa.has_value()) << percorso;
        if (!testo) continue;
        EXPECT_NE(testo->find("\n" + *attesa + "\n"), std::string::npos) << *testo;
        // Exactly the lines of an entry, each a group header or a key.
        std::size_t righe = 0;
        // Each step goes just past a newline, so the entry's final newline brings inizio to size()
        // and ends the loop.
        for (std::size_t inizio = 0; inizio < testo->size(); ++righe) {
            const std::size_t fine = testo->find('\n', inizio);
            const std::string riga = testo->substr(inizio, fine - inizio);
            EXPECT_TRUE(riga == "[Desktop Entry]" || riga.find('=') != std::string::npos) << riga;
            inizio = fine + 1;
        }
        // A line break that slipped through from a path would make a ninth line.
        EXPECT_EQ(righe, 8u) << *testo;
    }
}

TEST_F(AvvioXdg, APathThatCannotBeWrittenSafelyIsRefusedWithAReason) {
    AvvioAlLoginXdg nuovaRiga{autostart, "/opt/a\nHidden=true\tb/velarco"};
    const std::optional<std::string> errore = nuovaRiga.imposta(true);
    ASSERT_TRUE(errore);
    // The message shows the newline and the tab as \n and \t, so a hostile path cannot break the
    // message itself over several lines.
    EXPECT_EQ(*errore, "not writing " + voce.string() +
                           ": the program's path \"/opt/a\\nHidden=true\\tb/velarco\" has control "
                           "characters, which an Exec line cannot hold safely");
    EXPECT_FALSE(std::filesystem::exists(voce));
    EXPECT_FALSE(nuovaRiga.registrato());
}

TEST_F(AvvioXdg, AFolderThatCannotBeWrittenIsAnErrorAndChangesNothing) {
    // A regular file in the folder's place makes the write fail even for root, whom permission
    // bits would not stop. The temporary stream is closed at the end of the statement, so the file
    // is there before imposta() runs.
    std::ofstream(autostart) << "a file where the folder should be";
    const auto errore = avvio.imposta(true);
    ASSERT_TRUE(errore);
    EXPECT_NE(errore->find("autostart"), std::string::npos);
    EXPECT_FALSE(avvio.registrato());
}

}  // namespace
}  // namespace velarco
