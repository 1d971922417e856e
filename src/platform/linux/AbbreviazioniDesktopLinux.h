#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "base/Ambiente.h"
#include "platform/AbbreviazioniDiSistema.h"
#include "platform/Processi.h"

namespace velarco {

// The shortcuts of a Linux desktop, on X11 and Wayland alike: GNOME's key bindings (the window
// manager's, the media keys', the shell's and mutter's, through `gsettings` when it is on the
// PATH), KDE's kglobalshortcutsrc and Xfce's xfce4-keyboard-shortcuts.xml in the user's
// configuration folder, where present, then the everyday ones every desktop keeps (Alt+Tab,
// Alt+F4, Ctrl+Alt+T, ...). The desktops' settings are read again only when one of their
// files changed since the last reading (GNOME's through its dconf database), so a check per
// key press costs a few file lookups.
class AbbreviazioniDesktopLinux final : public AbbreviazioniDiSistema {
  public:
    // `configurazione`: the user's configuration folder ($XDG_CONFIG_HOME or ~/.config);
    // `ambiente` gives the PATH `gsettings` is looked for in; `processi` runs it.
    AbbreviazioniDesktopLinux(std::filesystem::path configurazione, Ambiente ambiente,
                              Processi& processi);

    // None: the Mac's settings have no counterpart here.
    std::optional<nlohmann::ordered_json> leggi() override;
    std::optional<std::vector<AbbreviazioneDesktop>> delDesktop() override;

  private:
    // What a file looked like when it was read: absent, or its size and modification time.
    struct StatoFile {
        bool presente = false;
        std::uintmax_t dimensione = 0;
        std::filesystem::file_time_type modifica{};
        bool operator==(const StatoFile&) const = default;
    };
    struct Impronta {
        std::optional<std::filesystem::path> gsettings;
        StatoFile dconf, kde, xfce;
        bool operator==(const Impronta&) const = default;
    };

    Impronta impronta() const;
    std::vector<AbbreviazioneDesktop> leggiDesktop(const Impronta& impronta);

    std::filesystem::path configurazione_;
    Ambiente ambiente_;
    Processi& processi_;
    std::mutex mutex_;
    std::optional<Impronta> letta_;
    std::vector<AbbreviazioneDesktop> desktop_;
};

}  // namespace velarco
