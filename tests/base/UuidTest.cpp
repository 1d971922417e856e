#include "base/Uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace velarco {
namespace {

TEST(Uuid, SetsVersionAndVariantAndWritesUppercaseGroups) {
    Uuid::Byte byte;
    byte.fill(0xFF);
    EXPECT_EQ(Uuid::v4(byte).testo(), "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF");
    byte.fill(0x00);
    EXPECT_EQ(Uuid::v4(byte).testo(), "00000000-0000-4000-8000-000000000000");
}

TEST(Uuid, OwnSchemeOnesCarryVersionEight) {
    Uuid::Byte byte;
    byte.fill(0xFF);
    EXPECT_EQ(Uuid::v8(byte).testo(), "FFFFFFFF-FFFF-8FFF-BFFF-FFFFFFFFFFFF");
    byte.fill(0x00);
    EXPECT_EQ(Uuid::v8(byte).testo(), "00000000-0000-8000-8000-000000000000");
}

TEST(Uuid, RandomOnesAreWellFormedAndDistinct) {
    const std::regex forma("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> visti;
    for (int i = 0; i < 200; ++i) {
        const std::string testo = Uuid::casuale().testo();
        EXPECT_TRUE(std::regex_match(testo, forma)) << testo;
        visti.insert(testo);
    }
    EXPECT_EQ(visti.size(), 200u);
}

}  // namespace
}  // namespace velarco
