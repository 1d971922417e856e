#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velarco {

// UTF-8 text as other encodings need it.
namespace Utf8 {

// The UTF-16 code units of `testo` (characters beyond the Basic Multilingual Plane as
// surrogate pairs); none unless `testo` is well-formed UTF-8: no overlong forms, no
// surrogates, nothing beyond U+10FFFF, no sequence cut short.
std::optional<std::u16string> utf16(std::string_view testo);

// `testo` in upper case by the Unicode rules, letter by letter: a letter whose capital is
// more than one letter (ß) or that has none stays as it is. Text that is not well-formed UTF-8
// comes back unchanged.
std::string maiuscolo(std::string_view testo);

// `testo` with every byte that does not begin a well-formed sequence replaced by U+FFFD, so
// that text from another program can be handled as UTF-8 whatever it holds.
std::string riparato(std::string_view testo);

}  // namespace Utf8
}  // namespace velarco
