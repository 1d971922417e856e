/*
 * Builds sliders from the values the panel model has cached. A control with no cached value still
 * gets its slider, with a dash and a range of 100, so which sliders appear does not depend on what
 * has been read so far.
 */
#include "panel/CursoriPannello.h"

#include <string>

#include "descrizioni/Blocchi.h"
#include "monitor/MonitorASUS.h"
#include "panel/PannelloModel.h"

namespace velarco::CursoriPannello {

std::optional<int> valore(const PannelloModel& m, Ctrl c) {
    const auto trovato = m.valori().find(c);
    if (trovato == m.valori().end()) return std::nullopt;
    return trovato->second.cur;
}

Azione imposta(Ctrl c) {
    return Azione{Comando::imposta, {}, {c.rawValue()}};
}

Blocco cursore(const PannelloModel& m, std::string_view titolo, Ctrl c) {
    Blocco b;
    b.tipo = Blocco::Tipo::cursore;
    b.chiave = std::string(c.nome());
    b.testo = Blocchi::parole().testo(titolo);
    b.abilitato = m.abilitato(c);
    const auto trovato = m.valori().find(c);
    if (trovato != m.valori().end()) {
        b.cur = trovato->second.cur;
        // A reported maximum of 0 would leave the slider without a range, so it is raised to 1.
        b.max = trovato->second.max < 1 ? 1 : trovato->second.max;
        b.valore = std::to_string(trovato->second.cur);
    } else {
        b.max = 100;
        b.valore = "\u2014";
    }
    b.azione = imposta(c);
    return b;
}

std::vector<Blocco> cursoriSupportati(
    const PannelloModel& m, std::initializer_list<std::pair<std::string_view, Ctrl>> cursori) {
    const MonitorASUS& monitor = MonitorASUS::shared();
    std::vector<Blocco> blocchi;
    for (const auto& [titolo, c] : cursori) {
        // Unsupported controls are left out, not shown disabled.
        if (monitor.supporta(c.rawValue())) blocchi.push_back(cursore(m, titolo, c));
    }
    return blocchi;
}

}  // namespace velarco::CursoriPannello
