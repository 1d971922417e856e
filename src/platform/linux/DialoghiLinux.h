#pragma once

#include <filesystem>
#include <memory>

#include "base/Ambiente.h"
#include "platform/Dialoghi.h"
#include "platform/Processi.h"

namespace velarco {

// The dialogs of another backend (the nothing-attached one) with the desktop's alert sound:
// the sound theme's bell through canberra-gtk-play, else the freedesktop bell file through
// paplay, else the terminal bell on standard error. The player is started, never waited for.
class DialoghiLinux final : public Dialoghi {
  public:
    static constexpr const char* suonoCampanello = "/usr/share/sounds/freedesktop/stereo/bell.oga";

    DialoghiLinux(std::unique_ptr<Dialoghi> base, Ambiente ambiente, Processi& processi,
                  std::filesystem::path campanello = suonoCampanello);

    std::optional<std::size_t> avviso(const Avviso& avviso) override;
    std::optional<std::vector<std::string>> scegliApplicazioni(
        const SceltaApplicazioni& scelta) override;
    void suonoAvviso() override;

  private:
    std::unique_ptr<Dialoghi> base_;
    const Ambiente ambiente_;
    Processi& processi_;
    const std::filesystem::path campanello_;
};

}  // namespace velarco
