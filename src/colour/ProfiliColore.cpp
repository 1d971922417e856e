#include "colour/ProfiliColore.h"

#include <utility>

namespace velarco::ProfiliColore {

Scelta Scelta::asus(std::string file) {
    Scelta s;
    s.tipo = Tipo::asus;
    s.file = std::move(file);
    return s;
}

Scelta Scelta::fabbrica() { return Scelta{}; }

Scelta Scelta::copiaStudio() {
    Scelta s;
    s.tipo = Tipo::copiaStudio;
    return s;
}

}  // namespace velarco::ProfiliColore
