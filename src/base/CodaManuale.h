#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "base/Coda.h"

namespace velarco {

// A queue for tests and the scenario runner: work waits until the test runs it, one item at a
// time, so every interleaving is a deterministic step. Posting is safe from any thread; pump
// from one thread only. In line, posted work runs at once in the posting thread instead.
//
// Waiting for work posted here (eseguiEAttendi) on the thread that pumps the queue (the one
// that built it, or last ran an item) pumps it until that work has run, since nothing else
// would. Another thread runs the work at once itself: the queue has no thread of its own, and
// a test driving that thread by hand may never pump it meanwhile.
class CodaManuale final : public Coda {
  public:
    explicit CodaManuale(Orologio& orologio) : Coda(orologio) {}

    void esegui(std::function<void()> lavoro) override;
    void eseguiEAttendi(std::function<void()> lavoro) override;

    // Runs the oldest waiting item; false when none was waiting.
    bool passo();
    // Runs items, including those posted meanwhile, until none is left; gives how many ran.
    std::size_t pompa();
    std::size_t inAttesa() const;

    // Switching in line on first runs whatever is waiting.
    void impostaInLinea(bool inLinea);

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> lavori_;
    bool inLinea_ = false;
    std::thread::id pompatrice_ = std::this_thread::get_id();
};

}  // namespace velarco
