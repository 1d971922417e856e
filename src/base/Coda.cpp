/*
 * Builds a blocking post on top of `esegui`: the caller sleeps on a shared flag, raised when the
 * work ends or when it is destroyed without running.
 */
#include "base/Coda.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace velarco {

namespace {

struct Attesa {
    // Called twice when the work runs, once after it and once from the token's destructor; the
    // second call changes nothing.
    void segnala() {
        {
            std::lock_guard tenuto(mutex);
            finita = true;
        }
        cambiata.notify_all();
    }

    void attendi() {
        std::unique_lock tenuto(mutex);
        cambiata.wait(tenuto, [this] { return finita; });
    }

    std::mutex mutex;
    std::condition_variable cambiata;
    bool finita = false;  // guarded by `mutex`
};

// Travels with the work: destroyed unrun (the queue closed), it still ends the wait.
struct Gettone {
    explicit Gettone(std::shared_ptr<Attesa> attesa) : attesa(std::move(attesa)) {}
    Gettone(const Gettone&) = delete;
    Gettone& operator=(const Gettone&) = delete;
    ~Gettone() { attesa->segnala(); }
    std::shared_ptr<Attesa> attesa;
};

}  // namespace

void Coda::eseguiEAttendi(std::function<void()> lavoro) {
    auto attesa = std::make_shared<Attesa>();
    // std::function needs copyable captures, so the token is shared and its destructor signals
    // only when the last copy of the work goes.
    esegui([lavoro = std::move(lavoro), gettone = std::make_shared<Gettone>(attesa)] {
        lavoro();
        gettone->attesa->segnala();
    });
    attesa->attendi();
}

}  // namespace velarco
