/*
 * Holds posted work in a deque until `passo` runs one item on the calling thread, which is then
 * remembered as the pumping thread. That record decides how `eseguiEAttendi` waits: by pumping on
 * that thread, by running the work directly on another.
 */
#include "base/CodaManuale.h"

namespace velarco {

void CodaManuale::esegui(std::function<void()> lavoro) {
    {
        std::lock_guard blocco(mutex_);
        if (!inLinea_) {
            lavori_.push_back(std::move(lavoro));
            return;
        }
    }
    // Run outside the lock, since the work may post here again.
    lavoro();
}

void CodaManuale::eseguiEAttendi(std::function<void()> lavoro) {
    bool pompataQui = false;
    {
        std::lock_guard blocco(mutex_);
        pompataQui = pompatrice_ == std::this_thread::get_id();
    }
    if (!pompataQui) {
        lavoro();
        return;
    }
    // Only this thread runs the queue's work, so a plain flag will do.
    bool eseguito = false;
    esegui([&eseguito, lavoro = std::move(lavoro)] {
        lavoro();
        eseguito = true;
    });
    // Items posted earlier run first. In line, the work has already run and the loop is skipped.
    while (!eseguito && passo()) {
    }
}

bool CodaManuale::passo() {
    std::function<void()> lavoro;
    {
        std::lock_guard blocco(mutex_);
        // Recorded even when nothing is waiting.
        pompatrice_ = std::this_thread::get_id();
        if (lavori_.empty()) return false;
        lavoro = std::move(lavori_.front());
        lavori_.pop_front();
    }
    lavoro();
    return true;
}

std::size_t CodaManuale::pompa() {
    std::size_t eseguiti = 0;
    while (passo()) ++eseguiti;
    return eseguiti;
}

std::size_t CodaManuale::inAttesa() const {
    std::lock_guard blocco(mutex_);
    return lavori_.size();
}

void CodaManuale::impostaInLinea(bool inLinea) {
    {
        std::lock_guard blocco(mutex_);
        inLinea_ = inLinea;
    }
    // Pumped after the switch, so work these items post here runs at once instead of queueing.
    if (inLinea) pompa();
}

}  // namespace velarco
