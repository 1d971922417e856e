/*
 * Worker threads share one deque under one mutex and sleep until work arrives or the queue closes.
 * Work runs, and its captures are destroyed, with the mutex released, so both may post to this
 * same queue.
 */
#include "base/CodaFili.h"

#include <algorithm>

namespace velarco {

CodaFili::CodaFili(Orologio& orologio, std::size_t fili) : Coda(orologio) {
    fili = std::max<std::size_t>(fili, 1);
    fili_.reserve(fili);
    for (std::size_t i = 0; i < fili; ++i) {
        // The thread may use the other members at once; they are already built because `fili_` is
        // declared last.
        fili_.emplace_back([this] { ciclo(); });
    }
}

CodaFili::~CodaFili() {
    chiudi();
}

void CodaFili::esegui(std::function<void()> lavoro) {
    {
        std::lock_guard blocco(mutex_);
        if (chiusa_) return;
        lavori_.push_back(std::move(lavoro));
    }
    arrivato_.notify_one();
}

void CodaFili::chiudi() {
    std::deque<std::function<void()>> scartati;
    {
        std::lock_guard blocco(mutex_);
        // Set under the lock, so a worker about to sleep cannot miss it.
        chiusa_ = true;
        scartati.swap(lavori_);
    }
    arrivato_.notify_all();
    for (auto& filo : fili_) {
        // On a second call the threads are already joined and are skipped.
        if (filo.joinable()) filo.join();
    }
    // `scartati` goes here, outside the lock: a capture's destructor may post work.
}

void CodaFili::ciclo() {
    std::unique_lock blocco(mutex_);
    for (;;) {
        arrivato_.wait(blocco, [this] { return chiusa_ || !lavori_.empty(); });
        if (chiusa_) return;
        auto lavoro = std::move(lavori_.front());
        lavori_.pop_front();
        blocco.unlock();
        lavoro();
        lavoro = nullptr;  // captures go before the lock is taken again
        blocco.lock();
    }
}

}  // namespace velarco
