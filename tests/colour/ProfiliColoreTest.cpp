#include "colour/ProfiliColore.h"

#include <gtest/gtest.h>

namespace velarco::ProfiliColore {
namespace {

TEST(ProfiliColoreScelta, SceltePerTipoSonoDistinte) {
    EXPECT_EQ(Scelta::asus("ASUS sRGB.icm"), Scelta::asus("ASUS sRGB.icm"));
    EXPECT_NE(Scelta::asus("ASUS sRGB.icm"), Scelta::asus("ASUS DCI-P3.icm"));
    EXPECT_NE(Scelta::fabbrica(), Scelta::copiaStudio());
    EXPECT_TRUE(Scelta::copiaStudio().file.empty());
}

}  // namespace
}  // namespace velarco::ProfiliColore
