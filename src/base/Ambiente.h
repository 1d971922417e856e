#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velarco {

// Reads one environment variable: none when unset. Code that depends on the environment takes
// one of these, so tests hand in their own instead of changing the process's environment.
using Ambiente = std::function<std::optional<std::string>(std::string_view nome)>;

// The process's own environment.
std::optional<std::string> ambienteDiSistema(std::string_view nome);

}  // namespace velarco
