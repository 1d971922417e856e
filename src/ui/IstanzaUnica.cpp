#include "ui/IstanzaUnica.h"

#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <memory>

namespace velarco {

namespace {
constexpr int attesaMs = 2000;
// Arguments are a few URLs at most; anything larger is not a launch of ours.
constexpr qint64 massimoByte = 64 * 1024;
}  // namespace

IstanzaUnica::IstanzaUnica(QString nome, std::function<void(const QStringList&)> ricevuti)
    : nome_(std::move(nome)), ricevuti_(std::move(ricevuti)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { accogli(); });
}

QString IstanzaUnica::nomePredefinito() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime + "/velarco.sock";
    return QStringLiteral("velarco-%1").arg(getuid());
}

IstanzaUnica::Esito IstanzaUnica::avvia(const QStringList& argomenti) {
    if (consegna(argomenti)) return Esito::consegnata;
    if (server_.listen(nome_)) return Esito::prima;
    if (server_.serverError() != QAbstractSocket::AddressInUseError) return Esito::nessuna;
    // Either a launch racing this one just took the socket, or a crash left it behind.
    if (consegna(argomenti)) return Esito::consegnata;
    QLocalServer::removeServer(nome_);
    return server_.listen(nome_) ? Esito::prima : Esito::nessuna;
}

bool IstanzaUnica::consegna(const QStringList& argomenti) {
    QLocalSocket socket;
    socket.connectToServer(nome_);
    // Once connected, an instance is running: it is that one's turn, even if sending fails.
    if (!socket.waitForConnected(attesaMs)) return false;
    // Each argument as UTF-8 ending in a NUL, which no argument can contain.
    QByteArray dati;
    for (const QString& argomento : argomenti) dati += argomento.toUtf8() + '\0';
    socket.write(dati);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(attesaMs)) {
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(attesaMs);
    return true;
}

void IstanzaUnica::accogli() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        auto dati = std::make_shared<QByteArray>();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, dati] {
            dati->append(socket->readAll());
            if (dati->size() > massimoByte) socket->abort();
        });
        QObject::connect(socket, &QLocalSocket::disconnected, &server_, [this, socket, dati] {
            socket->deleteLater();
            if (dati->size() > massimoByte) return;
            if (!dati->isEmpty() && !dati->endsWith('\0')) return;  // cut short: not a launch
            QStringList argomenti;
            for (const QByteArray& parte : dati->split('\0')) argomenti << QString::fromUtf8(parte);
            argomenti.removeLast();  // what follows the last NUL
            ricevuti_(argomenti);
        });
    }
}

}  // namespace velarco
