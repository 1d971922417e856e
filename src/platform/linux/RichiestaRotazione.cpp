/*
 * Turns the rotation tool's argument into a request: the pattern must match the whole text, then
 * the degrees are checked and the UUID raised to upper case.
 */
#include "platform/linux/RichiestaRotazione.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace velarco {

std::optional<RichiestaRotazione> RichiestaRotazione::leggi(const std::string& argomento) {
    static const std::regex forma(R"(id:([0-9A-Fa-f-]{36}) degree:([0-9]{1,3}))");
    std::smatch parti;
    if (!std::regex_match(argomento, parti, forma)) return std::nullopt;
    RichiestaRotazione richiesta{parti[1].str(), std::stoi(parti[2].str())};
    // 45 fails the first test, 360 the second.
    if (richiesta.gradi % 90 != 0 || richiesta.gradi > 270) return std::nullopt;
    std::transform(richiesta.uuid.begin(), richiesta.uuid.end(), richiesta.uuid.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return richiesta;
}

}  // namespace velarco
