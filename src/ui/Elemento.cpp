/*
 * Each widget remembers the last block and appearance it showed: a refresh that changes neither
 * stops early, and a later use of the widget sends that block's action, or nothing when the block
 * has none.
 */
#include "ui/Elemento.h"

#include <utility>

#include "ui/TemaQt.h"

namespace velarco {

Elemento::Elemento(Invia invia, QWidget* genitore) : QWidget(genitore), invia_(std::move(invia)) {}

void Elemento::mostra(const Blocco& blocco) {
    const Tema::Aspetto aspetto = TemaQt::aspetto();
    if (aspetto_ == aspetto && blocco == blocco_) return;
    // Stored before applica, so anything sent while the widget is being updated already carries
    // the new block's action.
    aspetto_ = aspetto;
    blocco_ = blocco;
    setEnabled(blocco.abilitato);
    setToolTip(QString::fromStdString(blocco.suggerimento));
    applica(blocco);
}

void Elemento::invia(std::optional<std::int64_t> valore) const {
    if (!blocco_.azione || !invia_) return;
    Azione azione = *blocco_.azione;
    if (valore) azione.numeri.push_back(*valore);
    invia_(azione);
}

void Elemento::inviaParametro(std::string parametro) const {
    if (!blocco_.azione || !invia_) return;
    Azione azione = *blocco_.azione;
    azione.parametro = std::move(parametro);
    invia_(azione);
}

}  // namespace velarco
