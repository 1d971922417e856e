#include "ui/Avvio.h"
#include "ui/ModuloApplicazione.h"

// The module's one entry point, looked up by name (ModuloApplicazione::ingresso).
extern "C" __attribute__((visibility("default"))) int velarco_esegui_applicazione(int argc,
                                                                                  char** argv) {
    return velarco::eseguiApplicazione(argc, argv);
}
