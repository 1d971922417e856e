#include <optional>

#include "ui/ModuloApplicazione.h"
#include "ui/RigaDiComandoMonitor.h"

int main(int argc, char** argv) {
    // A command for the monitor, the help and the version need nothing of the desktop's.
    if (const std::optional<int> esito = velarco::RigaDiComandoMonitor::esegui(argc, argv))
        return *esito;
    return velarco::ModuloApplicazione::esegui(argc, argv);
}
