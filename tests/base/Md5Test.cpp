/*
 * Compares md5Esadecimale with known digests, given as lowercase hexadecimal, for messages from
 * empty to longer than one block.
 */
#include "base/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velarco {
namespace {

// RFC 1321's own test suite, and a message across the padding's block boundary.
TEST(Md5, GliEsempiDellaRfc) {
    // Padding needs at least 9 bytes, a marker and an 8-byte length. The 62-character message
    // therefore spills over its 64-byte block (62 + 9 = 71), while the 80-character one already
    // starts in a second block.
    const std::pair<std::string, std::string> casi[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [testo, atteso] : casi) {
        const std::vector<std::uint8_t> byte(testo.begin(), testo.end());
        EXPECT_EQ(md5Esadecimale(byte), atteso) << testo;
    }
}

}  // namespace
}  // namespace velarco
