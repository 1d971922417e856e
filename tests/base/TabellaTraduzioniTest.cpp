/*
 * Checks lookup on a small table made here, then the program's shared table. traduci returns a
 * text in any case, falling back to the one it was given, while inglese returns nullopt to tell
 * that a row is missing.
 */
#include "base/TabellaTraduzioni.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace velarco {
namespace {

constexpr std::array righe{
    RigaTraduzione{"Esci", "Quit"}, RigaTraduzione{"Monitor principale: %@", "Main display: %@"},
    RigaTraduzione{"Esci", "Exit"},  // a second row for the same text: the first one counts
};

TEST(TabellaTraduzioni, EnglishGivesTheRowItalianAndMissingRowsGiveTheText) {
    const TabellaTraduzioni tabella(righe);
    EXPECT_EQ(tabella.traduci("Esci", "en"), "Quit");
    EXPECT_EQ(tabella.traduci("Monitor principale: %@", "en"), "Main display: %@");
    EXPECT_EQ(tabella.traduci("Esci", "it"), "Esci");
    EXPECT_EQ(tabella.traduci("Gamma", "en"), "Gamma");
    EXPECT_EQ(tabella.inglese("Gamma"), std::nullopt);
    EXPECT_EQ(tabella.inglese("Esci"), "Quit");
}

TEST(TabellaTraduzioni, TheProgramsTableIsBuiltOnceFromAnyThread) {
    // Each thread writes its own slot, so no lock is needed, and the slots are read after the
    // joins.
    std::vector<const TabellaTraduzioni*> viste(4);
    std::vector<std::thread> fili;
    for (std::size_t i = 0; i < viste.size(); ++i) {
        // The index is copied because the loop changes it while the thread runs.
        fili.emplace_back([&, i] { viste[i] = &TabellaTraduzioni::delProgramma(); });
    }
    for (auto& filo : fili) filo.join();
    for (const auto* vista : viste) EXPECT_EQ(vista, viste[0]);
    EXPECT_EQ(viste[0]->traduci("Esci", "en"), "Quit");
}

}  // namespace
}  // namespace velarco
