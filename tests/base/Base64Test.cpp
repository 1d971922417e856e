/*
 * Checks Base64 in both directions on known pairs, and that malformed text yields an empty
 * optional instead of partial bytes.
 */
#include "base/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velarco {
namespace {

std::vector<std::uint8_t> byteDi(std::string_view testo) {
    return {testo.begin(), testo.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // The last pair needs the counted constructor because its first byte is NUL; its code contains
    // both "+" and "/".
    const std::vector<std::pair<std::string, std::string>> casi = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [chiaro, codificato] : casi) {
        EXPECT_EQ(Base64::codifica(byteDi(chiaro)), codificato) << chiaro;
        EXPECT_EQ(Base64::decodifica(codificato), byteDi(chiaro)) << codificato;
    }
}

TEST(Base64, RejectsMalformedText) {
    // Missing or short padding, padding before the end, white space and foreign characters are all
    // refused.
    for (const char* cattivo :
         {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9", "Zg==Zg==", "Zm8=Zm9v", "Zm=v", "Zm9*"}) {
        EXPECT_EQ(Base64::decodifica(cattivo), std::nullopt) << cattivo;
    }
}

}  // namespace
}  // namespace velarco
