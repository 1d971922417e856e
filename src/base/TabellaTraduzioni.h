#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "base/Traduzioni.h"

namespace velarco {

// The Italian-to-English lookup built from rows of the translation table. The rows must outlive
// the table; the program's own are constants.
class TabellaTraduzioni {
  public:
    explicit TabellaTraduzioni(std::span<const RigaTraduzione> righe);

    // The program's table, built once on first use, from any thread.
    static const TabellaTraduzioni& delProgramma();

    std::optional<std::string_view> inglese(std::string_view italiano) const;

    // `testo` for the language code `codice`: the English row under "en" when there is one,
    // else `testo` unchanged.
    std::string_view traduci(std::string_view testo, std::string_view codice) const;

  private:
    std::unordered_map<std::string_view, std::string_view> inglese_;
};

}  // namespace velarco
