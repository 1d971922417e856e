#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/AvvioAlLogin.h"
#include "platform/Cartelle.h"

namespace velarco {

// Opening at login the freedesktop way: a desktop entry in the user's autostart folder
// (~/.config/autostart), which every XDG-compliant session starts at login. The entry is
// ours alone ("velarco.desktop"); one the desktop turned off (Hidden=true, or GNOME's
// X-GNOME-Autostart-enabled=false) counts as not registered, and registering again rewrites
// it. It starts the program that wrote it, by its resolved path: the installed one, or a
// build tree's when run from there (written all the same, with a line on standard error
// saying so).
class AvvioAlLoginXdg final : public AvvioAlLogin {
  public:
    // `cartellaAutostart`: where the session looks for entries; `eseguibile`: the program
    // to start, an absolute path.
    AvvioAlLoginXdg(std::filesystem::path cartellaAutostart, std::filesystem::path eseguibile);

    // The autostart folder in the user's configuration folder and this very executable.
    static AvvioAlLoginXdg delSistema(Cartelle& cartelle);

    bool registrato() override;
    std::optional<std::string> imposta(bool attivo) override;

    // The entry's text: the path quoted and escaped as desktop entries require, so that it
    // stays one argument with nothing expanded in it. None for a path that no entry can hold
    // safely (control characters: a newline would start a line of its own); registering is
    // then refused with that reason.
    static std::optional<std::string> voce(const std::filesystem::path& eseguibile);

    // Whether `eseguibile` lies in a CMake build folder rather than where it was installed.
    static bool daAlberoDiCompilazione(const std::filesystem::path& eseguibile);

  private:
    std::filesystem::path percorso_;
    std::filesystem::path eseguibile_;
};

}  // namespace velarco
