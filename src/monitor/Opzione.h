#pragma once

#include <string>

namespace velarco {

// One entry of a choice list: the label shown as it stands, and the VCP value it selects.
struct Opzione {
    std::string nome;
    int valore = 0;

    bool operator==(const Opzione&) const = default;
};

}  // namespace velarco
