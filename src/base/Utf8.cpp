#include "base/Utf8.h"

#include <cstddef>

namespace velarco::Utf8 {

std::optional<std::u16string> utf16(std::string_view testo) {
    std::u16string unita;
    unita.reserve(testo.size());
    std::size_t i = 0;
    while (i < testo.size()) {
        const auto primo = static_cast<unsigned char>(testo[i]);
        std::size_t seguiti = 0;
        char32_t punto = 0;
        if (primo < 0x80) {
            unita.push_back(primo);
            ++i;
            continue;
        }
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
        if (punto < 0x10000) {
            unita.push_back(static_cast<char16_t>(punto));
        } else {
            punto -= 0x10000;
            unita.push_back(static_cast<char16_t>(0xD800 + (punto >> 10)));
            unita.push_back(static_cast<char16_t>(0xDC00 + (punto & 0x3FF)));
        }
        i += seguiti + 1;
    }
    return unita;
}

}  // namespace velarco::Utf8
