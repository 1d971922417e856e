#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "base/Coda.h"
#include "base/CodaSeriale.h"
#include "base/PoolSfondo.h"

namespace velarco {

// The app's queues: the main queue handed in by the shell (the Qt event loop), a thread per
// named serial queue, created on first use, and one background pool.
class CodeReali final : public Code {
  public:
    CodeReali(Orologio& orologio, std::unique_ptr<Coda> principale,
              std::size_t filiSfondo = PoolSfondo::filiPredefiniti());
    // Closes every thread-backed queue before destroying any, so work still running that
    // posts to another queue finds it closed (the work is dropped), never destroyed.
    ~CodeReali() override;

    Coda& principale() override { return *principale_; }
    Coda& seriale(const std::string& nome) override;
    Coda& sfondo() override { return sfondo_; }
    void chiudi() override;

  private:
    Orologio& orologio_;
    std::unique_ptr<Coda> principale_;
    PoolSfondo sfondo_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<CodaSeriale>> seriali_;
};

}  // namespace velarco
