// Switches and detection runs one after the other on the simulated desk, for ever, with the
// files shared with the user's scripts and the user defaults on disk: the process the crash
// test kills at random moments. Usage: pilota_commutazioni FOLDER SEED. FOLDER must exist; the
// home folder is FOLDER/home. Writes "pronto" once started, then one line per request done.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "base/CodeManuali.h"
#include "base/ImpostazioniFile.h"
#include "base/OrologioVirtuale.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/PiattaformaSimulata.h"

using namespace velarco;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: pilota_commutazioni FOLDER SEED\n", stderr);
        return 2;
    }
    const std::filesystem::path cartella = argv[1];
    std::mt19937_64 caso(std::strtoull(argv[2], nullptr, 10));

    auto orologio = std::make_unique<OrologioVirtuale>();
    auto code = std::make_unique<CodeManuali>(*orologio);
    OrologioVirtuale& tempo = *orologio;
    CodeManuali& queues = *code;
    auto computer = std::make_shared<ComputerSimulato>(tempo, code->principale(), cartella);
    auto impostazioni =
        std::make_unique<ImpostazioniFile>(computer->home() / ".config/velarco/preferenze.json");
    auto monitor = std::make_shared<MonitorSimulato>(tempo, ModelloMonitor::pa27jcv());
    for (std::uint8_t ingresso : {0x1A, 0x11}) monitor->impostaComputer(ingresso, true);
    computer->collegaMonitor(monitor, 0x1A);
    Mondo mondo(creaPiattaformaSimulata(computer), std::move(orologio), std::move(code),
                std::move(impostazioni));
    Mondo::installa(&mondo);

    // The user's script, so that the inputs file is kept too.
    const std::filesystem::path script = Schermo::script();
    std::filesystem::create_directories(script.parent_path());
    std::FILE* f = std::fopen(script.c_str(), "w");
    if (f) std::fclose(f);
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    MonitorASUS::shared().aggiorna();
    queues.eseguiFino(tempo, tempo.adesso() + 1s);
    std::puts("pronto");
    std::fflush(stdout);

    const char* modi[] = {"mac", "pc", "pbp"};
    for (long passo = 0;; ++passo) {
        switch (caso() % 6) {
            case 0:
                Collegamenti::rileva();
                break;
            case 1:
                Collegamenti::allinea();
                break;
            case 2:
                Collegamenti::impostaMac(caso() % 2 ? 0x1A : 0x0F);
                break;
            default:
                Collegamenti::passa(modi[caso() % 3]);
                break;
        }
        // A computer going on and off keeps the switches failing and succeeding.
        if (caso() % 4 == 0) monitor->impostaComputer(0x11, caso() % 2 == 0);
        queues.eseguiFino(tempo, tempo.adesso() + 60s);
        std::printf("%ld\n", passo);
        std::fflush(stdout);
    }
}
