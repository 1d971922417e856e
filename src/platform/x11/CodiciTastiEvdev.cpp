#include "platform/x11/CodiciTastiEvdev.h"

#include <array>
#include <utility>

namespace velarco {

namespace {

// Apple virtual key code → evdev code, by the key's position on the keyboard.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 76> kTabella{{
    {0, 30},    {1, 31},    {2, 32},    {3, 33},    {4, 35},    {5, 34},   {6, 44},    {7, 45},
    {8, 46},    {9, 47},    {11, 48},   {12, 16},   {13, 17},   {14, 18},  {15, 19},   {16, 21},
    {17, 20},   {18, 2},    {19, 3},    {20, 4},    {21, 5},    {22, 7},   {23, 6},    {24, 13},
    {25, 10},   {26, 8},    {27, 12},   {28, 9},    {29, 11},   {30, 27},  {31, 24},   {32, 22},
    {33, 26},   {34, 23},   {35, 25},   {36, 28},   {37, 38},   {38, 36},  {39, 40},   {40, 37},
    {41, 39},   {42, 43},   {43, 51},   {44, 53},   {45, 49},   {46, 50},  {47, 52},   {48, 15},
    {49, 57},   {50, 41},   {51, 14},   {53, 1},    {96, 63},   {97, 64},  {98, 65},   {99, 61},
    {100, 66},  {101, 67},  {103, 87},  {105, 183}, {107, 184}, {109, 68}, {111, 88},  {113, 185},
    {115, 102}, {116, 104}, {117, 111}, {118, 62},  {119, 107}, {120, 60}, {121, 109}, {122, 59},
    {123, 105}, {124, 106}, {125, 108}, {126, 103},
}};

std::optional<std::uint32_t> codiceEvdev(std::uint32_t tastoApple) {
    for (const auto& [apple, evdev] : kTabella) {
        if (apple == tastoApple) return evdev;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> codiceX(std::uint32_t tastoApple) {
    // X keycodes are evdev codes moved past the 8 codes the core protocol reserves.
    constexpr std::uint32_t kScartoEvdev = 8;
    const std::optional<std::uint32_t> evdev = codiceEvdev(tastoApple);
    if (!evdev) return std::nullopt;
    return *evdev + kScartoEvdev;
}

}  // namespace velarco
