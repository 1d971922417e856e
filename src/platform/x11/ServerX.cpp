#include "platform/x11/ServerX.h"

#include "platform/linux/PiattaformaLinux.h"
#include "platform/x11/AccessibilitaX11.h"
#include "platform/x11/AreaDiLavoroX11.h"
#include "platform/x11/ChiamateXRandRXlib.h"
#include "platform/x11/EventiX11.h"
#include "platform/x11/LayoutTastieraX11.h"
#include "platform/x11/PiattaformaXRandR.h"
#include "platform/x11/ProfiloIccX11.h"
#include "platform/x11/TastiRapidiX11.h"

namespace velarco {

bool usaServerX(Piattaforma& piattaforma, const Ambiente& ambiente) {
    // The X server arranges this machine's displays; a root of another machine has none.
    if (radiceMacchina(ambiente) != "/" || sessioneWayland(ambiente)) return false;
    const std::optional<std::string> display = ambiente("DISPLAY");
    if (!display || display->empty()) return false;
    auto chiamate = ChiamateXRandRXlib::apri(*display);
    if (!chiamate) return false;
    // The front application needs the Linux workspace it stands on (processes, desktop entries).
    if (auto* linuxArea = dynamic_cast<AreaDiLavoroLinux*>(piattaforma.areaDiLavoro.get())) {
        piattaforma.areaDiLavoro.release();
        piattaforma.areaDiLavoro =
            AreaDiLavoroX11::avvolgi(std::unique_ptr<AreaDiLavoroLinux>(linuxArea), *display);
    }
    usaXRandR(piattaforma, std::move(chiamate), ChiamateXRandRXlib::apri(*display));
    if (auto finestre = AccessibilitaX11::apri(*display))
        piattaforma.accessibilita = std::move(finestre);
    // The platform owns both, the windows' service declared first, so it outlives the input.
    if (auto eventi = EventiX11::apri(*display, *piattaforma.accessibilita))
        piattaforma.eventi = std::move(eventi);
    if (auto tasti = TastiRapidiX11::apri(*display)) piattaforma.tastiRapidi = std::move(tasti);
    if (auto layout = LayoutTastieraX11::apri(*display))
        piattaforma.layoutTastiera = std::move(layout);
    // The platform owns both its displays and this decorator, so the reference outlives it.
    const auto principale = [&piattaforma](const std::string& uuid) {
        for (const IdDisplay id : piattaforma.display->online()) {
            const std::optional<InfoDisplay> info = piattaforma.display->info(id);
            if (info && info->uuid == uuid) return info->principale;
        }
        return false;
    };
    piattaforma.gestioneColore =
        ProfiloIccX11::sopra(*display, std::move(piattaforma.gestioneColore), principale);
    return true;
}

}  // namespace velarco
