#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velarco {

// Keeps the desktop's colour profile of the monitor's display in step with its ProArt mode,
// colour temperature and gamma: an ASUS profile for sRGB, Adobe RGB, BT.2020, Rec.709 and
// DCI-P3, a profile of our own for DCI-P3 at 6500 K and gamma 2.2 (the Studio Display copy),
// the display's factory profile for every other mode. Reads the value cache only; never talks
// to the monitor. Its confirmation state lives in the world. Any thread unless said otherwise.
namespace ProfiliColore {

// A profile choice.
struct Scelta {
    enum class Tipo { asus, fabbrica, copiaStudio };
    Tipo tipo = Tipo::fabbrica;
    std::string file;  // asus: one of the ASUS file names

    static Scelta asus(std::string file);
    static Scelta fabbrica();
    static Scelta copiaStudio();

    // Its key: the file name, "fabbrica", or fileCustom().
    std::string chiave() const;
    // Its name for people, in the interface language.
    std::string nome() const;

    bool operator==(const Scelta&) const = default;
};

// User defaults.
inline constexpr const char* chiaveAutomatico = "profiloColoreAutomatico";
inline constexpr const char* chiaveAssegnato = "profiloColoreAssegnato";

// Automatic assignment; true unless a Boolean false is stored. Turning it on aligns at once.
bool automatico();
void impostaAutomatico(bool on);
// The key of the choice last assigned with success.
std::optional<std::string> assegnato();
void impostaAssegnato(std::optional<std::string> chiave);

// What the menu and the panel show for the assigned profile: the colour manager's description
// of it where it gives one, else the stored choice's name ("—" when none is stored).
std::string nomeAssegnato();
// The copy profile's file name and description, from the monitor's model name.
std::string fileCustom();
std::string nomeCustom();

// The user's colour-profile folder, which the platform gives, and DisplayWidget Center's
// resource folder, where the ASUS profiles come from on a system that has it; elsewhere each
// is made from its mode's standard (ProfiliStandard).
std::filesystem::path cartella();
std::filesystem::path sorgentiASUS();

// The choice for the cached mode, temperature and gamma values; none while no decision is
// possible.
std::optional<Scelta> sceltaPer(std::optional<int> modo, std::optional<int> temperatura,
                                std::optional<int> gamma);

// The alignment: forced after a choice of the user's, else only on the second agreeing
// periodic check and when the stored key differs.
void allinea(bool forza);
// After the user chose a mode, temperature or gamma: a forced alignment 3 s later in the
// background, when automatic assignment is on.
void allineaDopoScelta();

// Assigns `scelta` to the monitor's display now; true when the desktop accepted it (the key
// is then stored).
bool assegna(const Scelta& scelta);

// The copy profile's file in cartella(): ASUS's Display P3 profile under the copy's name, made
// once. Without DisplayWidget Center, the system's Display P3 profile where one is installed,
// else ours, and made again whenever the file differs from it.
std::optional<std::filesystem::path> creaCustom();

// `dati`, an ICC profile, with its description replaced by `nome` and every other tag kept;
// none for data that is not a well-formed profile.
std::optional<std::vector<std::uint8_t>> rinomina(std::span<const std::uint8_t> dati,
                                                  std::string_view nome);

}  // namespace ProfiliColore

}  // namespace velarco
