#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ambiente.h"

namespace velarco {

// The interface language the user chose: follow the system, Italian or English. Used like an
// enumeration (Lingua::english, switch, ==), with the choice stored in the user defaults.
class Lingua {
  public:
    enum Caso { automatica, italiano, english };

    constexpr Lingua(Caso caso) : caso_(caso) {}
    constexpr operator Caso() const { return caso_; }

    // In the order the chooser lists them.
    static constexpr std::array<Lingua, 3> tutte() { return {automatica, italiano, english}; }

    // The user-defaults key holding the choice's raw value.
    static constexpr std::string_view chiave = "linguaApp";

    // "automatica", "italiano", "english": stored, and the case's identifier.
    std::string_view valoreGrezzo() const;
    // Anything but "italiano" and "english" (absent, or left by a later version) is automatic.
    static Lingua daValoreGrezzo(std::string_view valore);

    // The stored choice of the current world; automatic when no world is installed.
    static Lingua scelta();
    static void impostaScelta(Lingua lingua);

    // The effective language code, "it" or "en", read afresh on every call: the stored choice
    // and, when automatic, the system's preferred languages.
    static std::string_view codice();
    // "it" for Italian; under automatic, "it" when the first preferred language is an Italian
    // one or there is none, "en" for any other.
    static std::string_view codice(Lingua scelta, const std::vector<std::string>& preferite);

    // The system's preferred languages, most preferred first: the entries of LANGUAGE, then
    // LC_ALL, LC_MESSAGES and LANG, leaving out empty values and the C/POSIX locale.
    static std::vector<std::string> lingueDiSistema(const Ambiente& ambiente = ambienteDiSistema);

  private:
    Caso caso_;
};

}  // namespace velarco
