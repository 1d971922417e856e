#include "ui/Applicazione.h"

int main(int argc, char** argv) { return velarco::eseguiApplicazione(argc, argv); }
