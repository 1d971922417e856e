#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace velarco {

// All durations and monotonic instants of the program, in microseconds.
using Durata = std::chrono::microseconds;
using Istante = std::chrono::system_clock::time_point;

using namespace std::chrono_literals;

// The only source of time and the only way to wait. The app runs on OrologioReale; tests and
// the scenario runner on OrologioVirtuale, where waiting advances time at once and runs, in
// time order, whatever falls due on the way.
class Orologio {
public:
    using IdProgrammato = std::uint64_t;

    virtual ~Orologio() = default;

    // Monotonic time since an arbitrary origin; never goes back.
    virtual Durata adesso() const = 0;

    // Monotonic time that also counts the time the machine slept (Linux's CLOCK_BOOTTIME), for
    // intervals meant in the user's hours; a clock that never sleeps gives adesso().
    virtual Durata dallAvvio() const { return adesso(); }
    // Wall-clock date, for what users read as a date (update checks, logs).
    virtual Istante data() const = 0;

    // Blocks the calling thread for `durata` (virtual: returns at once, time moved on).
    virtual void attendi(Durata durata) = 0;

    // Runs `azione` once when the monotonic time reaches `quando` (at once if already past).
    // Real clock: on the clock's own timer thread. Virtual clock: inside whatever call moves
    // time past `quando`. Actions must be short: they usually post work to a queue.
    virtual IdProgrammato programma(Durata quando, std::function<void()> azione) = 0;

    // Cancels an action not run yet; harmless for one already run or unknown.
    virtual void annulla(IdProgrammato id) = 0;
};

}  // namespace velarco
