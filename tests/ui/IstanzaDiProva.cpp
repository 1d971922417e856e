// The single-instance code alone, for the tests that launch it many times at once. The
// instance prints "istanza", then one line per launch handed to it (its arguments separated by
// tabs), and ends when its standard input closes. Any other launch ends at once: 0 when it
// handed its arguments over, 1 after printing why not.
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>

#include "base/MessaggioAvvio.h"
#include "platform/macchina/PiattaformaDellaMacchina.h"
#include "ui/IstanzaUnica.h"

int main(int argc, char** argv) {
    using velarco::IstanzaUnica;
    QCoreApplication app(argc, argv);
    IstanzaUnica istanza(velarco::cartelleDellaMacchina()->runtime(), [](const QStringList& altri) {
        std::printf("%s\n", altri.join('\t').toUtf8().constData());
        std::fflush(stdout);
        return velarco::MessaggioAvvio::Risposta::presa;
    });
    switch (istanza.avvia(QCoreApplication::arguments().mid(1))) {
        case IstanzaUnica::Esito::consegnata:
            return 0;
        case IstanzaUnica::Esito::rifiutata:
        case IstanzaUnica::Esito::sola:
            std::fprintf(stderr, "istanza-di-prova: %s\n", istanza.messaggio().c_str());
            return 1;
        case IstanzaUnica::Esito::prima:
            break;
    }
    std::puts("istanza");
    std::fflush(stdout);
    QSocketNotifier ingresso(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&ingresso, &QSocketNotifier::activated, &app, [] {
        char blocco[256];
        if (::read(STDIN_FILENO, blocco, sizeof blocco) <= 0) QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
