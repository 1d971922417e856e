#pragma once

#include <vector>

#include "descrizioni/Azione.h"
#include "ui/Elemento.h"

namespace velarco {

// The actions panel elements send, in order.
struct Invii {
    std::vector<Azione> azioni;
    Elemento::Invia invia() {
        return [this](const Azione& azione) { azioni.push_back(azione); };
    }
};

}  // namespace velarco
