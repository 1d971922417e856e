// The shell's tray on an XEmbed tray host, for the test that runs it under an X server with
// one: waits for the host, starts the shell on the simulated desk, opens the menu as a click
// on the docked icon does, prints what the menu holds and ends. Lines:
//   vassoio xembed|desktop
//   icona <x> <y> <w> <h>          where the host docked the icon
//   cursore <titolo> <w> <h>       a slider row drawn as a widget, with its slider's size
//   voce <testo>                   any other item ("---" for a separator)
// Exits 1, saying why on stderr, when the host or the menu never shows.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidgetAction>
#include <cstdio>
#include <functional>

#include "../MondoSimulato.h"
#include "app/AppDelegate.h"
#include "base/Lingua.h"
#include "ui/Applicazione.h"
#include "ui/WidgetRigaCursore.h"

namespace {

constexpr int attesaMs = 60000;

// Handles events as they come until `fatto` holds after one; false when the time is up.
bool attendi(const std::function<bool()>& fatto) {
    QTimer scadenza;  // its expiry is an event too, so the wait always ends
    scadenza.setSingleShot(true);
    scadenza.start(attesaMs);
    while (!fatto()) {
        if (!scadenza.isActive()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velarco;
    QApplication app(argc, argv);
    if (!attendi([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) {
        std::fputs("vassoio-xembed: no tray host on this display\n", stderr);
        return 1;
    }

    MondoSimulato mondo;
    mondo.collegaMonitor();
    Lingua::impostaScelta(Lingua::italiano);
    Applicazione shell(mondo.mondo());
    shell.avvia({}, [](auto) {});
    mondo.pompa();
    AppDelegate::shared().giro();
    if (!attendi([&] { return shell.icona()->geometry().isValid(); })) {
        std::fputs("vassoio-xembed: the icon was never docked\n", stderr);
        return 1;
    }
    shell.apriMenu();
    QMenu& menu = shell.menu();
    if (!attendi([&] { return menu.isVisible(); })) {
        std::fputs("vassoio-xembed: the menu never opened\n", stderr);
        return 1;
    }

    std::printf("vassoio %s\n", shell.menuDelDesktop() ? "desktop" : "xembed");
    const QRect icona = shell.icona()->geometry();
    std::printf("icona %d %d %d %d\n", icona.x(), icona.y(), icona.width(), icona.height());
    for (QAction* azione : menu.actions()) {
        auto* widget = dynamic_cast<QWidgetAction*>(azione);
        auto* riga = widget ? dynamic_cast<WidgetRigaCursore*>(widget->defaultWidget()) : nullptr;
        if (riga != nullptr && riga->isVisible()) {
            const QSize cursore = riga->cursore().size();
            std::printf("cursore %s %d %d\n", qPrintable(riga->findChild<QLabel*>()->text()),
                        cursore.width(), cursore.height());
        } else {
            std::printf("voce %s\n", azione->isSeparator() ? "---" : qPrintable(azione->text()));
        }
    }
    std::fflush(stdout);
    return 0;
}
