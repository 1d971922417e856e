#pragma once

#include <QString>
#include <memory>

#include "base/Ambiente.h"

namespace velarco {

struct Piattaforma;
struct Scenario;

// The process: reads the command line, hands it to a running instance or becomes it, builds
// the world on the chosen platform and runs the Qt shell. Returns the exit code when it stops
// early; once the event loop has run it ends the process itself.
int eseguiApplicazione(int argc, char** argv);

// The platform of this machine: what the app runs on without --simula, and the commands for
// the monitor too. Its alerts are Qt message boxes wherever a QApplication runs.
std::unique_ptr<Piattaforma> piattaformaDellaMacchina(const Ambiente& ambiente = ambienteDiSistema);

// `--istantanee`: draws into `cartella` the menu of `scenario` and of the same desk without
// its monitor, in Italian and English, light and dark, the icon with rotation on and off, and
// every window. False, after saying why on stderr, when something cannot be made or written.
bool scriviIstantanee(const Scenario& scenario, const QString& cartella);

// `--istantanee` without --simula: draws into `cartella` the menu and every window on this
// machine's platform, as the app shows them once settled (the monitor identified, its
// capabilities and every control read once), in real time. The monitor's bus is taken as the
// app takes it; the user defaults start empty and nothing is stored. False, after saying why on
// stderr, when the bus stays taken or a file cannot be written.
bool scriviIstantaneeDellaMacchina(const QString& cartella);

}  // namespace velarco
