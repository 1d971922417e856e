#pragma once

#include <string>
#include <string_view>

namespace velarco {

// Replaces every occurrence of `da` in `testo` by `a`, left to right; what a replacement wrote
// is not searched again. An empty `da` changes nothing.
void sostituisciTutti(std::string& testo, std::string_view da, std::string_view a);

// An ASCII decimal digit, whatever the locale.
constexpr bool cifra(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace velarco
