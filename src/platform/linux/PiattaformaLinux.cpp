/*
 * Assembles the Linux platform in layers. An empty base comes first, then the display services
 * read from DRM when the machine's root has that folder, then the desktop services, which are
 * added in either case. creaPiattaformaDesktopLinux chooses the root, the kind of session and the
 * base, and runs the layers in that order. The last layer needs the object already filled: it
 * takes the workspace and dialogs it finds there into new ones, and reads the folders set by the
 * base.
 */
#include "platform/linux/PiattaformaLinux.h"

#include <system_error>

#include "platform/linux/AbbreviazioniDesktopLinux.h"
#include "platform/linux/AreaDiLavoroLinux.h"
#include "platform/linux/AvvioAlLoginXdg.h"
#include "platform/linux/ChiamateColordSdBus.h"
#include "platform/linux/DialoghiLinux.h"
#include "platform/linux/DisplayDrm.h"
#include "platform/linux/GestioneColoreColord.h"
#include "platform/linux/HttpCurl.h"
#include "platform/linux/ProcessiLinux.h"
#include "platform/linux/RegistroLinux.h"
#include "platform/linux/UscitaDisplay.h"
#include "platform/linux/VegliaRiposo.h"
#include "platform/nulla/PiattaformaNulla.h"

namespace velarco {

namespace {

// Our own rotation tool, installed beside the program (in a build tree, in its tools folder).
std::string strumentoRotazione() {
    // The kernel's link names the running binary itself, so the search depends neither on the
    // working folder nor on how the program was called.
    std::error_code errore;
    const std::filesystem::path programma = std::filesystem::read_symlink("/proc/self/exe", errore);
    if (!errore) {
        const std::filesystem::path cartella = programma.parent_path();
        // For a program at /opt/v/velarco this tries /opt/v/velarco-ruota, then
        // /opt/v/tools/velarco-ruota; the first regular file wins.
        for (const std::filesystem::path& candidato :
             {cartella / "velarco-ruota", cartella / "tools" / "velarco-ruota"}) {
            if (std::filesystem::is_regular_file(candidato, errore)) return candidato;
        }
    }
    // The fallback is returned without a look at the disk, so callers get a path in every case,
    // not proof that the tool exists.
    return "/usr/bin/velarco-ruota";
}

// What the desktop gives whether or not DRM shows the displays: programs, opening URLs and the
// display settings, sleep and wake, the alert sound, the desktop's own shortcuts, colour
// profiles through colord.
std::unique_ptr<Piattaforma> conServiziDelDesktop(std::unique_ptr<Piattaforma> p,
                                                  const std::filesystem::path& radice,
                                                  const Ambiente& ambiente) {
    // Must come first: the workspace, dialogs and shortcuts below are each given *p->processi.
    p->processi = std::make_unique<ProcessiLinux>();
    p->http = std::make_unique<HttpCurl>();
    p->areaDiLavoro = std::make_unique<AreaDiLavoroLinux>(std::move(p->areaDiLavoro), radice,
                                                          ambiente, *p->processi);
    p->dialoghi = std::make_unique<DialoghiLinux>(std::move(p->dialoghi), ambiente, *p->processi);
    p->abbreviazioni = std::make_unique<AbbreviazioniDesktopLinux>(p->cartelle->configurazione(),
                                                                   ambiente, *p->processi);
    // The lookup keeps its own copy of the root, because the callback can be called after this
    // function's reference parameter is gone.
    p->gestioneColore = std::make_unique<GestioneColoreColord>(
        std::make_unique<ChiamateColordSdBus>(
            VegliaRiposo::indirizzoDiSistema(ambiente("DBUS_SYSTEM_BUS_ADDRESS"))),
        [radice](const std::string& uuid) { return UscitaDisplay::perUuid(radice, uuid); },
        p->cartelle->profiliColore());
    p->strumentoRotazione = strumentoRotazione();
    return p;
}

// The common base of both Linux cases, so the XDG autostart entry and the connector naming are
// there even without a DRM folder.
std::unique_ptr<Piattaforma> creaPiattaformaNullaLinux(MotivoDesktopAssente motivo) {
    std::unique_ptr<Piattaforma> p = creaPiattaformaNulla(motivo);
    p->avvioAlLogin = std::make_unique<AvvioAlLoginXdg>(AvvioAlLoginXdg::delSistema(*p->cartelle));
    p->nominaConnettori = true;
    return p;
}

}  // namespace

// An empty WAYLAND_DISPLAY counts as unset. The session type must be exactly "wayland": an absent
// variable compares unequal, so with neither set the answer is false.
bool sessioneWayland(const Ambiente& ambiente) {
    const std::optional<std::string> wayland = ambiente("WAYLAND_DISPLAY");
    return (wayland && !wayland->empty()) ||
           ambiente("XDG_SESSION_TYPE") == std::optional<std::string>("wayland");
}

std::unique_ptr<Piattaforma> creaPiattaformaLinux(const std::filesystem::path& radice,
                                                  ChiamateI2C& chiamate, MotivoDisplayFissi motivo,
                                                  ConnettoriDrm::Validita validita) {
    // What keeps the displays from Velarco keeps the desktop's other services away too.
    std::unique_ptr<Piattaforma> p = creaPiattaformaNullaLinux(
        motivo == MotivoDisplayFissi::sessioneWayland ? MotivoDesktopAssente::sessioneWayland
                                                      : MotivoDesktopAssente::senzaServer);
    // One reading of the connectors for the three: a listing reads each connector once.
    auto connettori = std::make_shared<ConnettoriDrm>(radice, validita);
    // The first two services get copies of the shared pointer and only the last takes it by move;
    // moving it earlier would hand a null pointer to those after it.
    p->serviziAV = std::make_unique<ServiziAVLinux>(radice, chiamate, connettori);
    p->registro = std::make_unique<RegistroLinux>(radice, connettori);
    p->display = std::make_unique<DisplayDrm>(std::move(connettori), motivo);
    return p;
}

std::filesystem::path radiceMacchina(const Ambiente& ambiente) {
    const std::optional<std::string> radice = ambiente("VELARCO_RADICE");
    // A relative value such as "copia/radice" is ignored and gives "/", since its meaning would
    // change with the working folder.
    if (radice && std::filesystem::path(*radice).is_absolute()) return *radice;
    return "/";
}

std::unique_ptr<Piattaforma> creaPiattaformaDesktopLinux(const Ambiente& ambiente) {
    const std::filesystem::path radice = radiceMacchina(ambiente);
    const bool wayland = sessioneWayland(ambiente);
    std::error_code errore;
    // With the error code, a missing or unreadable folder simply selects the empty base instead of
    // throwing. A folder that exists but lists no connectors still selects DRM.
    std::unique_ptr<Piattaforma> p =
        std::filesystem::is_directory(ConnettoreDrm::cartellaDrm(radice), errore)
            ? creaPiattaformaLinux(
                  radice, ChiamateI2C::delSistema(),
                  wayland ? MotivoDisplayFissi::sessioneWayland : MotivoDisplayFissi::senzaServer,
                  ConnettoriDrm::validitaMacchina)
            : creaPiattaformaNullaLinux(wayland ? MotivoDesktopAssente::sessioneWayland
                                                : MotivoDesktopAssente::senzaServer);
    return conServiziDelDesktop(std::move(p), radice, ambiente);
}

}  // namespace velarco
