#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "base/Orologio.h"

namespace velarco {

class Mondo;

// The one line that tells the user that something asked for did not happen (a rotation the
// display server refused, a link that means nothing, ...). The menu's status and the panel's
// show the latest for a minute; a later one replaces it. From any thread.
class UltimoAvviso {
  public:
    static constexpr Durata durata = std::chrono::minutes(1);

    explicit UltimoAvviso(Mondo& mondo);
    static UltimoAvviso& shared();

    // `riga` writes the line in the interface language: it is called each time the line is
    // read, so that a change of language shows in it too.
    void segnala(std::function<std::string()> riga);
    // The latest line while it is shown; none before the first or once its minute is over.
    std::optional<std::string> riga() const;

  private:
    const Orologio& orologio_;
    mutable std::mutex l_;
    std::function<std::string()> riga_;
    Durata quando_{};
};

}  // namespace velarco
