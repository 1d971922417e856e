/*
 * Copies an environment variable into an owned string, keeping one set to empty distinct from one
 * unset.
 */
#include "base/Ambiente.h"

#include <cstdlib>

namespace velarco {

std::optional<std::string> ambienteDiSistema(std::string_view nome) {
    // A view need not end in the zero byte that getenv relies on.
    const char* valore = std::getenv(std::string(nome).c_str());
    if (valore == nullptr) return std::nullopt;
    return std::string(valore);
}

}  // namespace velarco
