#pragma once

#include "platform/ParoleDiSistema.h"

namespace velarco {

// The simulated computer is a Mac: the program's texts are already in its words, and they
// call it "Mac", and write combinations with the Mac's symbols.
class ParoleSimulate final : public ParoleDiSistema {
  public:
    std::string traduci(std::string_view italiano,
                        std::span<const ArgomentoTesto> argomenti) override {
        return formatta(L(italiano), argomenti);
    }
    Modificatori modificatori() override { return {"⌃", "⌥", "⇧", "⌘", ""}; }
    std::optional<std::string> nomeTasto(std::uint32_t) override { return std::nullopt; }
};

}  // namespace velarco
