#include "base/Fnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace velarco {
namespace {

TEST(Fnv, MatchesTheReferenceValuesForTextAndBytes) {
    static_assert(fnv1a64("") == 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
    const std::vector<std::uint8_t> byte = {'f', 'o', 'o', 'b', 'a', 'r'};
    EXPECT_EQ(fnv1a64(byte), fnv1a64("foobar"));
    // Bytes above 0x7F hash as unsigned whatever the signedness of char.
    const std::vector<std::uint8_t> alti = {0xC3, 0xA8};
    EXPECT_EQ(fnv1a64("\xC3\xA8"), fnv1a64(alti));
}

}  // namespace
}  // namespace velarco
