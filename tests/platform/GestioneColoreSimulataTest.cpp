/*
 * Checks that a colour profile can be assigned only to a connected display and only from a file
 * that exists, that an empty value clears the assignment, and that a refused call leaves the last
 * state alone.
 */
#include "platform/sim/GestioneColoreSimulata.h"

#include <gtest/gtest.h>

#include "ComputerDiProva.h"
#include "base/File.h"

namespace velarco {
namespace {

TEST(GestioneColoreSimulata, AProfileNeedsAConnectedDisplayAndAnExistingFile) {
    ComputerDiProva c;
    c.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    const std::string uuid = *c.piattaforma->display->info(2)->uuid;
    GestioneColore& colore = *c.piattaforma->gestioneColore;
    const auto profilo = c.computer->home() / "Library/ColorSync/Profiles/ASUS_Display_sRGB.icm";
    auto assegnato = [&] {
        return c.computer->leggi([&](const auto& s) { return s.profili.at(uuid); });
    };

    EXPECT_FALSE(colore.assegnaProfilo(uuid, profilo));  // no such file yet
    ASSERT_TRUE(scriviAtomico(profilo, "profilo"));
    EXPECT_TRUE(colore.assegnaProfilo(uuid, profilo));
    EXPECT_EQ(assegnato(), profilo);
    EXPECT_TRUE(colore.assegnaProfilo(uuid, std::nullopt));  // back to the factory profile
    EXPECT_EQ(assegnato(), std::nullopt);

    EXPECT_FALSE(colore.assegnaProfilo("00000000-0000-0000-0000-000000000000", profilo));
    // The file and the display are both good here, so only this flag can cause the refusal, and
    // the cleared assignment must survive it.
    c.computer->modifica([](auto& s) { s.rifiutaProfili = true; });
    EXPECT_FALSE(colore.assegnaProfilo(uuid, profilo));
    EXPECT_EQ(assegnato(), std::nullopt);
}

}  // namespace
}  // namespace velarco
