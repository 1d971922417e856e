// A writer of settings for the crash test in ImpostazioniFileTest: opens the store at the
// path it is given, then counts "contatore" up from what is stored, one change at a time,
// writing one byte on its standard output after each change is saved. It runs until it is
// killed, or until nobody reads its output any more.
#include <unistd.h>

#include <cstdint>

#include "base/ImpostazioniFile.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    velarco::ImpostazioniFile impostazioni(argv[1]);
    for (std::int64_t i = impostazioni.intero("contatore").value_or(0) + 1;; ++i) {
        impostazioni.imposta("contatore", i);
        const char salvato = '.';
        if (::write(STDOUT_FILENO, &salvato, 1) != 1) return 0;
    }
}
