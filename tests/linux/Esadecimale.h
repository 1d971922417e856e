#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velarco {

// Bytes as lower-case hexadecimal, two digits each: how the i2c probe reports what it read and
// the tests write what they expect.
inline std::string esadecimale(const std::vector<std::uint8_t>& byte) {
    static const char cifre[] = "0123456789abcdef";
    std::string testo;
    for (const std::uint8_t b : byte) {
        testo += cifre[b >> 4];
        testo += cifre[b & 0x0F];
    }
    return testo;
}

}  // namespace velarco
