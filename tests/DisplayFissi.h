#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Display.h"
#include "platform/Piattaforma.h"

namespace velarco {

// The displays of a machine where they cannot be arranged (a Wayland session, DRM alone): the
// platform's own displays as they are, configura() giving none and saying why.
class DisplayFissi final : public Display {
  public:
    DisplayFissi(std::unique_ptr<Display> display, MotivoDisplayFissi motivo)
        : display_(std::move(display)), motivo_(motivo) {}

    // Puts them in place of `piattaforma`'s displays.
    static void installa(Piattaforma& piattaforma, MotivoDisplayFissi motivo) {
        piattaforma.display =
            std::make_unique<DisplayFissi>(std::move(piattaforma.display), motivo);
    }

    std::vector<IdDisplay> online() override { return display_->online(); }
    std::vector<IdDisplay> attivi() override { return display_->attivi(); }
    std::optional<InfoDisplay> info(IdDisplay display) override { return display_->info(display); }
    std::optional<IdDisplay> principale() override { return display_->principale(); }
    std::unique_ptr<ConfigurazioneDisplay> configura() override { return nullptr; }
    std::optional<MotivoDisplayFissi> motivoFissi() override { return motivo_; }

  private:
    std::unique_ptr<Display> display_;
    MotivoDisplayFissi motivo_;
};

}  // namespace velarco
