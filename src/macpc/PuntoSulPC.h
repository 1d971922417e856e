#pragma once

#include <cstdint>

#include "platform/Geometria.h"

namespace velarco {

// Where a click in the projector's picture lands on the PC, and how the PC's pointer gets there
// through relative moves.
namespace PuntoSulPC {

// The PC's picture fitted into the projector's frame keeping its proportions, centred.
Rettangolo immagineIn(Rettangolo proiettore, Dimensione pc);

// The click's place in the picture as fractions of its width and height, each kept within 0…1
// (a click on the bars beside the picture counts as on its nearest edge).
Punto frazioni(Punto clic, Rettangolo immagine);

// The PC's pointer space: `altezza` units high (Deskflow's), as wide as the picture's
// proportions make it, neither beyond X's 16-bit coordinates.
Dimensione spazio(Dimensione pc, double altezza);

// A move of `spostamento` in equal steps of at most `massimoPasso` units on each axis: how many,
// and each step's deltas rounded to whole units, halves away from zero.
struct Passi {
    std::int64_t numero = 1;
    std::int64_t dx = 0;
    std::int64_t dy = 0;
};
inline constexpr double massimoPasso = 120;
Passi passi(Punto spostamento);

}  // namespace PuntoSulPC

}  // namespace velarco
