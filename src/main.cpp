#include "ui/Avvio.h"

int main(int argc, char** argv) { return velarco::eseguiApplicazione(argc, argv); }
