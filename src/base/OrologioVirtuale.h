#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>

#include "base/Agenda.h"
#include "base/Orologio.h"

namespace velarco {

// Time for tests and the scenario runner: it moves only when asked. Moving it to a new time
// runs, in time order (ties in scheduling order), every action due on the way, with the clock
// reading each action's own due time while it runs; actions scheduled by those actions run
// too when they fall due within the same move. An action scheduled for a time already reached
// runs on the next move, even a move by zero, never inside `programma` itself, so scheduling
// while holding a lock is always safe.
//
// Safe from any thread: actions run outside the clock's lock, and a thread's `attendi` just
// moves time forward from wherever it stands; time never goes back.
class OrologioVirtuale final : public Orologio {
  public:
    // 2025-01-01 00:00:00 UTC: a fixed date keeps reports and dumps reproducible.
    static constexpr Istante dataPredefinita{
        std::chrono::sys_days{std::chrono::year{2025} / 1 / 1}};

    explicit OrologioVirtuale(Durata inizio = Durata{0}, Istante data = dataPredefinita);

    Durata adesso() const override;
    // adesso() plus the time the machine slept (dormi).
    Durata dallAvvio() const override;
    // The date set last, moved on by the time passed since.
    Istante data() const override;
    void attendi(Durata durata) override { avanza(durata); }
    IdProgrammato programma(Durata quando, std::function<void()> azione) override;
    void annulla(IdProgrammato id) override;

    // Moves time on by `durata` (negative counts as zero).
    void avanza(Durata durata);
    // Moves time to `quando`; an earlier `quando` only runs what is already due.
    void avanzaFino(Durata quando);
    // Due time of the next scheduled action, none when nothing is scheduled.
    std::optional<Durata> prossimo() const;
    // Number of actions scheduled and not run yet.
    std::size_t programmate() const;
    // Sets the wall-clock date as of now.
    void impostaData(Istante data);
    // The machine sleeps for `durata`: dallAvvio() and the date move on, adesso() and the
    // actions due on it do not.
    void dormi(Durata durata);

  private:
    mutable std::mutex mutex_;
    Durata adesso_;
    Istante data_;
    Durata adessoAllaData_;
    Durata dormito_{0};
    Agenda agenda_;
};

}  // namespace velarco
