#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AreaDiLavoro.h"
#include "platform/Geometria.h"

namespace velarco {

// Moving the window the user is working in into a zone of its screen: a half, a third, a
// quarter, a row or the whole screen. The catalogue of layouts is fixed; the move goes through
// the accessibility permission. Main thread.
namespace Finestre {

struct Zona {
    std::string id;    // unique, made when the catalogue is built
    std::string nome;  // Italian, shown through L()
    // Fractions of the screen's usable area: origin at its top-left corner, y growing down.
    Rettangolo r;
};

struct Layout {
    std::string id;          // the key stored by the panel ("2c", "4q", ...)
    std::string nome;        // Italian, shown through L()
    std::vector<Zona> zone;  // a zone's index is its number in the menu and the shortcuts
};

// The catalogue, in its fixed order; the same for the life of the world.
const std::vector<Layout>& layouts();
// The layout with that identifier; none for another.
const Layout* layout(std::string_view id);

// The user-defaults key of the chosen layout's identifier, and the identifier before any choice.
inline constexpr std::string_view chiaveLayout = "layoutMultiFrame";
inline constexpr std::string_view layoutPredefinito = "2c";
// The chosen layout, which the menu's zones and the zone shortcuts use; none when the stored
// identifier names no layout.
const Layout* layoutCorrente();

// Whether this application may control other applications' windows; with `chiedi` and the
// permission missing, the system asks the user for it.
bool autorizzato(bool chiedi);

// Moves the focused window of the application in front (or, when this application is in
// front, of the one before it) into zone `r` of the screen holding the window's centre. True
// when the move was issued; false with nothing moved without the permission, a target
// application, its focused window or any screen, and then the reason told (UltimoAvviso).
bool sposta(const Rettangolo& r);

// The last application other than this one that came to the front; none at first.
std::optional<AppInEsecuzione> appPrecedente();
void impostaAppPrecedente(std::optional<AppInEsecuzione> app);

}  // namespace Finestre

}  // namespace velarco
