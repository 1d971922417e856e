#pragma once

#include <QObject>
#include <functional>

#include "base/Coda.h"
#include "base/OrologioReale.h"

namespace velarco {

// The main queue in the app: work posted from any thread runs on the Qt event loop's thread,
// in the order posted. Build it on that thread; work still pending when it is destroyed is
// dropped.
class CodaQt final : public Coda {
  public:
    explicit CodaQt(Orologio& orologio) : Coda(orologio) {}
    // On the real clock, delayed work waits on the event loop's own timers, which measure the
    // same steady time: the loop wakes once when it is due, where the clock's thread would wake
    // to post it and wake the loop in turn.
    explicit CodaQt(OrologioReale& orologio) : Coda(orologio), timerDelLoop_(true) {}

    void esegui(std::function<void()> lavoro) override;
    void dopo(Durata ritardo, std::function<void()> lavoro) override;
    // On the event loop's own thread the work runs at once: waiting there would never end.
    void eseguiEAttendi(std::function<void()> lavoro) override;

  private:
    // Queued calls are bound to this object, hence to its thread and its lifetime.
    QObject contesto_;
    const bool timerDelLoop_ = false;
};

}  // namespace velarco
