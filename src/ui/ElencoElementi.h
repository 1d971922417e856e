#pragma once

#include <vector>

#include "descrizioni/Blocco.h"
#include "ui/Elemento.h"

class QBoxLayout;

namespace velarco {

// The elements of a section's content or of a row, in a box layout. Shown again with the same
// keys and kinds in the same order, it updates every element in place; with anything else it
// makes its elements anew.
class ElencoElementi {
  public:
    // The elements go into `disposizione` (owned by the widget that holds it).
    ElencoElementi(QBoxLayout& disposizione, Elemento::Invia invia);

    void mostra(const std::vector<Blocco>& blocchi);

    const std::vector<Elemento*>& elementi() const { return elementi_; }
    // The element with that key, searched in rows too; null when there is none.
    Elemento* trova(const std::string& chiave) const;

    // Whether `nuovi` can be shown in place of `vecchi`: same keys and kinds (and button
    // shapes), in order.
    static bool stessaForma(const std::vector<Blocco>& vecchi, const std::vector<Blocco>& nuovi);

  private:
    void ricostruisci(const std::vector<Blocco>& blocchi);

    QBoxLayout& disposizione_;
    Elemento::Invia invia_;
    std::vector<Elemento*> elementi_;
};

}  // namespace velarco
