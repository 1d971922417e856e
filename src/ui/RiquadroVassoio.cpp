/*
 * Cuts a full menu description down to a short popup: one pass sorts copies of the entries into
 * three groups, which are joined by separators and given to the renderer that fills the QMenu.
 */
#include "ui/RiquadroVassoio.h"

#include <algorithm>
#include <string>

namespace velarco {

RiquadroVassoio::RiquadroVassoio(RenderMenu::Risposte risposte)
    : render_(menu_, std::move(risposte), RenderMenu::Forma::widget) {}

std::vector<VoceMenu> RiquadroVassoio::voci(const std::vector<VoceMenu>& menu) {
    std::vector<VoceMenu> stato;    // lines that only tell, above the first separator
    std::vector<VoceMenu> cursori;  // the slider rows under their section's title
    std::vector<VoceMenu> tasti;    // the items one reaches by a key
    // The last heading not yet used. Heading, slider, slider gives the heading once; a heading
    // replaced before any slider comes is dropped.
    const VoceMenu* titolo = nullptr;
    bool sopra = true;
    for (const VoceMenu& voce : menu) {
        switch (voce.tipo) {
            case VoceMenu::Tipo::separatore:
                sopra = false;
                break;
            case VoceMenu::Tipo::intestazione:
                titolo = &voce;
                break;
            case VoceMenu::Tipo::cursore:
                if (titolo != nullptr) cursori.push_back(*titolo);
                titolo = nullptr;
                cursori.push_back(voce);
                break;
            case VoceMenu::Tipo::voce:
                if (!voce.tasto.empty()) {
                    // Tested before the status lines, so an item with a key lands in one group
                    // only.
                    tasti.push_back(voce);
                } else if (sopra && !voce.azione && voce.sottomenu.empty()) {
                    stato.push_back(voce);
                }
                break;
        }
    }
    std::vector<VoceMenu> riquadro;
    riquadro.reserve(stato.size() + cursori.size() + tasti.size() + 2);
    int separatori = 0;
    for (std::vector<VoceMenu>* gruppo : {&stato, &cursori, &tasti}) {
        if (gruppo->empty()) continue;
        if (!riquadro.empty()) {
            // Numbered by separators placed, not by group: keys stay distinct, as the renderer
            // keeps items by key.
            riquadro.push_back(
                VoceMenu::separatore("sep.riquadro." + std::to_string(++separatori)));
        }
        // The groups hold copies, so moving from them leaves `menu` intact.
        std::ranges::move(*gruppo, std::back_inserter(riquadro));
    }
    return riquadro;
}

void RiquadroVassoio::aggiorna(const std::vector<VoceMenu>& menu) {
    render_.aggiorna(voci(menu));
}

void RiquadroVassoio::apri(const QPoint& vicino) {
    menu_.popup(vicino);
}

}  // namespace velarco
