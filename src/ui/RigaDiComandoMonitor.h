#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "app/ComandoMonitor.h"

namespace velarco {

// The commands for the monitor on the process's command line ("velarco leggi 0x10 --simula"),
// read with Qt's parser and run once on a world of their own, on the platform the app would
// choose or on the simulated desk; then the process exits. No QApplication, no event loop, no
// single-instance socket: an app running meanwhile is neither contacted nor replaced. It needs
// QtCore only, so the program that runs it loads nothing of the desktop's.
namespace RigaDiComandoMonitor {

// What the arguments ask for.
struct Richiesta {
    enum class Tipo { aiuto, versione, comando, errore };
    Tipo tipo = Tipo::errore;
    // The command; its options (--json, --simula) are read for an error too.
    ComandoMonitor comando{};
    std::string errore;  // why the line is wrong, in the interface language
};

// Reads the arguments after the program's name.
Richiesta leggi(const QStringList& argomenti);

// Runs the command line when it asks for a command, help or the version
// (ComandoMonitor::richiesto) and gives the exit code; none when the line is the app's.
std::optional<int> esegui(int argc, char** argv);

}  // namespace RigaDiComandoMonitor

}  // namespace velarco
