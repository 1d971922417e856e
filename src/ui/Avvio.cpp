#include "ui/Avvio.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/RigaDiComando.h"
#include "base/CodeReali.h"
#include "base/ImpostazioniFile.h"
#include "base/Mondo.h"
#include "base/OrologioReale.h"
#include "platform/Piattaforma.h"
#include "platform/nulla/PiattaformaNulla.h"
#include "platform/sim/ComputerSimulato.h"
#include "platform/sim/ModelloMonitor.h"
#include "platform/sim/MonitorSimulato.h"
#include "platform/sim/PiattaformaSimulata.h"
#include "ui/Applicazione.h"
#include "ui/CodaQt.h"
#include "ui/Istantanee.h"
#include "ui/IstanzaUnica.h"

namespace velarco {

namespace {

constexpr const char* uso =
    "usage: velarco [--simula [SCENARIO.json]] [--istantanee DIR] [URL...]\n";

bool haDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Until scenarios can be loaded, every run starts from the same desk: the laptop, a ProArt
// PA27JCV with this computer on its USB-C input and a PC switched on behind its HDMI input.
void collegaMonitorPredefinito(Orologio& orologio, ComputerSimulato& computer) {
    constexpr std::uint8_t usbC = 0x1A;
    constexpr std::uint8_t hdmi = 0x11;
    auto monitor = std::make_shared<MonitorSimulato>(orologio, ModelloMonitor::pa27jcv());
    monitor->impostaComputer(hdmi, true);
    computer.collegaMonitor(monitor, usbC);
}

// The simulated platform for `--simula`, else the machine's own; none when it cannot be made.
std::unique_ptr<Piattaforma> creaPiattaforma(const RigaDiComando& riga, Orologio& orologio,
                                             Coda& principale,
                                             std::unique_ptr<QTemporaryDir>& cartellaSimulata) {
    if (!riga.simula) {
        // No backend for this machine's hardware yet: nothing is connected, and the app says so.
        return creaPiattaformaNulla();
    }
    cartellaSimulata = std::make_unique<QTemporaryDir>();
    if (!cartellaSimulata->isValid()) {
        std::fputs("velarco: cannot create the simulated computer's folder\n", stderr);
        return nullptr;
    }
    auto computer = std::make_shared<ComputerSimulato>(orologio, principale,
                                                       cartellaSimulata->path().toStdString());
    if (riga.scenario) {
        std::fprintf(stderr, "velarco: scenarios cannot be loaded yet; %s is ignored\n",
                     riga.scenario->c_str());
    }
    collegaMonitorPredefinito(orologio, *computer);
    return creaPiattaformaSimulata(computer);
}

}  // namespace

int eseguiApplicazione(int argc, char** argv) {
    const std::vector<std::string> argomenti(argv + 1, argv + argc);
    const std::optional<RigaDiComando> riga = RigaDiComando::analizza(argomenti);
    if (!riga) {
        std::fputs("velarco: --istantanee needs a folder\n", stderr);
        std::fputs(uso, stderr);
        return 2;
    }
    // Snapshots are drawn offscreen, so they come out the same with or without a desktop.
    if (riga->istantanee && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!haDisplay()) {
        std::fputs("velarco: no display; use --istantanee DIR to draw the menu and windows\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    app.setApplicationName("velarco");
    app.setDesktopFileName("velarco");
    // A tray utility: closing a window never ends it; only "Esci" does.
    app.setQuitOnLastWindowClosed(false);

    Applicazione* shell = nullptr;
    IstanzaUnica istanza(IstanzaUnica::nomePredefinito(), [&shell](const QStringList& altri) {
        if (shell != nullptr) shell->lanciataDiNuovo(altri);
    });
    // Snapshot runs are headless one-offs beside a possibly running app: they take no part.
    if (!riga->istantanee) {
        switch (istanza.avvia(QApplication::arguments().mid(1))) {
            case IstanzaUnica::Esito::consegnata:
                return 0;
            case IstanzaUnica::Esito::nessuna:
                std::fputs("velarco: cannot claim the single-instance socket; running alone\n",
                           stderr);
                break;
            case IstanzaUnica::Esito::prima:
                break;
        }
    }

    auto orologio = std::make_unique<OrologioReale>();
    auto code = std::make_unique<CodeReali>(*orologio, std::make_unique<CodaQt>(*orologio));
    // The simulated computer keeps its files in a folder of its own, for the whole run.
    std::unique_ptr<QTemporaryDir> cartellaSimulata;
    std::unique_ptr<Piattaforma> piattaforma =
        creaPiattaforma(*riga, *orologio, code->principale(), cartellaSimulata);
    if (!piattaforma) return 1;
    Mondo mondo(std::move(piattaforma), std::move(orologio), std::move(code),
                std::make_unique<ImpostazioniFile>(ImpostazioniFile::percorsoPredefinito()));
    Mondo::installa(&mondo);

    Applicazione applicazione(mondo);
    shell = &applicazione;
    applicazione.apriUrl(riga->url);

    if (riga->istantanee) {
        Istantanee istantanee;
        applicazione.registraIstantanee(istantanee);
        return istantanee.scrivi(QString::fromStdString(*riga->istantanee)) ? 0 : 1;
    }
    if (!applicazione.mostraIcona()) {
        std::fputs("velarco: this desktop has no tray; launch velarco again to open the panel\n",
                   stderr);
    }
    return app.exec();
}

}  // namespace velarco
