/*
 * Checks the two static parsers of the simulated bus, the one for bus descriptions and the one for
 * device paths, without opening a descriptor.
 */
#include "BusI2cFinto.h"

#include <gtest/gtest.h>

#include "base/OrologioVirtuale.h"

namespace velarco {
namespace {

TEST(BusI2cFinto, ReadsTheBusDescription) {
    OrologioVirtuale orologio;
    const auto bus =
        BusI2cFinto::configura("3=PA27JCV,5=VG27AQ!eintr!corta,6=!EACCES,7=!sparisce4", orologio);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->size(), 4u);
    EXPECT_EQ(bus->at(3).monitor->modello().nome, "PA27JCV");
    // The input comes from the model's own value at power-up, as the description names none.
    EXPECT_EQ(bus->at(3).ingresso, 0x1A);
    EXPECT_TRUE(bus->at(5).interruzioni && bus->at(5).letturaCorta);
    EXPECT_FALSE(bus->at(6).monitor);
    EXPECT_EQ(bus->at(6).erroreApertura, EACCES);
    EXPECT_EQ(bus->at(7).sparisceDopo, 4);
    EXPECT_TRUE(BusI2cFinto::configura("", orologio)->empty());
    // In order: no '=', a bus that is no number, an unknown model, an unknown fault, a bus given
    // twice, a fault without its count, a negative bus.
    for (const char* sbagliata :
         {"3", "x=PA27JCV", "3=PA99", "3=PA27JCV!boh", "3=,3=", "3=!sparisce", "-1=PA27JCV"}) {
        EXPECT_FALSE(BusI2cFinto::configura(sbagliata, orologio)) << sbagliata;
    }
}

TEST(BusI2cFinto, KnowsTheBusOfANodeUnderTheRoot) {
    EXPECT_EQ(BusI2cFinto::busDi("/r/dev/i2c-3", "/r"), 3);
    // Doubled slashes, "." and the root's trailing slash must make no difference.
    EXPECT_EQ(BusI2cFinto::busDi("/r//dev/./i2c-12", "/r/"), 12);
    EXPECT_EQ(BusI2cFinto::busDi("/dev/i2c-3", "/r"), std::nullopt);
    EXPECT_EQ(BusI2cFinto::busDi("/r/dev/i2c-x", "/r"), std::nullopt);
    EXPECT_EQ(BusI2cFinto::busDi("/r/dev/drm_dp_aux0", "/r"), std::nullopt);
}

}  // namespace
}  // namespace velarco
