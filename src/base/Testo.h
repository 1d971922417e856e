#pragma once

#include <string>
#include <string_view>

namespace velarco {

// Replaces every occurrence of `da` in `testo` by `a`, left to right; what a replacement wrote
// is not searched again. An empty `da` changes nothing.
void sostituisciTutti(std::string& testo, std::string_view da, std::string_view a);

// A word the user typed as a message repeats it: cut after `caratteri` characters (never
// inside a UTF-8 sequence) with "…" after the cut, so that a huge argument does not fill the
// terminal; an empty word as "" so that the message does not end on nothing.
std::string citato(std::string_view parola, std::size_t caratteri = 60);

// An ASCII decimal digit, whatever the locale.
constexpr bool cifra(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace velarco
