/*
 * Converts between bytes and padded base64 by packing three bytes into a 24-bit group and reading
 * it as four 6-bit indexes, or the reverse. Decoding uses a table built at compile time from the
 * same alphabet that encoding indexes, so the two directions cannot disagree.
 */
#include "base/Base64.h"

#include <algorithm>
#include <array>

namespace velarco::Base64 {

namespace {

constexpr std::string_view alfabeto =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int nonValido = -1;

constexpr std::array<int, 256> valori = [] {
    std::array<int, 256> tabella{};
    // '=' is not in the alphabet and so stays invalid: padding anywhere but the end of the text is
    // refused.
    tabella.fill(nonValido);
    for (std::size_t i = 0; i < alfabeto.size(); ++i) {
        tabella[static_cast<unsigned char>(alfabeto[i])] = static_cast<int>(i);
    }
    return tabella;
}();

}  // namespace

std::string codifica(std::span<const std::uint8_t> byte) {
    std::string testo;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    testo.reserve((byte.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < byte.size(); i += 3) {
        const std::size_t presenti = std::min<std::size_t>(3, byte.size() - i);
        std::uint32_t gruppo = std::uint32_t{byte[i]} << 16;
        if (presenti > 1) gruppo |= std::uint32_t{byte[i + 1]} << 8;
        if (presenti > 2) gruppo |= byte[i + 2];
        for (std::size_t c = 0; c < 4; ++c) {
            // n bytes fill n + 1 characters and '=' the rest: the single byte 0x4D gives indexes
            // 19 and 16, hence "TQ==".
            testo += c <= presenti ? alfabeto[(gruppo >> (18 - 6 * c)) & 0x3F] : '=';
        }
    }
    return testo;
}

std::optional<std::vector<std::uint8_t>> decodifica(std::string_view testo) {
    if (testo.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> byte;
    byte.reserve(testo.size() / 4 * 3);
    for (std::size_t i = 0; i < testo.size(); i += 4) {
        const bool ultimo = i + 4 == testo.size();
        std::size_t riempimento = 0;
        // "TQ==" gives 2 here, so its group yields one byte; "TQ=A" gives 0 and then fails on its
        // '='.
        if (ultimo && testo[i + 3] == '=') riempimento = testo[i + 2] == '=' ? 2 : 1;
        std::uint32_t gruppo = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int valore =
                c < 4 - riempimento ? valori[static_cast<unsigned char>(testo[i + c])] : 0;
            if (valore == nonValido) return std::nullopt;
            gruppo = gruppo << 6 | static_cast<std::uint32_t>(valore);
        }
        byte.push_back(static_cast<std::uint8_t>(gruppo >> 16));
        if (riempimento < 2) byte.push_back(static_cast<std::uint8_t>(gruppo >> 8));
        if (riempimento < 1) byte.push_back(static_cast<std::uint8_t>(gruppo));
    }
    return byte;
}

}  // namespace velarco::Base64
