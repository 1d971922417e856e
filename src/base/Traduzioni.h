#pragma once

#include <span>
#include <string_view>

namespace velarco {

// One row of the translation table: an Italian text as written in the program, and its
// English text. Placeholders ("%@", "%d", ...) stand in the same number and order on both sides.
struct RigaTraduzione {
    std::string_view italiano;
    std::string_view inglese;
};

// Every row of the table, in no particular order; no Italian text occurs twice.
std::span<const RigaTraduzione> righeTraduzioni();

}  // namespace velarco
