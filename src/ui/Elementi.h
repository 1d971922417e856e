#pragma once

#include <string>

#include "descrizioni/Blocco.h"
#include "ui/Elemento.h"

namespace velarco {

// The widget for each kind of panel block. The larger ones have their own files (WidgetCursore,
// WidgetScelte, WidgetAnteprimaZone); the small ones live here.
namespace Elementi {

// A new element for `blocco`'s kind, not yet showing it.
Elemento* crea(const Blocco& blocco, Elemento::Invia invia);

// The element with that key among a row's children; null for any other element.
Elemento* trovaDentro(const Elemento& elemento, const std::string& chiave);

}  // namespace Elementi

}  // namespace velarco
