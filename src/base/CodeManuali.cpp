/*
 * Drives manual queues and virtual time together: `eseguiFino` empties the queues, moves the clock
 * to the next due action, which may post more work, and repeats. The mutex covers the map of
 * serial queues and the in-line flag; queues are pumped without it, as their work may ask for
 * another queue.
 */
#include "base/CodeManuali.h"

namespace velarco {

CodaManuale& CodeManuali::seriale(const std::string& nome) {
    std::lock_guard blocco(mutex_);
    auto& coda = seriali_[nome];
    if (!coda) {
        coda = std::make_unique<CodaManuale>(orologio_);
        coda->impostaInLinea(inLinea_);
    }
    return *coda;
}

std::vector<CodaManuale*> CodeManuali::tutte() {
    std::lock_guard blocco(mutex_);
    std::vector<CodaManuale*> code{&principale_};
    // These pointers stay valid after the lock is released: queues are never removed from the map.
    for (const auto& [nome, coda] : seriali_) code.push_back(coda.get());
    code.push_back(&sfondo_);
    return code;
}

std::size_t CodeManuali::pompaTutto() {
    std::size_t eseguiti = 0;
    for (bool altri = true; altri;) {
        altri = false;
        // Taken again each round: work may create serial queues.
        for (CodaManuale* coda : tutte()) {
            // With a1 and a2 waiting in one queue and b1 in the next, the order is a1, b1, a2.
            if (coda->passo()) {
                ++eseguiti;
                altri = true;
            }
        }
    }
    return eseguiti;
}

std::size_t CodeManuali::inAttesa() const {
    std::lock_guard blocco(mutex_);
    std::size_t totale = principale_.inAttesa() + sfondo_.inAttesa();
    for (const auto& [nome, coda] : seriali_) totale += coda->inAttesa();
    return totale;
}

void CodeManuali::impostaInLinea(bool inLinea) {
    {
        std::lock_guard blocco(mutex_);
        // Set before the queues are listed, so one created in between already starts in the new
        // mode.
        inLinea_ = inLinea;
    }
    for (CodaManuale* coda : tutte()) coda->impostaInLinea(inLinea);
}

void CodeManuali::eseguiFino(OrologioVirtuale& orologio, Durata fine) {
    for (;;) {
        pompaTutto();
        const auto prossimo = orologio.prossimo();
        // An action due exactly at `fine` still gets its turn.
        if (!prossimo || *prossimo > fine) break;
        orologio.avanzaFino(*prossimo);
    }
    orologio.avanzaFino(fine);
}

}  // namespace velarco
