// A writer of shortcuts for the crash test in ScorciatoieTest: a world on the simulated computer
// (in the folder given second) whose user defaults are the store at the path given first. It
// gives "ruota0" the key code one above the stored one, one change at a time, writing one byte
// on its standard output after each change is saved, until it is killed or nobody reads.
#include <unistd.h>

#include <cstdint>
#include <memory>

#include "base/CodeManuali.h"
#include "base/ImpostazioniFile.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/PiattaformaSimulata.h"
#include "shortcuts/Scorciatoie.h"

int main(int argc, char** argv) {
    using namespace velarco;
    if (argc != 3) return 2;
    auto orologio = std::make_unique<OrologioVirtuale>();
    auto code = std::make_unique<CodeManuali>(*orologio);
    auto computer = std::make_shared<ComputerSimulato>(*orologio, code->principale(), argv[2]);
    Mondo mondo(creaPiattaformaSimulata(computer), std::move(orologio), std::move(code),
                std::make_unique<ImpostazioniFile>(argv[1]));
    Mondo::installa(&mondo);
    Scorciatoie& scorciatoie = Scorciatoie::shared();
    const auto stored = scorciatoie.assegnate().find(AzioneScorciatoia::ruota0);
    std::uint32_t tasto = stored == scorciatoie.assegnate().end() ? 0 : stored->second.tasto;
    for (;;) {
        scorciatoie.imposta(Combinazione{++tasto, Combinazione::control | Combinazione::option},
                            AzioneScorciatoia::ruota0);
        const char salvato = '.';
        if (::write(STDOUT_FILENO, &salvato, 1) != 1) return 0;
    }
}
