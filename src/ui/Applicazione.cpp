#include "ui/Applicazione.h"

#include <QApplication>

namespace velarco {

int eseguiApplicazione(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    return 0;
}

}  // namespace velarco
