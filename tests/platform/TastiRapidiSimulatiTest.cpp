/*
 * Registers global key combinations with the simulated system and presses them. Registration gives
 * back a reference, needed later to cancel it, or a refusal that tells a combination already taken
 * from an invalid one. Presses reach the subscriber as the identifier chosen at registration, and
 * the test runs the pump before reading them.
 */
#include "platform/sim/TastiRapidiSimulati.h"

#include <gtest/gtest.h>

#include <vector>

#include "ComputerDiProva.h"

namespace velarco {
namespace {

constexpr std::uint32_t tastoP = 35;
constexpr std::uint32_t tastoK = 40;
// The modifiers are bits joined in one mask, here 0x1900.
constexpr std::uint32_t ctrlOptCmd = 0x1000 | 0x800 | 0x100;

TEST(TastiRapidiSimulati, ACombinationAlreadyTakenIsRefusedAsSuch) {
    ComputerDiProva c;
    TastiRapidi& tasti = *c.piattaforma->tastiRapidi;
    // Puts the combination in the machine's state as held by another application.
    c.computer->modifica([](auto& s) { s.tastiAltrui.insert({tastoP, ctrlOptCmd}); });

    const RegistrazioneTasto altrui = tasti.registra(1, tastoP, ctrlOptCmd);
    EXPECT_FALSE(altrui.riferimento);
    EXPECT_TRUE(altrui.giaInUso);

    const RegistrazioneTasto nostra = tasti.registra(2, tastoK, ctrlOptCmd);
    ASSERT_TRUE(nostra.riferimento);
    EXPECT_TRUE(tasti.registra(999, tastoK, ctrlOptCmd).giaInUso);  // ours counts as taken too

    // Cancelling takes the reference returned by registra, not the identifier 2, and frees the
    // combination for others.
    tasti.annulla(*nostra.riferimento);
    EXPECT_TRUE(tasti.registra(999, tastoK, ctrlOptCmd).riferimento);

    const RegistrazioneTasto strana = tasti.registra(3, tastoK, 0x8000);  // not a modifier
    EXPECT_FALSE(strana.riferimento);
    // The refusal is not blamed on another application, since the combination itself is invalid.
    EXPECT_FALSE(strana.giaInUso);
}

TEST(TastiRapidiSimulati, EachPressOfARegisteredKeyDeliversItsIdOnce) {
    ComputerDiProva c;
    TastiRapidi& tasti = *c.piattaforma->tastiRapidi;
    std::vector<std::uint32_t> premuti;
    // The subscription is kept in a variable so that it lasts through the presses.
    auto pressioni = tasti.suPressione([&](std::uint32_t id) { premuti.push_back(id); });
    const auto riferimento = tasti.registra(7, tastoK, ctrlOptCmd).riferimento;

    EXPECT_TRUE(c.computer->premiTasto(tastoK, ctrlOptCmd));
    EXPECT_TRUE(c.computer->premiTasto(tastoK, ctrlOptCmd));
    // The modifiers must match exactly: the same key with one of the three is another combination.
    EXPECT_FALSE(c.computer->premiTasto(tastoK, 0x100));
    tasti.annulla(*riferimento);
    EXPECT_FALSE(c.computer->premiTasto(tastoK, ctrlOptCmd));
    c.pompa();
    // Both presses came before the cancellation, so both are expected; the two refused ones add
    // nothing.
    EXPECT_EQ(premuti, (std::vector<std::uint32_t>{7, 7}));
}

}  // namespace
}  // namespace velarco
