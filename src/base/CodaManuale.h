#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "base/Coda.h"

namespace velarco {

// A queue for tests and the scenario runner: work waits until the test runs it, one item at a
// time, so every interleaving is a deterministic step. Posting is safe from any thread; pump
// from one thread only. In line, posted work runs at once in the posting thread instead.
class CodaManuale final : public Coda {
  public:
    explicit CodaManuale(Orologio& orologio) : Coda(orologio) {}

    void esegui(std::function<void()> lavoro) override;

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
};

}  // namespace velarco
