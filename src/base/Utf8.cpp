#include "base/Utf8.h"

#include <locale.h>
#include <wctype.h>

#include <cstddef>
#include <utility>

namespace velarco::Utf8 {

namespace {

// The well-formed sequence starting at `i` (i < size): its code point and its length in bytes;
// none when the bytes there are not one.
std::optional<std::pair<char32_t, std::size_t>> sequenza(std::string_view testo, std::size_t i) {
    const auto primo = static_cast<unsigned char>(testo[i]);
    std::size_t seguiti = 0;
    char32_t punto = 0;
    if (primo < 0x80) return std::pair{char32_t{primo}, std::size_t{1}};
    if ((primo & 0xE0) == 0xC0) {
        seguiti = 1;
        punto = primo & 0x1F;
    } else if ((primo & 0xF0) == 0xE0) {
        seguiti = 2;
        punto = primo & 0x0F;
    } else if ((primo & 0xF8) == 0xF0) {
        seguiti = 3;
        punto = primo & 0x07;
    } else {
        return std::nullopt;
    }
    if (testo.size() - i <= seguiti) return std::nullopt;  // cut short
    for (std::size_t k = 1; k <= seguiti; ++k) {
        const auto c = static_cast<unsigned char>(testo[i + k]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        punto = (punto << 6) | (c & 0x3F);
    }
    constexpr char32_t minimo[] = {0, 0x80, 0x800, 0x10000};
    if (punto < minimo[seguiti] || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF))
        return std::nullopt;
    return std::pair{punto, seguiti + 1};
}

// The code points of well-formed UTF-8; none for anything else.
std::optional<std::u32string> punti(std::string_view testo) {
    std::u32string punti;
    punti.reserve(testo.size());
    std::size_t i = 0;
    while (i < testo.size()) {
        const auto letto = sequenza(testo, i);
        if (!letto) return std::nullopt;
        punti.push_back(letto->first);
        i += letto->second;
    }
    return punti;
}

void accoda(std::string& testo, char32_t punto) {
    if (punto < 0x80) {
        testo.push_back(static_cast<char>(punto));
    } else if (punto < 0x800) {
        testo.push_back(static_cast<char>(0xC0 | (punto >> 6)));
        testo.push_back(static_cast<char>(0x80 | (punto & 0x3F)));
    } else if (punto < 0x10000) {
        testo.push_back(static_cast<char>(0xE0 | (punto >> 12)));
        testo.push_back(static_cast<char>(0x80 | ((punto >> 6) & 0x3F)));
        testo.push_back(static_cast<char>(0x80 | (punto & 0x3F)));
    } else {
        testo.push_back(static_cast<char>(0xF0 | (punto >> 18)));
        testo.push_back(static_cast<char>(0x80 | ((punto >> 12) & 0x3F)));
        testo.push_back(static_cast<char>(0x80 | ((punto >> 6) & 0x3F)));
        testo.push_back(static_cast<char>(0x80 | (punto & 0x3F)));
    }
}

// The C library's Unicode case tables, whatever locale the process runs in. C.UTF-8 is built
// into glibc; where it is missing the locale is null and nothing changes case.
locale_t localeUnicode() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

}  // namespace

std::optional<std::u16string> utf16(std::string_view testo) {
    const std::optional<std::u32string> letti = punti(testo);
    if (!letti) return std::nullopt;
    std::u16string unita;
    unita.reserve(letti->size());
    for (char32_t punto : *letti) {
        if (punto < 0x10000) {
            unita.push_back(static_cast<char16_t>(punto));
        } else {
            punto -= 0x10000;
            unita.push_back(static_cast<char16_t>(0xD800 + (punto >> 10)));
            unita.push_back(static_cast<char16_t>(0xDC00 + (punto & 0x3FF)));
        }
    }
    return unita;
}

std::string maiuscolo(std::string_view testo) {
    const std::optional<std::u32string> letti = punti(testo);
    const locale_t locale = localeUnicode();
    if (!letti || locale == locale_t{}) return std::string(testo);
    std::string risultato;
    risultato.reserve(testo.size());
    for (const char32_t punto : *letti) {
        const auto grande = static_cast<char32_t>(::towupper_l(static_cast<wint_t>(punto), locale));
        // A case change never leaves Unicode; should the table say otherwise, keep the letter.
        accoda(risultato, grande <= 0x10FFFF ? grande : punto);
    }
    return risultato;
}

std::string riparato(std::string_view testo) {
    std::string risultato;
    risultato.reserve(testo.size());
    std::size_t i = 0;
    while (i < testo.size()) {
        if (const auto letto = sequenza(testo, i)) {
            risultato.append(testo.substr(i, letto->second));
            i += letto->second;
        } else {
            accoda(risultato, 0xFFFD);
            ++i;
        }
    }
    return risultato;
}

}  // namespace velarco::Utf8
