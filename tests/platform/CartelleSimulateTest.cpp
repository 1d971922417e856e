#include "platform/sim/CartelleSimulate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ComputerDiProva.h"

namespace velarco {
namespace {

// Whatever the environment says, the simulated computer's files never reach the real user's.
TEST(CartelleSimulate, EveryFolderIsInsideTheSimulationsFolder) {
    ComputerDiProva c;
    Cartelle& cartelle = *c.piattaforma->cartelle;
    const std::filesystem::path dentro = c.cartella.percorso();
    for (const std::filesystem::path& cartella :
         {cartelle.home(), cartelle.temporanea(), cartelle.configurazione(), cartelle.runtime(),
          cartelle.profiliColore(), cartelle.sistema("/Library/ColorSync/Profiles")}) {
        const auto [fine, _] =
            std::mismatch(dentro.begin(), dentro.end(), cartella.begin(), cartella.end());
        EXPECT_EQ(fine, dentro.end()) << cartella;
    }
}

}  // namespace
}  // namespace velarco
