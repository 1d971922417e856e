#include "platform/x11/SchermiXRandR.h"

#include <algorithm>

#include "platform/linux/Edid.h"

namespace velarco {

SchermiXRandR::SchermiXRandR(std::shared_ptr<ConnessioneXRandR> connessione)
    : connessione_(std::move(connessione)) {}

std::vector<SchermoDesktop> SchermiXRandR::elenco() {
    const std::lock_guard blocco(connessione_->mutex);
    ChiamateXRandR& x = *connessione_->chiamate;
    std::vector<MonitorX> monitor = x.monitor();
    std::stable_partition(monitor.begin(), monitor.end(),
                          [](const MonitorX& m) { return m.primario; });
    std::vector<SchermoDesktop> schermi;
    if (monitor.empty()) return schermi;
    // Screen space: from the primary's bottom-left corner, y upwards.
    const MonitorX& primario = monitor.front();
    const double ox = primario.x;
    const double oy = primario.y;
    const double altezza = primario.altezza;
    for (const MonitorX& m : monitor) {
        SchermoDesktop s;
        s.nome = m.nome;
        if (!m.uscite.empty()) {
            s.numero = m.uscite.front();
            const std::optional<Edid> edid = Edid::analizza(x.edid(m.uscite.front()));
            if (edid && edid->nome) {
                s.nome = *edid->nome;
            } else if (const std::optional<UscitaX> u = x.uscita(m.uscite.front())) {
                s.nome = u->nome;
            }
        }
        const double yDisplay = m.y - oy;
        s.cornice = {m.x - ox, altezza - yDisplay - m.altezza, static_cast<double>(m.larghezza),
                     static_cast<double>(m.altezza)};
        s.visibile = s.cornice;
        schermi.push_back(std::move(s));
    }
    return schermi;
}

std::optional<SchermoDesktop> SchermiXRandR::principale() {
    std::vector<SchermoDesktop> schermi = elenco();
    if (schermi.empty()) return std::nullopt;
    return std::move(schermi.front());
}

}  // namespace velarco
