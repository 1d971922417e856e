#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace velarco {

// One argument of L(testo, ...): a text, an integer or a decimal.
using ArgomentoTesto = std::variant<std::string, std::int64_t, double>;

// Fills the placeholders of `formato` with `argomenti`, printf-style:
//   "%@" (or "%s") a text, "%d"/"%i"/"%u" an integer ("%ld", "%lld" too), "%x"/"%X" hex,
//   "%f"/"%e"/"%g" a decimal with the usual flags, width and precision ("%.1f", "%05.2f"),
//   "%%" a percent sign, and positional forms such as "%2$@".
// It never fails: a placeholder without its argument comes out empty, extra arguments are
// ignored, an argument of another kind is written as best it can be (a text as it is, a number
// in its natural form), and a "%" that starts no placeholder ("Grigio 75%") stays as it is.
std::string formatta(std::string_view formato, std::span<const ArgomentoTesto> argomenti);

// `testo`, an Italian literal, in the interface language: its English row when the effective
// language is English and the table has one, else `testo` unchanged. The choice is read afresh
// on every call, so a change shows in every text built afterwards.
std::string L(std::string_view testo);

namespace dettaglioL {
template <class>
inline constexpr bool sempreFalso = false;

template <class T>
ArgomentoTesto argomento(const T& valore) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(valore));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(valore);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(valore);
    } else {
        static_assert(sempreFalso<T>, "L takes texts, integers and decimals");
    }
}
}  // namespace dettaglioL

// L(testo) used as a format and filled with `argomenti`, which are never translated.
template <class... Argomenti>
std::string L(std::string_view testo, const Argomenti&... argomenti) {
    const std::array<ArgomentoTesto, sizeof...(Argomenti)> lista{
        dettaglioL::argomento(argomenti)...};
    return formatta(L(testo), lista);
}

}  // namespace velarco
