/*
 * Describes the colour tab as one or two sections. The first is present even when it ends up with
 * no controls; the RGB section is added when the monitor has gains or offsets. What to show comes
 * from the monitor singleton, while the current values and the lock on the choices come from the
 * model, so a supported choice can appear before its value is known.
 */
#include "panel/SchedaColore.h"

#include <optional>
#include <utility>

#include "descrizioni/Blocchi.h"
#include "descrizioni/Tema.h"
#include "monitor/MonitorASUS.h"
#include "panel/CursoriPannello.h"
#include "panel/PannelloModel.h"

namespace velarco::SchedaColore {

namespace {

// Takes the blocks by value so that temporary lists can be moved in one by one, after what the
// section already holds.
void aggiungi(Sezione& sezione, std::vector<Blocco> blocchi) {
    for (Blocco& b : blocchi) sezione.contenuto.push_back(std::move(b));
}

Sezione colore(const PannelloModel& m) {
    const MonitorASUS& monitor = MonitorASUS::shared();
    Sezione sezione = Blocchi::sezione("Colore", "drop", "colore", std::nullopt, true, true);
    const std::vector<Opzione> temperature = monitor.temperature();
    // An empty preset list hides the title as well, so no heading stands over nothing.
    if (monitor.supporta(Ctrl::temperatura) && !temperature.empty()) {
        // A preset is one exact value.
        const std::optional<int> attuale = CursoriPannello::valore(m, Ctrl::temperatura);
        sezione.contenuto.push_back(Blocchi::etichetta("temperatura.titolo", "Temperatura colore"));
        // While the value is unknown no preset is selected, as an empty optional equals no number;
        // the same goes for a value between two presets.
        sezione.contenuto.push_back(Blocchi::scelte(
            "temperatura", Blocchi::opzioni(temperature, [&](int v) { return attuale == v; }),
            m.abilitato(Ctrl::temperatura), CursoriPannello::imposta(Ctrl::temperatura)));
    }
    if (monitor.supporta(Ctrl::gamma)) {
        // The choice is the high byte; the monitor reports a low byte of its own.
        const std::optional<int> attuale = CursoriPannello::valore(m, Ctrl::gamma);
        sezione.contenuto.push_back(Blocchi::etichetta("gamma.titolo", "Gamma"));
        // Both sides are shifted right by 8 before comparing: a reported 0x5003 still selects an
        // option of 0x5000, since both give 0x50. A plain comparison would leave nothing selected.
        sezione.contenuto.push_back(Blocchi::scelte(
            "gamma",
            Blocchi::opzioni(monitor.gamma(),
                             [&](int v) { return attuale && (*attuale >> 8) == (v >> 8); }),
            m.abilitato(Ctrl::gamma), CursoriPannello::imposta(Ctrl::gamma), 5));
    }
    aggiungi(sezione, CursoriPannello::cursoriSupportati(m, {{"Saturazione", Ctrl::saturazione},
                                                     {"Tinta", Ctrl::tinta},
                                                     {"Filtro luce blu", Ctrl::lucBlu}}));
    return sezione;
}

// The three channels' sliders, each in its channel's colour as the white matching's dots.
std::vector<Blocco> canali(const PannelloModel& m, Ctrl rosso, Ctrl verde, Ctrl blu) {
    std::vector<Blocco> cursori = CursoriPannello::cursoriSupportati(
        m, {{"Rosso", rosso}, {"Verde", verde}, {"Blu", blu}});
    // Matching goes by key, not position, so it does not depend on how many sliders came back. It
    // needs a slider's key to be its control's name; a key that is neither red's nor green's takes
    // the last colour.
    for (Blocco& b : cursori) {
        b.colore = b.chiave == rosso.nome()   ? Tema::red
                   : b.chiave == verde.nome() ? Tema::green
                                              : Tema::control;
    }
    return cursori;
}

Sezione bilanciamento(const PannelloModel& m, bool guadagni, bool offset) {
    Sezione sezione = Blocchi::sezione("Bilanciamento RGB", "slider.horizontal.3", "rgb",
                                       std::nullopt, false, true);
    if (guadagni) {
        sezione.contenuto.push_back(
            Blocchi::etichetta("guadagno.titolo", "Guadagno · bilanciamento del bianco"));
        aggiungi(sezione, canali(m, Ctrl::gainR, Ctrl::gainG, Ctrl::gainB));
    }
    // The divider separates the two groups, so it is left out when just one is present.
    if (guadagni && offset) sezione.contenuto.push_back(Blocchi::divisore("divisore"));
    if (offset) {
        sezione.contenuto.push_back(
            Blocchi::etichetta("offset.titolo", "Offset · livello del nero"));
        aggiungi(sezione, canali(m, Ctrl::offR, Ctrl::offG, Ctrl::offB));
    }
    return sezione;
}

}  // namespace

std::vector<Sezione> sezioni(const PannelloModel& m) {
    const MonitorASUS& monitor = MonitorASUS::shared();
    std::vector<Sezione> sezioni;
    sezioni.push_back(colore(m));
    const bool guadagni = monitor.haRGB();
    const bool offset = monitor.haOffset();
    if (guadagni || offset) sezioni.push_back(bilanciamento(m, guadagni, offset));
    return sezioni;
}

}  // namespace velarco::SchedaColore
