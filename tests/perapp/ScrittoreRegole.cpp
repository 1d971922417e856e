// A writer of per-app rules for the crash test in RegoleUcciseTest: opens the settings file at
// the path it is given in a world of its own, then saves the two test lists in turn, writing one
// byte on its standard output after each save. It runs until it is killed, or until nobody reads
// its output any more.
#include <unistd.h>

#include <cstdint>
#include <memory>

#include "RegoleDiProva.h"
#include "base/CodeManuali.h"
#include "base/ImpostazioniFile.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"
#include "platform/nulla/PiattaformaNulla.h"

int main(int argc, char** argv) {
    using namespace velarco;
    if (argc != 2) return 2;
    auto orologio = std::make_unique<OrologioVirtuale>();
    auto code = std::make_unique<CodeManuali>(*orologio);
    Mondo mondo(creaPiattaformaNulla(), std::move(orologio), std::move(code),
                std::make_unique<ImpostazioniFile>(argv[1]));
    Mondo::installa(&mondo);
    PresetApp& preset = PresetApp::shared();
    for (std::uint64_t i = 1;; ++i) {
        preset.impostaRegole(regoleDiProva(static_cast<int>(i % 2)));
        const char salvato = '.';
        if (::write(STDOUT_FILENO, &salvato, 1) != 1) return 0;
    }
}
