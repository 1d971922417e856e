#include "finestre/Schermi.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

// The display services list at most this many active displays.
constexpr std::size_t massimoDisplay = 16;

// A coordinate or size as a whole number, truncated; a value the platform got wrong (not
// finite, out of range) counts as 0 rather than overflowing.
std::int64_t intero(double valore) {
    constexpr double limite = 1e15;
    if (!std::isfinite(valore) || std::abs(valore) > limite) return 0;
    return static_cast<std::int64_t>(valore);
}

std::string risoluzione(const Rettangolo& cornice) {
    return std::to_string(intero(cornice.larghezza)) + " × " +
           std::to_string(intero(cornice.altezza));
}

}  // namespace

namespace Schermi {

std::vector<SchermoCollegato> elenco() {
    Piattaforma& piattaforma = Mondo::corrente().piattaforma();
    std::vector<SchermoCollegato> elenco;
    for (const SchermoDesktop& schermo : piattaforma.schermi->elenco()) {
        if (!schermo.numero) continue;
        const std::optional<InfoDisplay> info = piattaforma.display->info(*schermo.numero);
        elenco.push_back(SchermoCollegato{.id = *schermo.numero,
                                          .nome = schermo.nome,
                                          .risoluzione = risoluzione(schermo.cornice),
                                          .principale = info && info->principale});
    }
    return elenco;
}

bool rendiPrincipale(IdDisplay id) {
    Display& display = *Mondo::corrente().piattaforma().display;
    std::vector<IdDisplay> attivi = display.attivi();
    if (attivi.empty()) return false;
    if (attivi.size() > massimoDisplay) attivi.resize(massimoDisplay);
    const std::optional<InfoDisplay> scelto = display.info(id);
    if (!scelto) return false;
    const Rettangolo& B = scelto->limiti;

    const std::unique_ptr<ConfigurazioneDisplay> configurazione = display.configura();
    if (!configurazione) return false;
    for (const IdDisplay x : attivi) {
        const std::optional<InfoDisplay> info = display.info(x);
        // A mirroring display follows the one it mirrors.
        if (!info || info->duplica) continue;
        configurazione->origine(x, puntiInteri(info->limiti.x - B.x),
                                puntiInteri(info->limiti.y - B.y));
    }
    return configurazione->completa(DurataConfigurazione::permanente);
}

}  // namespace Schermi

}  // namespace velarco
