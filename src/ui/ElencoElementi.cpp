/*
 * Keeps one widget per block, at the same index as its block, inside a box layout it does not own.
 * A refresh compares the shape of the blocks last shown with the new ones and rebuilds the widgets
 * only when it differs. Either way each block is then handed to its element, which is what fills
 * the newly made ones.
 */
#include "ui/ElencoElementi.h"

#include <QBoxLayout>
#include <algorithm>
#include <utility>

#include "ui/Elementi.h"

namespace velarco {

ElencoElementi::ElencoElementi(QBoxLayout& disposizione, Elemento::Invia invia)
    : disposizione_(disposizione), invia_(std::move(invia)) {}

bool ElencoElementi::stessaForma(const std::vector<Blocco>& vecchi,
                                 const std::vector<Blocco>& nuovi) {
    // Giving both ends makes the lengths count too: two blocks against the same two plus a third
    // is a different shape.
    return std::equal(vecchi.begin(), vecchi.end(), nuovi.begin(), nuovi.end(),
                      [](const Blocco& a, const Blocco& b) {
                          return a.chiave == b.chiave && a.tipo == b.tipo && a.ampio == b.ampio;
                      });
}

void ElencoElementi::mostra(const std::vector<Blocco>& blocchi) {
    std::vector<Blocco> mostrati;
    mostrati.reserve(elementi_.size());
    for (const Elemento* elemento : elementi_) mostrati.push_back(elemento->blocco());
    if (elementi_.empty() || !stessaForma(mostrati, blocchi)) ricostruisci(blocchi);
    // The index stays in range because an equal shape means equal length, and a rebuild makes one
    // element per block.
    for (std::size_t i = 0; i < elementi_.size(); ++i) elementi_[i]->mostra(blocchi[i]);
}

void ElencoElementi::ricostruisci(const std::vector<Blocco>& blocchi) {
    // Later, not at once: the element may be the one whose signal led here.
    for (Elemento* elemento : elementi_) {
        elemento->hide();
        elemento->deleteLater();
    }
    // Dropped now, since the deferred deletion would leave these pointers dangling.
    elementi_.clear();
    // Whatever the layout holds besides our elements (a row's flexible spaces) goes too.
    while (QLayoutItem* resto = disposizione_.takeAt(0)) delete resto;
    const bool inRiga = disposizione_.direction() == QBoxLayout::LeftToRight;
    for (const Blocco& blocco : blocchi) {
        // The stretch goes in before the element, so it pushes this one and those after it to the
        // right.
        if (inRiga && blocco.spazio) disposizione_.addStretch(1);
        Elemento* elemento = Elementi::crea(blocco, invia_);
        disposizione_.addWidget(elemento, 0, inRiga ? Qt::AlignVCenter : Qt::Alignment());
        // At once, not on the layout's later turn.
        elemento->show();
        elementi_.push_back(elemento);
    }
}

Elemento* ElencoElementi::trova(const std::string& chiave) const {
    for (Elemento* elemento : elementi_) {
        if (elemento->blocco().chiave == chiave) return elemento;
        if (Elemento* dentro = Elementi::trovaDentro(*elemento, chiave)) return dentro;
    }
    return nullptr;
}

}  // namespace velarco
