#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velarco {

namespace dettaglioFnv {
template <class Carattere>
constexpr std::uint64_t fnv1a64(const Carattere* dati, std::size_t quanti) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < quanti; ++i) {
        hash ^= static_cast<std::uint8_t>(dati[i]);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
}  // namespace dettaglioFnv

// FNV-1a, 64 bits: a fast, stable hash for keys and fingerprints (not for security).
constexpr std::uint64_t fnv1a64(std::span<const std::uint8_t> byte) {
    return dettaglioFnv::fnv1a64(byte.data(), byte.size());
}

constexpr std::uint64_t fnv1a64(std::string_view testo) {
    return dettaglioFnv::fnv1a64(testo.data(), testo.size());
}

}  // namespace velarco
