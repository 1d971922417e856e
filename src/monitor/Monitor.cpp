/*
 * Looks up and changes the rotation of the display that MonitorASUS has identified. Reading goes
 * through the platform's display interface, while rotating runs an external tool and turns its
 * exit code into a notice for the user. The display is looked up anew at each call, so a monitor
 * that has gone makes these functions give none or do nothing.
 */
#include "monitor/Monitor.h"

#include <filesystem>
#include <string>

#include "base/L.h"
#include "mondo/Mondo.h"
#include "monitor/DisplayWidgetCenter.h"
#include "monitor/MonitorASUS.h"
#include "monitor/UltimoAvviso.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace Monitor {

std::optional<IdDisplay> displayID() {
    return MonitorASUS::shared().displayID();
}

std::optional<int> currentRotation() {
    const std::optional<IdDisplay> id = displayID();
    if (!id) return std::nullopt;
    return Mondo::corrente().piattaforma().display->rotazione(*id);
}

std::string displayplacer() {
    const std::optional<std::string> scelto =
        Mondo::corrente().impostazioni().testo("displayplacer");
    // An empty setting counts as unset, so clearing it brings back the platform's own tool.
    return scelto && !scelto->empty() ? *scelto
                                      : Mondo::corrente().piattaforma().strumentoRotazione;
}

void rotate(int degrees) {
    const std::optional<IdDisplay> id = displayID();
    if (!id) return;
    Piattaforma& piattaforma = Mondo::corrente().piattaforma();
    const std::optional<InfoDisplay> info = piattaforma.display->info(*id);
    if (!info || !info->uuid) return;
    // One argument, as the tool expects it: "id:<UUID> degree:<degrees>".
    const std::string strumento = displayplacer();
    const int esito = piattaforma.processi->eseguiMuto(
        strumento, {"id:" + *info->uuid + " degree:" + std::to_string(degrees)});
    // Only the file name goes into the notices, not the whole path.
    const std::string nome = std::filesystem::path(strumento).filename().string();
    // -1 is taken as the tool not having started; any other nonzero code is the tool's own refusal
    // and is shown in the notice.
    if (esito == -1) {
        // The lambda captures by copy, so it does not depend on this function's locals once the
        // call has returned.
        UltimoAvviso::shared().segnala(
            [=] { return L("Rotazione a %1$d° non riuscita: %2$@ non si avvia", degrees, nome); });
    } else if (esito != 0) {
        UltimoAvviso::shared().segnala([=] {
            return L("Rotazione a %1$d° rifiutata dallo schermo (%2$@, codice %3$d)", degrees, nome,
                     esito);
        });
    }
}

bool displayWidgetRunning() {
    return DisplayWidgetCenter::inEsecuzione();
}

}  // namespace Monitor

}  // namespace velarco
