#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "base/Orologio.h"
#include "monitor/Ctrl.h"
#include "monitor/ModoProArt.h"
#include "monitor/ValoreVCP.h"

namespace velarco {

class Coda;
class Mondo;

// The in-memory picture of the monitor's controls, and the one path by which they change.
// Reads never touch the monitor; writes return at once, show the new value immediately and
// reach the monitor through one serial queue that keeps only the latest value per control.
// A poller refreshes one control at a time; protection windows and generation counters keep
// a stale read from undoing what the user just set.
class Immagine {
  public:
    explicit Immagine(Mondo& mondo);
    static Immagine& shared();

    // The cached pair; none when never read. Never waits for the monitor. Any thread.
    std::optional<ValoreVCP> valore(Ctrl c) const;
    // The current ProArt mode from the cached value; none when unknown.
    std::optional<ModoProArt> modo() const;

    // Asks for `c` to be set to `v` (0...0xFFFF; other values are ignored). Returns at once.
    void imposta(Ctrl c, int v);

    // Refreshes the next control of the round-robin from the monitor (blocks for the read).
    // Skips a control the monitor does not declare, one with a write pending and, unless
    // `forza`, one still protected. True when the monitor answered the read.
    bool aggiornaUno(bool forza = false);
    // One pass over all controls from wherever the round-robin stands.
    void aggiornaTutti();
    // Drops every cached value and pending write, and any read under way: they were another
    // monitor's.
    void dimentica();

    // Who is told of every successful read of the input source (the connection learning),
    // stored or not. Set once at start-up by the switching subsystem.
    void impostaOsservatoreIngresso(std::function<void(int ingresso)> osservatore);

    // Snapshots for dumps and checks.
    std::map<std::uint8_t, ValoreVCP> valori() const;
    std::map<std::uint8_t, int> pendenti() const;

  private:
    // Delivers the pending value of `c`, and whatever replaces it meanwhile; runs on `coda_`.
    void scrivi(Ctrl c);

    Orologio& orologio_;
    mutable std::mutex l_;
    std::map<std::uint8_t, ValoreVCP> valori_;
    std::map<std::uint8_t, int> pendenti_;
    std::map<std::uint8_t, int> generazione_;
    std::map<std::uint8_t, Durata> protettoFino_;
    std::uint64_t epoca_ = 0;  // one more at each `dimentica`
    std::function<void(int)> osservatoreIngresso_;
    Coda& coda_;
    // Advanced outside `l_` by the poller and background re-reads alike.
    std::atomic<std::uint64_t> prossimo_{0};
};

}  // namespace velarco
