#pragma once

#include "base/Impostazioni.h"

namespace velarco {

// User defaults that live only as long as the object: for tests and the scenario runner.
class ImpostazioniMemoria final : public Impostazioni {
  protected:
    void salva(const std::map<std::string, Valore>&) override {}
};

}  // namespace velarco
