/*
 * Works out by stateless arithmetic where a click falls in a picture and how to cover a distance
 * in bounded moves. immagineIn gives the rectangle against which frazioni can measure the click;
 * spazio gives the extent those fractions can be scaled to, and passi splits a displacement into
 * equal steps.
 */
#include "macpc/PuntoSulPC.h"

#include <algorithm>
#include <cmath>

namespace velarco::PuntoSulPC {

namespace {

constexpr double massimaCoordinata = 65535;

// std::clamp hands NaN back unchanged, so it has to be replaced first.
double finito(double valore) {
    return std::isfinite(valore) ? valore : 0;
}

}  // namespace

Rettangolo immagineIn(Rettangolo proiettore, Dimensione pc) {
    // The tighter side decides: 1920x1080 in a 1024x768 frame scales by 0.533 to 1024x576, leaving
    // 96 above and below.
    const double scala =
        std::min(proiettore.altezza / pc.altezza, proiettore.larghezza / pc.larghezza);
    const double larghezza = pc.larghezza * scala;
    const double altezza = pc.altezza * scala;
    return {proiettore.x + (proiettore.larghezza - larghezza) / 2,
            proiettore.y + (proiettore.altezza - altezza) / 2, larghezza, altezza};
}

Punto frazioni(Punto clic, Rettangolo immagine) {
    const auto frazione = [](double valore, double inizio, double lato) {
        return std::clamp(finito((valore - inizio) / lato), 0.0, 1.0);
    };
    return {frazione(clic.x, immagine.x, immagine.larghezza),
            frazione(clic.y, immagine.y, immagine.altezza)};
}

Dimensione spazio(Dimensione pc, double altezza) {
    return {std::clamp(finito(pc.larghezza * altezza / pc.altezza), 1.0, massimaCoordinata),
            std::clamp(finito(altezza), 1.0, massimaCoordinata)};
}

Passi passi(Punto spostamento) {
    // Far beyond any pointer space: kept so the count of steps stays bounded.
    const double x =
        std::clamp(finito(spostamento.x), -2 * massimaCoordinata, 2 * massimaCoordinata);
    const double y =
        std::clamp(finito(spostamento.y), -2 * massimaCoordinata, 2 * massimaCoordinata);
    // The longer axis sets the count: a move of 300, -50 takes 3 steps of 100, -17. A zero move
    // still counts as one step, which keeps the divisor below above zero.
    const double massimo = std::max(std::abs(x), std::abs(y));
    Passi p;
    p.numero =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(massimo / massimoPasso)));
    // std::round takes halves away from zero.
    p.dx = static_cast<std::int64_t>(std::round(x / static_cast<double>(p.numero)));
    p.dy = static_cast<std::int64_t>(std::round(y / static_cast<double>(p.numero)));
    return p;
}

}  // namespace velarco::PuntoSulPC
