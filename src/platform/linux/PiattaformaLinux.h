#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "base/Ambiente.h"
#include "platform/Piattaforma.h"
#include "platform/linux/ChiamateI2C.h"
#include "platform/linux/ServiziAVLinux.h"

namespace velarco {

// The Linux machine whose files are under `radice`: the nothing-attached platform with the
// monitor link's services read from DRM and i2c-dev (ServiziAVLinux, RegistroLinux,
// DisplayDrm, which cannot arrange the displays for the reason `motivo`) in place of its empty
// ones. System calls on the DDC buses go through `chiamate`.
std::unique_ptr<Piattaforma> creaPiattaformaLinux(
    const std::filesystem::path& radice, ChiamateI2C& chiamate = ChiamateI2C::delSistema(),
    MotivoDisplayFissi motivo = MotivoDisplayFissi::senzaServer);

// Where the machine's files are read: VELARCO_RADICE when it is an absolute path (a folder
// holding a copy or a fake of a machine's sys/ and dev/, for tests and support), else "/".
std::filesystem::path radiceMacchina(const Ambiente& ambiente = ambienteDiSistema);

// The platform of this machine: the Linux one when <radice>/sys/class/drm exists, else the
// nothing-attached one; with the root "/", outside a Wayland session ($WAYLAND_DISPLAY set or
// $XDG_SESSION_TYPE "wayland") and an X server with RandR 1.5 at $DISPLAY, its displays and
// screens are the server's (DisplayXRandR, SchermiXRandR), else the read-only ones of DRM,
// which say why they cannot be arranged (the Wayland session, or no server). On either, the desktop's programs (ProcessiLinux), workspace
// (AreaDiLavoroLinux: URLs, display settings, processes, sleep and wake) and alert sound
// (DialoghiLinux), which find programs on the PATH and the system bus that `ambiente` gives.
std::unique_ptr<Piattaforma> creaPiattaformaDellaMacchina(
    const Ambiente& ambiente = ambienteDiSistema);

// The folders of this machine's platform on their own, for what start-up needs before the
// platform exists (the runtime folder's locks, the settings file): the same as its `cartelle`.
std::unique_ptr<Cartelle> cartelleDellaMacchina();

}  // namespace velarco
