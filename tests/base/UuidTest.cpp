/*
 * Checks UUID text built from fixed bytes against exact strings, then checks random UUIDs by
 * pattern and uniqueness, since their values can't be predicted.
 */
#include "base/Uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace velarco {
namespace {

// Uniform bytes show the version and variant bits; distinct ones show each byte's place.
TEST(Uuid, SetsVersionAndVariantAndWritesUppercaseGroupsInByteOrder) {
    // Byte 6 keeps its low nibble under the version, so 0x66 becomes 0x46 or 0x86; byte 8 keeps
    // its low six bits, so 0x88, already starting with binary 10, stays unchanged.
    const Uuid::Byte inOrdine{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                              0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    Uuid::Byte uni, zeri;
    uni.fill(0xFF);
    zeri.fill(0x00);
    struct Caso {
        Uuid (*genera)(Uuid::Byte);
        Uuid::Byte byte;
        const char* atteso;
    };
    const Caso casi[] = {
        {Uuid::v4, uni, "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF"},
        {Uuid::v4, zeri, "00000000-0000-4000-8000-000000000000"},
        {Uuid::v4, inOrdine, "00112233-4455-4677-8899-AABBCCDDEEFF"},
        {Uuid::v8, uni, "FFFFFFFF-FFFF-8FFF-BFFF-FFFFFFFFFFFF"},
        {Uuid::v8, zeri, "00000000-0000-8000-8000-000000000000"},
        {Uuid::v8, inOrdine, "00112233-4455-8677-8899-AABBCCDDEEFF"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.genera(c.byte).testo(), c.atteso);
}

TEST(Uuid, RandomOnesAreWellFormedAndDistinct) {
    // The variant fixes two bits of its digit and leaves two free, hence 8, 9, A or B.
    const std::regex forma("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> visti;
    for (int i = 0; i < 200; ++i) {
        const std::string testo = Uuid::casuale().testo();
        EXPECT_TRUE(std::regex_match(testo, forma)) << testo;
        visti.insert(testo);
    }
    // The set drops duplicates, so one repeat would leave 199.
    EXPECT_EQ(visti.size(), 200u);
}

}  // namespace
}  // namespace velarco
