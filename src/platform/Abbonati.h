#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "base/Coda.h"
#include "platform/Iscrizione.h"

namespace velarco {

// The callbacks registered for one simulated notification. Each notification is posted to the
// given queue, one item per callback; a callback whose Iscrizione has ended by the time its
// item runs is skipped. Safe from any thread; never runs a callback itself.
template <class... Argomenti>
class Abbonati {
  public:
    using Azione = std::function<void(const Argomenti&...)>;

    explicit Abbonati(Coda& coda) : coda_(coda) {}

    Iscrizione aggiungi(Azione azione) {
        auto voce = std::make_shared<Voce>(std::move(azione));
        {
            std::lock_guard blocco(mutex_);
            std::erase_if(voci_, [](const auto& v) { return !v->attiva(); });
            voci_.push_back(voce);
        }
        return Iscrizione([debole = std::weak_ptr<Voce>(voce)] {
            if (auto v = debole.lock()) v->spegni();
        });
    }

    void notifica(const Argomenti&... argomenti) {
        std::vector<std::shared_ptr<Voce>> voci;
        {
            std::lock_guard blocco(mutex_);
            voci = voci_;
        }
        for (auto& voce : voci) {
            coda_.esegui([voce, argomenti...] { voce->chiama(argomenti...); });
        }
    }

  private:
    class Voce {
      public:
        explicit Voce(Azione azione) : azione_(std::move(azione)) {}
        bool attiva() const {
            std::lock_guard blocco(mutex_);
            return static_cast<bool>(azione_);
        }
        void spegni() {
            Azione vecchia;
            std::lock_guard blocco(mutex_);
            vecchia = std::exchange(azione_, nullptr);
        }
        // Holds the lock across the call, so that once spegni() has returned on another thread
        // the callback is certainly not running; it calls a copy, so the callback may end its
        // own registration.
        void chiama(const Argomenti&... argomenti) {
            std::lock_guard blocco(mutex_);
            if (Azione azione = azione_) azione(argomenti...);
        }

      private:
        mutable std::recursive_mutex mutex_;
        Azione azione_;
    };

    Coda& coda_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Voce>> voci_;
};

}  // namespace velarco
