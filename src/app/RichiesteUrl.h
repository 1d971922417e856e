#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velarco {

// The requests other programs send as URLs of the "velarco" scheme (the user's scripts, a
// link opened): "velarco://rileva" runs a detection, "velarco://modo/<mac|pc|pbp>" a switch,
// with "?ingresso=N" for a given input. Anything else changes nothing and is told.
namespace RichiesteUrl {

struct Richiesta {
    bool rileva = false;                 // a detection run; otherwise a switch to `modo`
    std::string modo{};                  // "mac", "pc" or "pbp"
    std::optional<int> ingresso{};       // the input asked for, when it reads as a number
    bool operator==(const Richiesta&) const = default;
};

// Whether `url` has the scheme "velarco" (scheme names ignore case).
bool eVelarco(std::string_view url);

// What a URL asks for; none for another scheme, another host, another last path component,
// or an input number no VCP code could be (beyond 32 bits). The host ignores case; the path's
// last component and the query are read percent-decoded; the input is the first query item
// named "ingresso" when it is a decimal integer with an optional sign, otherwise none.
std::optional<Richiesta> analizza(std::string_view url);

// What the user is told of a URL that asks for nothing analizza() knows.
std::string rigaNonCompreso(std::string_view url);

// Acts on every request of a batch, in order (main queue): the switching queue takes them;
// each URL that asks for nothing is told (UltimoAvviso).
void apri(const std::vector<std::string>& url);

}  // namespace RichiesteUrl

}  // namespace velarco
