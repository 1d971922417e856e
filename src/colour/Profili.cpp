#include "colour/Profili.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/Impostazioni.h"
#include "base/L.h"
#include "colour/ProfiliColore.h"
#include "colour/StudioDisplay.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/Immagine.h"
#include "monitor/ModoProArt.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco::Profili {

namespace {

// The Display P3 standard on the monitor: DCI-P3 (mode code 10 in the high byte), the 6500 K
// preset, gamma 2.2.
constexpr int codiceDCIP3 = 10;
constexpr int valoreModoDCIP3 = 0x0AFF;
constexpr int temperatura6500K = 5;
constexpr int gamma22 = 0x7800;
// The monitor settles into the new mode and its writes land before everything is read back.
constexpr Durata ritardoRilettura = 6s;

// The ASUS brightness percentage that gives the nits of the Studio Display at `b`.
int percentualePer(double b) {
    const long percento = std::lround(b * nitStudio / nitProArt * 100.0);
    return static_cast<int>(std::min(percento, 100L));
}

}  // namespace

std::optional<double> luminositaStudio() {
    Piattaforma& piattaforma = Mondo::corrente().piattaforma();
    for (const SchermoDesktop& s : piattaforma.schermi->elenco()) {
        if (s.nome.find("Studio Display") == std::string::npos || !s.numero) continue;
        // A screen that cannot tell (or tells nonsense) leaves the word to the next one.
        const std::optional<double> b = piattaforma.luminositaStudio->luminosita(*s.numero);
        if (b && *b >= 0.0) return b;
    }
    return std::nullopt;
}

std::optional<int> luminositaProArt() {
    const std::optional<double> b = luminositaStudio();
    if (!b) return std::nullopt;
    return percentualePer(*b);
}

std::string dettaglio() {
    std::string testo =
        L("DCI-P3 · 6500K · gamma 2.2 · profilo colore «%@»", ProfiliColore::nomeCustom());
    if (const std::optional<std::array<int, 3>> c = correzione()) {
        testo += " \u00B7 " + L("bianco corretto R %d G %d B %d", (*c)[0], (*c)[1], (*c)[2]);
    }
    if (const std::optional<double> b = luminositaStudio()) {
        testo += " \u00B7 " + L("luminosità %d%% (Studio Display al %d%%, circa %d nit)",
                                percentualePer(*b), static_cast<std::int64_t>(*b * 100.0),
                                static_cast<std::int64_t>(*b * nitStudio));
    }
    return testo;
}

bool disponibile() {
    const std::vector<ModoProArt> modi = MonitorASUS::shared().modiProArt();
    return std::ranges::any_of(modi, [](const ModoProArt& m) { return m.code == codiceDCIP3; }) &&
           StudioDisplay::schermo().has_value();
}

void applica() {
    Mondo& mondo = Mondo::corrente();
    Immagine& immagine = Immagine::shared();
    immagine.imposta(Ctrl::modo, valoreModoDCIP3);
    immagine.imposta(Ctrl::temperatura, temperatura6500K);
    immagine.imposta(Ctrl::gamma, gamma22);
    if (const std::optional<int> p = luminositaProArt()) immagine.imposta(Ctrl::luminosita, *p);
    if (const std::optional<std::array<int, 3>> c = correzione()) {
        immagine.imposta(Ctrl::gainR, (*c)[0]);
        immagine.imposta(Ctrl::gainG, (*c)[1]);
        immagine.imposta(Ctrl::gainB, (*c)[2]);
    }
    // Whether the desktop took the profile changes nothing here: the monitor is set anyway.
    ProfiliColore::assegna(ProfiliColore::Scelta::copiaStudio());
    mondo.impostazioni().imposta(chiaveApplicato, mondo.orologio().data());
    mondo.code().sfondo().dopo(ritardoRilettura, [&immagine] { immagine.aggiornaTutti(); });
}

std::optional<Istante> ultimoApplicato() {
    return Mondo::corrente().impostazioni().data(chiaveApplicato);
}

std::optional<std::array<int, 3>> correzione() {
    // The store keeps a list only when every element is an integer; beyond that the list must
    // hold exactly the three gains, each one a number a control can carry.
    const std::optional<std::vector<std::int64_t>> interi =
        Mondo::corrente().impostazioni().interi(chiaveGuadagni);
    if (!interi || interi->size() != 3) return std::nullopt;
    std::array<int, 3> guadagni{};
    for (std::size_t i = 0; i < guadagni.size(); ++i) {
        const std::int64_t g = (*interi)[i];
        if (g < std::numeric_limits<int>::min() || g > std::numeric_limits<int>::max())
            return std::nullopt;
        guadagni[i] = static_cast<int>(g);
    }
    return guadagni;
}

void salvaCorrezione(std::optional<int> r, std::optional<int> g, std::optional<int> b) {
    if (!r || !g || !b) return;
    Mondo::corrente().impostazioni().imposta(chiaveGuadagni, std::vector<std::int64_t>{*r, *g, *b});
}

void cancellaCorrezione() {
    Mondo::corrente().impostazioni().rimuovi(chiaveGuadagni);
}

}  // namespace velarco::Profili
