#pragma once

#include "base/CodaFili.h"

namespace velarco {

// A named serial queue of the app: one worker thread, one item at a time, in the order posted.
class CodaSeriale final : public CodaFili {
  public:
    explicit CodaSeriale(Orologio& orologio) : CodaFili(orologio, 1) {}
};

}  // namespace velarco
