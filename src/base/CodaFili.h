#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Coda.h"

namespace velarco {

// A queue served by a fixed set of worker threads, in the order posted. With one thread the
// work runs one item at a time (CodaSeriale); with several, side by side (PoolSfondo).
//
// Closing (or destroying) it lets the items already running finish, drops those not started,
// and joins the threads; work posted after that is dropped. Dropping rather than draining
// keeps teardown short and stops queued work from running against a world being taken apart.
class CodaFili : public Coda {
  public:
    CodaFili(Orologio& orologio, std::size_t fili);
    ~CodaFili() override;

    void esegui(std::function<void()> lavoro) override;

    // Stops the queue as described above; harmless when already closed.
    void chiudi();

  private:
    void ciclo();

    std::mutex mutex_;
    std::condition_variable arrivato_;
    std::deque<std::function<void()>> lavori_;
    bool chiusa_ = false;
    std::vector<std::thread> fili_;
};

}  // namespace velarco
