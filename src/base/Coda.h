#pragma once

#include <functional>
#include <string>

#include "base/Orologio.h"

namespace velarco {

// A place where work runs: the main queue, a named serial queue or the background pool.
// Work posted to a serial queue runs one item at a time, in the order posted.
class Coda {
  public:
    explicit Coda(Orologio& orologio) : orologio_(orologio) {}
    virtual ~Coda() = default;
    Coda(const Coda&) = delete;
    Coda& operator=(const Coda&) = delete;

    // Posts `lavoro`; returns at once.
    virtual void esegui(std::function<void()> lavoro) = 0;

    // Posts `lavoro` and returns once it has run, for a thread that must wait for work done on
    // this queue (a worker waiting for the main queue). Also returns when the queue drops it
    // unrun (closed). Not from a thread-backed queue onto itself: it would wait for itself.
    virtual void eseguiEAttendi(std::function<void()> lavoro);

    // Posts `lavoro` once `ritardo` has passed on the world's clock.
    virtual void dopo(Durata ritardo, std::function<void()> lavoro) {
        orologio_.programma(
            orologio_.adesso() + ritardo,
            [this, lavoro = std::move(lavoro)]() mutable { esegui(std::move(lavoro)); });
    }

  protected:
    Orologio& orologio_;
};

// The queues of one world. Tests use queues they pump by hand; the app, threads and the Qt
// event loop.
class Code {
  public:
    virtual ~Code() = default;

    // The user-interface queue: the event loop in the app.
    virtual Coda& principale() = 0;

    // A named serial queue ("immagine.scritture", "collegamenti.cambi"), created on first use.
    virtual Coda& seriale(const std::string& nome) = 0;

    // The pool for one-off blocking work; items may run side by side.
    virtual Coda& sfondo() = 0;

    // Stops every queue that has threads of its own: work already running finishes, work not
    // started and work posted later is dropped. The world calls it before taking its
    // subsystems apart, so no queued work runs against a half-destroyed world.
    virtual void chiudi() = 0;
};

}  // namespace velarco
