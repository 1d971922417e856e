#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/Orologio.h"

namespace velarco {

// The Studio Display copy: the monitor in DCI-P3 at 6500 K with gamma 2.2, the same luminance
// in nits as the Studio Display beside it, the saved white correction on its gains, and the
// copy profile for its display. Main queue.
namespace Profili {

inline constexpr const char* nome = "Copia impostazioni Display Studio";  // shown through L
inline constexpr double nitStudio = 600.0;
inline constexpr double nitProArt = 400.0;

inline constexpr const char* chiaveApplicato = "profiloStudioApplicato";
inline constexpr const char* chiaveGuadagni = "profiloStudioGuadagni";

// The Studio Display's brightness fraction; none without one that reports it.
std::optional<double> luminositaStudio();
// The ASUS brightness percentage that gives the same nits (at most 100).
std::optional<int> luminositaProArt();
// What the command sets, in one line in the interface language.
std::string dettaglio();
// Whether the menu and the shortcut offer the command: the monitor lists DCI-P3 (mode code 10)
// and a Studio Display is connected. The command itself asks none of this.
bool disponibile();
// Runs the command.
void applica();
// When it last ran.
std::optional<Istante> ultimoApplicato();
// The saved correction: red, green and blue gains; none unless exactly three integers are stored.
std::optional<std::array<int, 3>> correzione();
void salvaCorrezione(std::optional<int> r, std::optional<int> g, std::optional<int> b);
void cancellaCorrezione();

}  // namespace Profili

}  // namespace velarco
