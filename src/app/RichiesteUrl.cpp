#include "app/RichiesteUrl.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace velarco {

bool RichiesteUrl::eVelarco(const std::string& url) {
    constexpr std::string_view schema = "velarco:";
    return url.size() >= schema.size() &&
           std::equal(schema.begin(), schema.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

void RichiesteUrl::apri(const std::vector<std::string>& url) {
    for (const std::string& u : url) {
        if (eVelarco(u)) ricevute_.push_back(u);
    }
}

}  // namespace velarco
