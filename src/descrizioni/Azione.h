#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "descrizioni/Comando.h"

namespace velarco {

// What a menu item or panel control calls when used, as plain data: the command names the
// operation (Comando::setMode, Comando::scegli, Comando::showPannello), the rest are its
// arguments. Descriptions carry it so tests can check what an item would do without doing it.
struct Azione {
    Comando comando;
    // A word argument: a screen-mode word ("pc"), a layout identifier ("2c"); empty if none.
    std::string parametro{};
    // Numeric arguments: [VCP code, value] of a picture choice, a rotation in degrees, a zone
    // index or a display identifier; empty if none.
    std::vector<std::int64_t> numeri{};

    bool operator==(const Azione&) const = default;
};

}  // namespace velarco
