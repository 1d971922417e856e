/*
 * Tracks sleep and wake events and tells pollers when to leave the monitor alone. avvia()
 * subscribes to the desktop's events, suEvento() turns them into a flag and a wake time, and
 * attivo() judges from those two how long the quiet lasts. The flag and the time are shared
 * between threads and change together under the mutex.
 */
#include "app/Riposo.h"

#include <mutex>
#include <optional>

#include "mondo/Mondo.h"
#include "monitor/Monitor.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

constexpr Durata pausaRisveglio = 3s;
constexpr Durata attesaMassimaMonitor = 25s;

// The sleep state of one world.
struct StatoRiposo {
    explicit StatoRiposo(Mondo& mondo) : mondo(mondo) {}
    Mondo& mondo;
    std::mutex l;
    bool dormono = false;             // guarded by `l`
    std::optional<Durata> risveglio;  // guarded by `l`; none: never woke while running
    std::function<void()> richiediAllineamento;
    Iscrizione iscrizione;
};

StatoRiposo& stato() {
    return Mondo::corrente().sottosistema<StatoRiposo>();
}

bool dorme(Display& display, std::optional<IdDisplay> id) {
    // A missing display, or one without information, counts as not asleep. attivo() therefore
    // tests for a missing monitor separately.
    if (!id) return false;
    const std::optional<InfoDisplay> info = display.info(*id);
    return info && info->dorme;
}

void segna(StatoRiposo& s, bool dormono) {
    std::lock_guard tenuto(s.l);
    s.dormono = dormono;
    // The time is set on waking alone. A second wake event, such as the displays following the
    // system, restarts the pause from the later moment.
    if (!dormono) s.risveglio = s.mondo.orologio().adesso();
}

void suEvento(StatoRiposo& s, EventoRiposo evento) {
    switch (evento) {
        case EventoRiposo::schermiDormono:
        case EventoRiposo::sistemaDorme:
            segna(s, true);
            break;
        case EventoRiposo::schermiSvegli:
            segna(s, false);
            // Called after segna() has released the mutex, so the callback may call attivo()
            // without deadlocking.
            if (s.richiediAllineamento) s.richiediAllineamento();
            break;
        case EventoRiposo::sistemaSveglio: {
            // The system may wake with its displays still dark: they wake on their own later.
            Display& display = *s.mondo.piattaforma().display;
            if (!dorme(display, display.principale())) segna(s, false);
            break;
        }
    }
}

}  // namespace

namespace Riposo {

void avvia(std::function<void()> richiediAllineamento) {
    StatoRiposo& s = stato();
    // Stored before subscribing, so an event that arrives at once already finds the callback.
    s.richiediAllineamento = std::move(richiediAllineamento);
    s.iscrizione = s.mondo.piattaforma().areaDiLavoro->suRiposo(
        [&s](EventoRiposo evento) { suEvento(s, evento); });
}

bool attivo() {
    StatoRiposo& s = stato();
    bool dormono = false;
    std::optional<Durata> risveglio;
    {
        // Both values are copied under one lock so that they belong together; the display queries
        // below run without it.
        std::lock_guard tenuto(s.l);
        dormono = s.dormono;
        risveglio = s.risveglio;
    }
    if (dormono) return true;
    if (!risveglio) return false;
    const Durata t = s.mondo.orologio().adesso() - *risveglio;
    // At 2 s after waking the answer is yes, at 10 s it depends on the display, at 25 s it is no,
    // so a monitor that never appears cannot hold polling back forever.
    if (t < pausaRisveglio) return true;
    if (t >= attesaMassimaMonitor) return false;
    const std::optional<IdDisplay> asus = Monitor::displayID();
    return !asus || dorme(*s.mondo.piattaforma().display, asus);
}

}  // namespace Riposo

}  // namespace velarco
