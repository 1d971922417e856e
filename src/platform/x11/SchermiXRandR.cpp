#include "platform/x11/SchermiXRandR.h"

#include <algorithm>

#include "platform/linux/Edid.h"

namespace velarco {

namespace {

// Edges of a rectangle of the root window: first pixel in, first pixel out.
struct Bordi {
    int sinistra, sopra, destra, sotto;
    bool vuoto() const { return destra <= sinistra || sotto <= sopra; }
};

bool siSovrappongono(int da, int a, int inizio, int fine) {
    return da < fine && a >= inizio;  // [da, a] against [inizio, fine)
}

// The part of monitor `m` no panel or dock keeps. Struts are measured from the root window's
// edges; one whose inner edge lands inside the monitor, along a span that crosses it, pushes
// that edge of the monitor in. One reaching past the whole monitor belongs to a panel on a
// monitor beyond it.
Bordi areaSenzaStrut(const MonitorX& m, const std::vector<StrutX>& struts,
                     const DimensioneSchermoX& radice) {
    const Bordi monitor{m.x, m.y, m.x + m.larghezza, m.y + m.altezza};
    const auto dentro = [](int bordo, int inizio, int fine) {
        return bordo > inizio && bordo < fine;
    };
    Bordi b = monitor;
    for (const StrutX& s : struts) {
        const int destra = radice.larghezza - s.destra;
        const int sotto = radice.altezza - s.sotto;
        if (s.sinistra > 0 && dentro(s.sinistra, monitor.sinistra, monitor.destra) &&
            siSovrappongono(s.sinistraDa, s.sinistraA, monitor.sopra, monitor.sotto))
            b.sinistra = std::max(b.sinistra, s.sinistra);
        if (s.destra > 0 && dentro(destra, monitor.sinistra, monitor.destra) &&
            siSovrappongono(s.destraDa, s.destraA, monitor.sopra, monitor.sotto))
            b.destra = std::min(b.destra, destra);
        if (s.sopra > 0 && dentro(s.sopra, monitor.sopra, monitor.sotto) &&
            siSovrappongono(s.sopraDa, s.sopraA, monitor.sinistra, monitor.destra))
            b.sopra = std::max(b.sopra, s.sopra);
        if (s.sotto > 0 && dentro(sotto, monitor.sopra, monitor.sotto) &&
            siSovrappongono(s.sottoDa, s.sottoA, monitor.sinistra, monitor.destra))
            b.sotto = std::min(b.sotto, sotto);
    }
    return b;
}

// The window manager's own work area bounds it further; one that leaves nothing of the
// monitor (spanning another desktop's geometry, or plain wrong) is not taken.
Bordi entroAreaUtile(Bordi b, const std::optional<RettangoloX>& area) {
    if (!area) return b;
    const Bordi ristretta{std::max(b.sinistra, area->x), std::max(b.sopra, area->y),
                          std::min(b.destra, area->x + area->larghezza),
                          std::min(b.sotto, area->y + area->altezza)};
    return ristretta.vuoto() ? b : ristretta;
}

}  // namespace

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
    const std::vector<StrutX> struts = x.struts();
    const std::optional<RettangoloX> area = x.areaUtile();
    const DimensioneSchermoX radice = x.dimensioneSchermo();
    // A rectangle of the root window in screen space.
    const auto inSchermo = [&](const Bordi& b) {
        return Rettangolo{b.sinistra - ox, altezza - (b.sopra - oy) - (b.sotto - b.sopra),
                          static_cast<double>(b.destra - b.sinistra),
                          static_cast<double>(b.sotto - b.sopra)};
    };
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
        s.cornice = inSchermo({m.x, m.y, m.x + m.larghezza, m.y + m.altezza});
        const Bordi visibile = entroAreaUtile(areaSenzaStrut(m, struts, radice), area);
        s.visibile = visibile.vuoto() ? s.cornice : inSchermo(visibile);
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
