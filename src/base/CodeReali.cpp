#include "base/CodeReali.h"

#include <vector>

namespace velarco {

CodeReali::CodeReali(Orologio& orologio, std::unique_ptr<Coda> principale, std::size_t filiSfondo)
    : orologio_(orologio), principale_(std::move(principale)), sfondo_(orologio, filiSfondo) {}

CodeReali::~CodeReali() {
    chiudi();
}

void CodeReali::chiudi() {
    // Closing joins threads whose work may still ask for a serial queue: not under the lock.
    std::vector<CodaSeriale*> daChiudere;
    {
        std::lock_guard blocco(mutex_);
        for (auto& [nome, coda] : seriali_) daChiudere.push_back(coda.get());
    }
    for (CodaSeriale* coda : daChiudere) coda->chiudi();
    sfondo_.chiudi();
}

Coda& CodeReali::seriale(const std::string& nome) {
    std::lock_guard blocco(mutex_);
    auto& coda = seriali_[nome];
    if (!coda) coda = std::make_unique<CodaSeriale>(orologio_);
    return *coda;
}

}  // namespace velarco
