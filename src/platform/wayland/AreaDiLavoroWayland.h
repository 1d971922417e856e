#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Abbonati.h"
#include "platform/AreaDiLavoroInoltrata.h"

namespace velarco {

// The workspace of `base` with the compositor's output changes, as the Wayland protocol tells
// every client: a connection of its own to the compositor at `display` (a name in
// $XDG_RUNTIME_DIR or a path) watching each wl_output (its transform and mode) and its
// xdg_output (its place in the layout), and outputs coming and going. A thread waits on the
// connection; each batch of changes read together becomes suSchermiCambiati's callbacks on
// the world's main queue. When the compositor goes away the callbacks run once more (its
// displays are gone) and nothing more comes. Everything else is `base`'s.
class AreaDiLavoroWayland final : public AreaDiLavoroInoltrata {
  public:
    AreaDiLavoroWayland(std::unique_ptr<AreaDiLavoro> base, const std::string& display);
    ~AreaDiLavoroWayland() override;
    AreaDiLavoroWayland(const AreaDiLavoroWayland&) = delete;
    AreaDiLavoroWayland& operator=(const AreaDiLavoroWayland&) = delete;

    Iscrizione suSchermiCambiati(std::function<void()> azione) override;

    struct Connessione;

  private:
    void ascolta();
    void notifica();

    std::unique_ptr<Connessione> connessione_;
    int fermo_[2] = {-1, -1};  // a pipe: a byte written ends the thread
    std::mutex mutex_;
    // Made on the first registration, on the world's main queue, which exists by then.
    std::optional<Abbonati<>> abbonati_;
    std::thread filo_;
};

}  // namespace velarco
