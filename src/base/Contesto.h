#pragma once

#include "base/Coda.h"
#include "base/Impostazioni.h"

namespace velarco {

// What the installed world lends to the code beneath it: the user defaults (the language's
// stored choice) and the main queue (a backend's notifications). That code cannot name the
// world, which sits above everything it composes; the world installs these with itself.
namespace Contesto {

// Both, or neither (nullptr) while no world is installed.
void installa(Impostazioni* impostazioni, Coda* principale);
Impostazioni* impostazioni();
Coda* principale();

}  // namespace Contesto

}  // namespace velarco
