#pragma once

#include <algorithm>
#include <cmath>

namespace velarco {

// Plane geometry in points, shared by the platform services. Which way y grows depends on the
// space a value lives in; every member that hands one out says which.

struct Punto {
    double x = 0;
    double y = 0;
    bool operator==(const Punto&) const = default;
};

struct Dimensione {
    double larghezza = 0;
    double altezza = 0;
    bool operator==(const Dimensione&) const = default;
};

struct Rettangolo {
    double x = 0;
    double y = 0;
    double larghezza = 0;
    double altezza = 0;

    double maxX() const { return x + larghezza; }
    double maxY() const { return y + altezza; }

    // The near edges belong to the rectangle, the far edges do not, as the window system
    // tests a point against a frame.
    bool contiene(Punto p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }

    bool operator==(const Rettangolo&) const = default;
};

// A coordinate as the whole points a display configuration takes, truncated. A value no
// display space holds is kept in bounds (±2^30), a non-finite one counts as 0, so a bad bound
// or stored value never overflows.
inline int puntiInteri(double valore) {
    constexpr double limite = 1 << 30;
    if (!std::isfinite(valore)) return 0;
    return static_cast<int>(std::clamp(valore, -limite, limite));
}

}  // namespace velarco
