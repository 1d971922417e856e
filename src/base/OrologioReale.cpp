/*
 * Keeps real time and runs scheduled actions on one thread of its own. `programma` puts an action
 * in the agenda under the mutex and wakes that thread only when the action changes how long it
 * should wait; `ciclo` takes out whatever is due, runs it with the mutex released, and otherwise
 * sleeps until the next deadline. Deadlines are in the time `adesso` gives, which `puntoStabile`
 * turns back into a point of the same steady clock. The destructor raises a flag under the mutex,
 * wakes the thread and joins it, so no action runs after it returns.
 */
#include "base/OrologioReale.h"

#include <time.h>

namespace velarco {

namespace {
using Stabile = std::chrono::steady_clock;

// Inverse of `adesso`: both count from the steady clock's own epoch, so a value from one can be
// handed to the other with no offset. Where that clock ticks in nanoseconds, 1,500 µs becomes
// 1,500,000 ticks.
Stabile::time_point puntoStabile(Durata quando) {
    return Stabile::time_point(std::chrono::duration_cast<Stabile::duration>(quando));
}
}  // namespace

// The thread may enter `ciclo` before this constructor returns; with an empty agenda it goes
// straight to the wait without a deadline.
OrologioReale::OrologioReale() : filo_([this] { ciclo(); }) {}

// The join waits for an action that is already running, so an action must not destroy the clock
// that runs it: a thread cannot join itself. Actions still in the agenda are destroyed with it,
// even those already due.
OrologioReale::~OrologioReale() {
    {
        // The flag changes under the mutex because `ciclo` tests it and starts to wait while
        // holding the same mutex. Without the lock the change and its notification could fall
        // between that test and the wait, and the join would then hang.
        std::lock_guard blocco(mutex_);
        fermo_ = true;
    }
    // Notifies after the lock is released, so that the woken thread can take the mutex at once.
    cambiata_.notify_all();
    filo_.join();
}

// Rounds down to whole microseconds: 1,999 ns reads as 1 µs. Deadlines are whole microseconds too,
// so once the steady clock has reached one, this reading has reached it as well and `ciclo` finds
// the action due.
Durata OrologioReale::adesso() const {
    return std::chrono::duration_cast<Durata>(Stabile::now().time_since_epoch());
}

// Runs ahead of the steady clock by the time spent asleep, so its values are not deadlines for
// `programma`, which compares against `adesso`.
Durata OrologioReale::dallAvvio() const {
    timespec t{};
    ::clock_gettime(CLOCK_BOOTTIME, &t);
    // The parts are added in nanoseconds and cut to microseconds once, at the end: 12 s and
    // 345,678,901 ns give 12,345,678 µs.
    return std::chrono::duration_cast<Durata>(std::chrono::seconds(t.tv_sec) +
                                              std::chrono::nanoseconds(t.tv_nsec));
}

// This clock follows changes of the system date and can jump either way, which is why no deadline
// here is based on it.
Istante OrologioReale::data() const {
    return std::chrono::system_clock::now();
}

// Sleeps on the calling thread without touching the mutex or the agenda, so scheduled actions go
// on running meanwhile. Zero and negative durations return at once.
void OrologioReale::attendi(Durata durata) {
    if (durata > Durata{0}) std::this_thread::sleep_for(durata);
}

// Callable from any thread, and from an action too, since actions run without the mutex. An action
// that is already due may have run on the timer thread before the caller receives its id.
Orologio::IdProgrammato OrologioReale::programma(Durata quando, std::function<void()> azione) {
    IdProgrammato id;
    bool anticipa = false;
    {
        // The insertion and the look at the wait state share one lock, so the thread cannot start
        // waiting between them on a deadline that ignores the new action.
        std::lock_guard blocco(mutex_);
        id = agenda_.aggiungi(quando, std::move(azione));
        // A thread busy running an action looks at the agenda again before it waits.
        anticipa = inAttesa_ && (!attesaFino_ || quando < *attesaFino_);
    }
    if (anticipa) cambiata_.notify_all();
    return id;
}

// Does not wake the thread: if the cancelled action was the next one, the thread wakes at the old
// deadline, finds nothing due and waits again. An action already taken out by `ciclo` is no longer
// in the agenda, so it still runs, and this call does not wait for it to end.
void OrologioReale::annulla(IdProgrammato id) {
    std::lock_guard blocco(mutex_);
    agenda_.togli(id);
}

// Each turn either runs one due action or waits once, and then tests the stop flag again. Several
// overdue actions therefore run one after another with no wait between them, and a stop takes
// effect between two of them.
void OrologioReale::ciclo() {
    std::unique_lock blocco(mutex_);
    while (!fermo_) {
        // The entry leaves the agenda before it runs, so it cannot run twice and the mutex need
        // not be held during the action.
        if (auto voce = agenda_.estraiEntro(adesso())) {
            // Released so that the action can call `programma` or `annulla` on this clock, which
            // take the same mutex, and so that other threads can schedule while it runs.
            blocco.unlock();
            voce->azione();
            voce.reset();  // the action's captures go before the lock is taken again
            blocco.lock();
        } else {
            // The wait state is written under the mutex before the wait releases it, so
            // `programma` sees either a busy thread, which will read the agenda again, or the
            // exact deadline being waited for.
            attesaFino_ = agenda_.prossimo();
            inAttesa_ = true;
            if (attesaFino_) {
                // The reason for waking is not examined: deadline, notification and spurious
                // wakeup all lead back to the top of the loop, where the flag and the agenda are
                // read afresh.
                cambiata_.wait_until(blocco, puntoStabile(*attesaFino_));
            } else {
                // Nothing is scheduled, so only a new action or the destructor ends this wait; a
                // spurious wakeup just comes back here.
                cambiata_.wait(blocco);
            }
            // From here until the next wait `programma` need not notify, because the loop looks at
            // the agenda first.
            inAttesa_ = false;
        }
    }
}

}  // namespace velarco
