/*
 * Simulates time as a number that changes only when a caller moves it. `attendi` and `avanza` both
 * end in `avanzaFino`, which takes the due actions from the agenda one by one, sets the clock to
 * each one's due time and runs it on the calling thread with the mutex released. The date is not
 * stored as a running value but as a date plus the monotonic time at which it held, and time
 * asleep is a separate sum added only to `dallAvvio` and the date. One mutex guards all of this
 * state.
 */
#include "base/OrologioVirtuale.h"

#include <algorithm>

namespace velarco {

// The given date is tied to the given start time, so `data` returns exactly that date until time
// moves, whatever the start is.
OrologioVirtuale::OrologioVirtuale(Durata inizio, Istante data)
    : adesso_(inizio), data_(data), adessoAllaData_(inizio) {}

Durata OrologioVirtuale::adesso() const {
    std::lock_guard blocco(mutex_);
    return adesso_;
}

// With no sleep so far this equals `adesso`; after 10 s of moved time and a one-hour sleep it
// reads one hour and 10 s, if the clock started at zero.
Durata OrologioVirtuale::dallAvvio() const {
    std::lock_guard blocco(mutex_);
    return adesso_ + dormito_;
}

Istante OrologioVirtuale::data() const {
    std::lock_guard blocco(mutex_);
    // Example: a date set when the clock read 10 s, asked for at 25 s, comes out 15 s later.
    return data_ + (adesso_ - adessoAllaData_);
}

// Runs no action and leaves the deadlines alone, since `adesso_` does not move. Negative durations
// count as zero, so neither `dallAvvio` nor the date can go back through this call.
void OrologioVirtuale::dormi(Durata durata) {
    std::lock_guard blocco(mutex_);
    dormito_ += std::max(durata, Durata{0});
    // The date itself is shifted and its reference time is left as it was: `data` adds only the
    // monotonic time passed, which does not include the sleep.
    data_ += std::max(durata, Durata{0});
}

// Only files the action, even when `quando` has already passed; it waits in the agenda for the
// next call of `avanzaFino`.
Orologio::IdProgrammato OrologioVirtuale::programma(Durata quando, std::function<void()> azione) {
    std::lock_guard blocco(mutex_);
    return agenda_.aggiungi(quando, std::move(azione));
}

// An action that `avanzaFino` has already taken out is no longer found here, so cancelling it
// while it runs has no effect on it.
void OrologioVirtuale::annulla(IdProgrammato id) {
    std::lock_guard blocco(mutex_);
    agenda_.togli(id);
}

// The target is fixed on entry. If two threads each call this with 5 s while the clock reads 10 s,
// both may aim at 15 s, and the clock then ends at 15 s and not at 20 s.
void OrologioVirtuale::avanza(Durata durata) {
    Durata arrivo;
    {
        // The lock ends with this block because `avanzaFino` takes the same mutex, which is not
        // recursive.
        std::lock_guard blocco(mutex_);
        arrivo = adesso_ + std::max(durata, Durata{0});
    }
    avanzaFino(arrivo);
}

// Example: from 0, with actions at 10 and 20, a move to 30 shows the clock at 10, then at 20, and
// leaves it at 30. If the action at 10 schedules another for 15, that one runs before the one at
// 20. An action that keeps scheduling itself at or before `quando` would keep this loop from
// ending.
void OrologioVirtuale::avanzaFino(Durata quando) {
    std::unique_lock blocco(mutex_);
    // The agenda is asked again on each turn because the action just run, or another thread, may
    // have added or cancelled entries while the mutex was free.
    while (auto voce = agenda_.estraiEntro(quando)) {
        // An action scheduled for a time already passed must not pull the clock back: one due at 5
        // with the clock at 10 runs with the clock still at 10.
        adesso_ = std::max(adesso_, voce->quando);
        // Released so that the action can read the clock, schedule, cancel or even move time
        // itself; with the mutex held each of those calls would block on it.
        blocco.unlock();
        voce->azione();
        voce.reset();  // the action's captures go before the lock is taken again
        blocco.lock();
    }
    // An action may have moved time beyond the target: if the one at 10 waits for 50, the clock
    // stands at 60, and a move to 30 has to leave it there.
    adesso_ = std::max(adesso_, quando);
}

// A snapshot: another thread may schedule, cancel or run actions as soon as the lock is released.
std::optional<Durata> OrologioVirtuale::prossimo() const {
    std::lock_guard blocco(mutex_);
    return agenda_.prossimo();
}

// An action that is running now has already left the agenda and is not counted.
std::size_t OrologioVirtuale::programmate() const {
    std::lock_guard blocco(mutex_);
    return agenda_.size();
}

// Leaves monotonic time, time asleep and the scheduled actions as they are; only the date changes,
// and it may go back.
void OrologioVirtuale::impostaData(Istante data) {
    std::lock_guard blocco(mutex_);
    data_ = data;
    // The reference time has to move together with the date. If it stayed at 0 with the clock at
    // 100 s, `data` would at once read 100 s later than the date just set.
    adessoAllaData_ = adesso_;
}

}  // namespace velarco
