#pragma once

#include "platform/ParoleDiSistema.h"

namespace velarco {

// The simulated computer is a Mac: the program's texts are already in its words, and they
// call it "Mac".
class ParoleSimulate final : public ParoleDiSistema {
  public:
    std::string traduci(std::string_view italiano,
                        std::span<const ArgomentoTesto> argomenti) override {
        return formatta(L(italiano), argomenti);
    }
};

}  // namespace velarco
