/*
 * Asks the session bus, in two blocking steps, whether a tray watcher has an owner and whether it
 * reports a host; a failure at either step counts as no.
 */
#include "ui/RilevaVassoio.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace velarco::RilevaVassoio {

namespace {

constexpr auto servizio = "org.kde.StatusNotifierWatcher";
constexpr auto percorso = "/StatusNotifierWatcher";

// A watcher that does not answer in this time is as good as none: the tray then is XEmbed.
constexpr int attesaMs = 2000;

}  // namespace

bool menuDelDesktop(const QDBusConnection& bus, const QString& piattaforma) {
    const bool temaUnix =
        piattaforma == QLatin1String("xcb") || piattaforma.startsWith(QLatin1String("wayland"));
    // The platform is tested first, so elsewhere the bus is not asked at all.
    if (!temaUnix || !bus.isConnected()) return false;
    const QDBusConnectionInterface* interfaccia = bus.interface();
    // A failed reply yields a default value, false, and so reads as "not registered".
    if (interfaccia == nullptr || !interfaccia->isServiceRegistered(servizio).value()) {
        return false;
    }
    QDBusMessage domanda = QDBusMessage::createMethodCall(servizio, percorso,
                                                          "org.freedesktop.DBus.Properties", "Get");
    domanda << QString(servizio) << QStringLiteral("IsStatusNotifierHostRegistered");
    // A timeout comes back as an error message, hence the type check.
    const QDBusMessage risposta = bus.call(domanda, QDBus::Block, attesaMs);
    if (risposta.type() != QDBusMessage::ReplyMessage || risposta.arguments().isEmpty()) {
        return false;
    }
    // Properties.Get wraps its result in a variant, unpacked here before the boolean is read.
    return risposta.arguments().front().value<QDBusVariant>().variant().toBool();
}

}  // namespace velarco::RilevaVassoio
