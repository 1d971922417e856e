// The smallest tray program Qt allows: an icon, its menu and a 250 ms timer, nothing else.
// scripts/bench-riposo runs it beside an idle Velarco as the floor to compare against.
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    QPixmap disegno(22, 22);
    disegno.fill(Qt::darkGray);
    QSystemTrayIcon icona{QIcon(disegno)};
    QMenu menu;
    menu.addAction("Esci", &app, &QApplication::quit);
    icona.setContextMenu(&menu);
    icona.show();

    QTimer battito;
    battito.setInterval(250);
    QObject::connect(&battito, &QTimer::timeout, &icona, [] {});
    battito.start();
    return app.exec();
}
