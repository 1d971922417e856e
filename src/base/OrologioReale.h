#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "base/Agenda.h"
#include "base/Orologio.h"

namespace velarco {

// The app's clock: steady time, the system date, real sleeps, and one timer thread that runs
// the scheduled actions. Destroying it stops the thread; actions not run yet are dropped.
class OrologioReale final : public Orologio {
  public:
    OrologioReale();
    ~OrologioReale() override;

    Durata adesso() const override;
    Durata dallAvvio() const override;
    Istante data() const override;
    void attendi(Durata durata) override;
    IdProgrammato programma(Durata quando, std::function<void()> azione) override;
    void annulla(IdProgrammato id) override;

  private:
    void ciclo();

    std::mutex mutex_;
    std::condition_variable cambiata_;
    Agenda agenda_;
    // While the thread waits: the deadline it waits for (none: until told). A new action wakes
    // it only when it falls due earlier, so each firing costs the thread one wakeup.
    bool inAttesa_ = false;
    std::optional<Durata> attesaFino_;
    bool fermo_ = false;
    std::thread filo_;  // last: it starts once everything above exists
};

}  // namespace velarco
