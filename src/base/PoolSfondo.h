#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

#include "base/CodaFili.h"

namespace velarco {

// The app's pool for one-off blocking work (full re-reads, rotations, capability reads).
class PoolSfondo final : public CodaFili {
  public:
    // At least two, so one long item never holds up every other.
    static std::size_t filiPredefiniti() {
        return std::max<std::size_t>(2, std::thread::hardware_concurrency());
    }

    explicit PoolSfondo(Orologio& orologio, std::size_t fili = filiPredefiniti())
        : CodaFili(orologio, fili) {}
};

}  // namespace velarco
