/*
 * Narrows wide integers to a VCP code, a VCP value or a control with its value, testing the range
 * before each cast, so that 0x110 gives none and is not cut to code 0x10.
 */
#include "monitor/LimitiVCP.h"

namespace velarco::LimitiVCP {

std::optional<std::uint8_t> codice(std::int64_t n) {
    if (n < 0 || n > 0xFF) return std::nullopt;
    return static_cast<std::uint8_t>(n);
}

std::optional<int> valore(std::int64_t n) {
    if (n < 0 || n > 0xFFFF) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<Scrittura> scrittura(std::span<const std::int64_t> numeri) {
    if (numeri.size() != 2) return std::nullopt;
    const std::optional<std::uint8_t> c = codice(numeri[0]);
    const std::optional<int> v = valore(numeri[1]);
    if (!c || !v) return std::nullopt;
    const std::optional<Ctrl> ctrl = Ctrl::daRawValue(*c);
    if (!ctrl) return std::nullopt;
    return Scrittura{*ctrl, *v};
}

}  // namespace velarco::LimitiVCP
