#include "monitor/Monitor.h"

#include <string>

#include "mondo/Mondo.h"
#include "monitor/DisplayWidgetCenter.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace Monitor {

std::optional<IdDisplay> displayID() {
    return MonitorASUS::shared().displayID();
}

std::optional<int> currentRotation() {
    const std::optional<IdDisplay> id = displayID();
    if (!id) return std::nullopt;
    const std::optional<InfoDisplay> info = Mondo::corrente().piattaforma().display->info(*id);
    if (!info) return std::nullopt;
    return info->rotazione;
}

std::string displayplacer() {
    const std::optional<std::string> scelto =
        Mondo::corrente().impostazioni().testo("displayplacer");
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
    piattaforma.processi->eseguiMuto(displayplacer(),
                                     {"id:" + *info->uuid + " degree:" + std::to_string(degrees)});
}

bool displayWidgetRunning() {
    return DisplayWidgetCenter::inEsecuzione();
}

}  // namespace Monitor

}  // namespace velarco
