#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "base/Ambiente.h"
#include "platform/Piattaforma.h"
#include "platform/linux/ChiamateI2C.h"
#include "platform/linux/ConnettoriDrm.h"
#include "platform/linux/ServiziAVLinux.h"

namespace velarco {

// The Linux machine whose files are under `radice`: the nothing-attached platform with the
// monitor link's services read from DRM and i2c-dev (ServiziAVLinux, RegistroLinux,
// DisplayDrm, which cannot arrange the displays for the reason `motivo`) in place of its empty
// ones; its hot keys, front application and window moves are missing for the same reason.
// System calls on the DDC buses go through `chiamate`. The displays keep what they read for
// `validita` (see ConnettoriDrm); the default reads afresh, for files a test changes as it goes.
std::unique_ptr<Piattaforma> creaPiattaformaLinux(
    const std::filesystem::path& radice, ChiamateI2C& chiamate = ChiamateI2C::delSistema(),
    MotivoDisplayFissi motivo = MotivoDisplayFissi::senzaServer,
    ConnettoriDrm::Validita validita = ConnettoriDrm::Validita::zero());

// Where the machine's files are read: VELARCO_RADICE when it is an absolute path (a folder
// holding a copy or a fake of a machine's sys/ and dev/, for tests and support), else "/".
std::filesystem::path radiceMacchina(const Ambiente& ambiente = ambienteDiSistema);

// A Wayland session ($WAYLAND_DISPLAY set or $XDG_SESSION_TYPE "wayland"): its compositor
// arranges the outputs and lets no other program do it, and XWayland's RandR only mirrors what
// the compositor chose, so Velarco cannot arrange the displays there even with $DISPLAY set.
bool sessioneWayland(const Ambiente& ambiente = ambienteDiSistema);

// This Linux machine without a display server's services: the Linux platform when
// <radice>/sys/class/drm exists, with the read-only displays of DRM, which say why they cannot
// be arranged (the Wayland session, or no server); else the nothing-attached one, whose
// desktop services say the same. On either,
// the desktop's programs (ProcessiLinux), workspace (AreaDiLavoroLinux: URLs, display
// settings, processes, sleep and wake), alert sound (DialoghiLinux), own shortcuts
// (AbbreviazioniDesktopLinux) and colour profiles (GestioneColoreColord, colord on that system
// bus), which find programs on the PATH and the system bus that `ambiente` gives, and the
// desktop's autostart entry.
std::unique_ptr<Piattaforma> creaPiattaformaDesktopLinux(
    const Ambiente& ambiente = ambienteDiSistema);

}  // namespace velarco
