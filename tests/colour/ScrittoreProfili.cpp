// A writer of colour profiles for the crash test in ProfiliColoreTest: a simulated Mac in the
// folder it is given (DisplayWidget Center's resources already there) with the ASUS monitor
// plugged, which assigns every ASUS profile and the copy profile, so that each file is written
// into the user's profile folder, then deletes them all and starts again. One byte on its
// standard output when it is ready and one after each round. It runs until it is killed, or
// until nobody reads its output any more.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "base/CodeManuali.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "colour/ProfiliColore.h"
#include "mondo/Mondo.h"
#include "monitor/MonitorASUS.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/MonitorSimulato.h"
#include "platform/sim/PiattaformaSimulata.h"

using namespace velarco;

namespace {

bool segnala() {
    const char fatto = '.';
    return ::write(STDOUT_FILENO, &fatto, 1) == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    auto orologio = std::make_unique<OrologioVirtuale>();
    OrologioVirtuale& tempo = *orologio;
    auto code = std::make_unique<CodeManuali>(*orologio);
    CodeManuali& pompa = *code;
    auto computer = std::make_shared<ComputerSimulato>(tempo, code->principale(), argv[1]);
    Mondo mondo(creaPiattaformaSimulata(computer), std::move(orologio), std::move(code),
                std::make_unique<ImpostazioniMemoria>());
    Mondo::installa(&mondo);
    constexpr std::uint8_t usbC = 0x1A;
    auto monitor = std::make_shared<MonitorSimulato>(tempo, ModelloMonitor::pa27jcv());
    monitor->impostaComputer(usbC, true);
    computer->collegaMonitor(monitor, usbC);
    MonitorASUS::shared().aggiorna();
    pompa.pompaTutto();

    using ProfiliColore::Scelta;
    const std::vector<Scelta> scelte = {
        Scelta::asus("ASUS_Display_sRGB.icm"),    Scelta::asus("ASUS_Display_AdobeRGB.icm"),
        Scelta::asus("ASUS_Display_Rec2020.icm"), Scelta::asus("ASUS_Display_DCIP3.icm"),
        Scelta::asus("ASUS_Display_Rec709.icm"),  Scelta::copiaStudio(),
    };
    const std::filesystem::path cartella = ProfiliColore::cartella();
    if (!segnala()) return 0;
    for (;;) {
        for (const Scelta& scelta : scelte) {
            if (!ProfiliColore::assegna(scelta)) return 3;
        }
        if (!segnala()) return 0;
        std::error_code errore;
        for (const auto& voce : std::filesystem::directory_iterator(cartella, errore)) {
            std::filesystem::remove(voce.path(), errore);
        }
    }
}
