#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Abbonati.h"
#include "platform/AreaDiLavoroInoltrata.h"
#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// The workspace of `base` with the screen changes of an X server: RandR's screen, CRTC and
// output notifications, read on a connection of their own by a thread that waits on it,
// become suSchermiCambiati's callbacks on the world's main queue (one per batch of events
// read together). Everything else is `base`'s.
class AreaDiLavoroXRandR final : public AreaDiLavoroInoltrata {
  public:
    AreaDiLavoroXRandR(std::unique_ptr<AreaDiLavoro> base, std::unique_ptr<ChiamateXRandR> eventi);
    ~AreaDiLavoroXRandR() override;
    AreaDiLavoroXRandR(const AreaDiLavoroXRandR&) = delete;
    AreaDiLavoroXRandR& operator=(const AreaDiLavoroXRandR&) = delete;

    Iscrizione suSchermiCambiati(std::function<void()> azione) override;

  private:
    void ascolta();

    std::unique_ptr<ChiamateXRandR> eventi_;
    int fermo_[2] = {-1, -1};  // a pipe: a byte written ends the thread
    std::mutex mutex_;
    // Made on the first registration, on the world's main queue, which exists by then.
    std::optional<Abbonati<>> abbonati_;
    std::thread filo_;
};

}  // namespace velarco
