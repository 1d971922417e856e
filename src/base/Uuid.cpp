/*
 * Builds UUIDs by overwriting the version and variant bits of 16 given bytes, and writes them as
 * hex text.
 */
#include "base/Uuid.h"

#include <random>

namespace velarco {

Uuid Uuid::casuale() {
    // One per thread, because calls on a shared random_device are not synchronised.
    thread_local std::random_device fonte;
    Byte casuali;
    for (std::size_t i = 0; i < casuali.size(); i += 4) {
        const auto parola = fonte();
        for (std::size_t b = 0; b < 4; ++b)
            casuali[i + b] = static_cast<std::uint8_t>(parola >> 8 * b);
    }
    return v4(casuali);
}

Uuid Uuid::v4(Byte casuali) {
    // Only the high half changes: 0xFF becomes 0x4F, so the third group starts with 4.
    casuali[6] = static_cast<std::uint8_t>((casuali[6] & 0x0F) | 0x40);
    casuali[8] = static_cast<std::uint8_t>((casuali[8] & 0x3F) | 0x80);
    return Uuid(casuali);
}

Uuid Uuid::v8(Byte byte) {
    byte[6] = static_cast<std::uint8_t>((byte[6] & 0x0F) | 0x80);
    byte[8] = static_cast<std::uint8_t>((byte[8] & 0x3F) | 0x80);
    return Uuid(byte);
}

std::string Uuid::testo() const {
    static constexpr char cifre[] = "0123456789ABCDEF";
    std::string testo;
    testo.reserve(36);
    for (std::size_t i = 0; i < byte_.size(); ++i) {
        // A dash precedes these bytes, after 8, 12, 16 and 20 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) testo += '-';
        testo += cifre[byte_[i] >> 4];
        testo += cifre[byte_[i] & 0x0F];
    }
    return testo;
}

}  // namespace velarco
