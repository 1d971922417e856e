#pragma once

#include <string>

#include "platform/Display.h"
#include "platform/GestioneColore.h"
#include "platform/MotivoDesktopAssente.h"
#include "platform/ServiziAV.h"

namespace velarco {

// What the machine's limits mean to the user, in the interface language: the menu and the
// panel say the same.

// A monitor bus that exists but cannot be used, and what to do about it.
std::string rigaProblemaAccesso(const ProblemaAccesso& problema);

// Why the displays stay as they are here (no rotation, no arrangement).
std::string rigaDisplayFissi(MotivoDisplayFissi motivo);

// Why this session has no global shortcuts.
std::string rigaScorciatoieAssenti(MotivoDesktopAssente motivo);
// Why the per-app modes cannot follow the application in front here.
std::string rigaPrimoPianoAssente(MotivoDesktopAssente motivo);
// Why windows cannot be moved into zones or arranged around a switch here.
std::string rigaFinestreAssenti(MotivoDesktopAssente motivo);
// Why no click in OBS's projector can be watched.
std::string rigaClicAssenti(MotivoDesktopAssente motivo);
// Why the colour profile of the monitor could not be assigned.
std::string rigaProblemaColore(const ProblemaColore& problema);

}  // namespace velarco
