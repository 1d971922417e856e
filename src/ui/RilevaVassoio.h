#pragma once

#include <QString>

class QDBusConnection;

namespace velarco::RilevaVassoio {

// Whether the tray icon Qt is about to make draws its menu itself or hands it to the desktop.
//
// Qt 6.4 decides once per process, when the first QSystemTrayIcon is made: on the xcb and
// Wayland platforms (their generic Unix platform theme) it makes a StatusNotifierItem, whose
// menu travels as a com.canonical.dbusmenu layout, when the session bus has the service
// org.kde.StatusNotifierWatcher at /StatusNotifierWatcher and its property
// IsStatusNotifierHostRegistered is true (KDE, GNOME with the AppIndicator extension, waybar,
// ...). Otherwise the icon is an XEmbed one: Qt shows the QMenu itself, widgets included.
// Ask right before making the icon, with the same bus and platform Qt will use.
bool menuDelDesktop(const QDBusConnection& bus, const QString& piattaforma);

}  // namespace velarco::RilevaVassoio
