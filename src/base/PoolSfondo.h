#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

#include "base/CodaFili.h"

namespace velarco {

// The app's pool for one-off blocking work (full re-reads, rotations, capability reads).
class PoolSfondo final : public CodaFili {
  public:
    // At least two, so one long item never holds up every other; at most four, since the work
    // mostly waits on a bus or a process and a thread per core would only sit idle.
    static std::size_t filiPredefiniti() {
        return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4);
    }

    explicit PoolSfondo(Orologio& orologio, std::size_t fili = filiPredefiniti())
        : CodaFili(orologio, fili) {}
};

}  // namespace velarco
