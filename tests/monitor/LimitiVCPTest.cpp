/*
 * Checks that 64-bit numbers become a VCP code, a value or a write when they fit, and give nullopt
 * instead of being cut down when they don't. The first test tries single numbers around the
 * one-byte and two-byte edges. The second tries whole lists, which must hold a control's code and
 * then its value.
 */
#include "monitor/LimitiVCP.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "../Stampe.h"

namespace velarco {
namespace {

constexpr std::int64_t minimo = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t massimo = std::numeric_limits<std::int64_t>::max();

TEST(LimitiVCP, ACodeIsOneByteAValueTwo) {
    const struct {
        std::int64_t n;
        std::optional<std::uint8_t> codice;
        std::optional<int> valore;
    } casi[] = {
        {0, 0, 0},
        {0xFF, 0xFF, 0xFF},
        {0x100, std::nullopt, 0x100},
        {0xFFFF, std::nullopt, 0xFFFF},
        {0x10000, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt},
        // Numbers that wrap to a fitting one when narrowed.
        {0x1'0000'0010, std::nullopt, std::nullopt},
        {minimo, std::nullopt, std::nullopt},
        {massimo, std::nullopt, std::nullopt},
    };
    // Both functions get the same number, so 0x100 must fail as a code and still pass as a value.
    for (const auto& caso : casi) {
        EXPECT_EQ(LimitiVCP::codice(caso.n), caso.codice) << caso.n;
        EXPECT_EQ(LimitiVCP::valore(caso.n), caso.valore) << caso.n;
    }
}

TEST(LimitiVCP, AWriteNeedsAControlsCodeAndAFittingValue) {
    const std::optional<LimitiVCP::Scrittura> luminosita =
        LimitiVCP::scrittura(std::vector<std::int64_t>{0x10, 0xFFFF});
    ASSERT_TRUE(luminosita);
    EXPECT_EQ(luminosita->ctrl, Ctrl::luminosita);
    EXPECT_EQ(luminosita->valore, 0xFFFF);

    // Each list breaks a rule: exactly two numbers, a value that fits two bytes, and a code that
    // fits one byte and belongs to a control.
    for (const std::vector<std::int64_t>& numeri : std::vector<std::vector<std::int64_t>>{
             {},
             {0x10},
             {0x10, 30, 1},
             {0x10, 0x10000},
             {0x10, -1},
             {0x110, 30},  // 0x10 once narrowed to a byte
             {-1, 30},
             {0xAA, 1},  // the orientation sensor is no control
             {0x00, 0},
         }) {
        EXPECT_EQ(LimitiVCP::scrittura(numeri), std::nullopt) << ::testing::PrintToString(numeri);
    }
}

}  // namespace
}  // namespace velarco
