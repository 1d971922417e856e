// The tray on both kinds of Linux tray host, each on an X server and a private session bus of
// the test's own. Where the desktop draws the menu: the real velarco --simula with a
// StatusNotifierWatcher of ours on the bus, the menu read back as the host reads it, through
// com.canonical.dbusmenu. On an XEmbed host (trayer): the shell docked there, its menu opened
// as a click does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "ui/RilevaVassoio.h"

namespace velarco {
namespace {

// Generous: the processes start on a loaded machine. Nothing waits for time to pass, only for
// what these processes say.
constexpr int attesaMs = 60000;

constexpr auto servizioWatcher = "org.kde.StatusNotifierWatcher";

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

// Starts `programma` and waits for the first line it writes on its standard output.
std::optional<QString> primaRiga(QProcess& processo, const QString& programma,
                                 const QStringList& argomenti) {
    processo.start(programma, argomenti);
    if (!processo.waitForStarted(attesaMs)) return std::nullopt;
    QByteArray letto;
    while (!letto.contains('\n')) {
        if (!processo.waitForReadyRead(attesaMs)) return std::nullopt;
        letto += processo.readAllStandardOutput();
    }
    return QString::fromUtf8(letto.left(letto.indexOf('\n'))).trimmed();
}

void ferma(QProcess& processo) {
    if (processo.state() == QProcess::NotRunning) return;
    processo.terminate();
    if (!processo.waitForFinished(attesaMs)) processo.kill();
    processo.waitForFinished(attesaMs);
}

// A StatusNotifierWatcher as desktops run it, with a host registered: it records each item
// that registers. Its messages may arrive on the D-Bus thread.
class Watcher final : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override {
        return R"(<interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface>
)";
    }

    bool handleMessage(const QDBusMessage& messaggio, const QDBusConnection& bus) override {
        const QString membro = messaggio.member();
        const QList<QVariant> argomenti = messaggio.arguments();
        if (membro == "RegisterStatusNotifierItem" && argomenti.size() == 1) {
            // An item may give its object path instead of its service name.
            QString voce = argomenti[0].toString();
            if (voce.startsWith('/')) voce = messaggio.service() + voce;
            {
                const std::lock_guard tenuto(l_);
                voci_.push_back(voce);
            }
            bus.send(messaggio.createReply());
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
            return true;
        }
        if (membro == "RegisterStatusNotifierHost") {
            bus.send(messaggio.createReply());
            return true;
        }
        if (messaggio.interface() == "org.freedesktop.DBus.Properties") {
            const QVariantMap tutte = proprieta();
            if (membro == "GetAll") {
                bus.send(messaggio.createReply(QVariant::fromValue(tutte)));
                return true;
            }
            if (membro == "Get" && argomenti.size() == 2 &&
                tutte.contains(argomenti[1].toString())) {
                bus.send(messaggio.createReply(
                    QVariant::fromValue(QDBusVariant(tutte.value(argomenti[1].toString())))));
                return true;
            }
        }
        return false;
    }

    std::vector<QString> voci() const {
        const std::lock_guard tenuto(l_);
        return voci_;
    }

  private:
    QVariantMap proprieta() const {
        QStringList registrate;
        for (const QString& voce : voci()) registrate << voce;
        return {{"RegisteredStatusNotifierItems", registrate},
                {"IsStatusNotifierHostRegistered", true},
                {"ProtocolVersion", 0}};
    }

    mutable std::mutex l_;
    std::vector<QString> voci_;
};

// Whether the menu has told the host that it changed (LayoutUpdated, ItemsPropertiesUpdated)
// since last asked. QtDBus hands signals to slots only: a timer's start() marks the arrival.
class Segnale {
  public:
    Segnale(QDBusConnection& bus, const QString& servizio, const QString& percorso) {
        for (const char* nome : {"LayoutUpdated", "ItemsPropertiesUpdated"}) {
            bus.connect(servizio, percorso, "com.canonical.dbusmenu", nome, &segno_, SLOT(start()));
        }
        segno_.setSingleShot(true);
        segno_.setInterval(std::chrono::hours(1));
    }
    bool arrivato() {
        const bool si = segno_.isActive();
        segno_.stop();
        return si;
    }

  private:
    QTimer segno_;
};

// One item of a com.canonical.dbusmenu layout.
struct Nodo {
    int id = 0;
    QVariantMap proprieta;
    std::vector<Nodo> figli;

    QString etichetta() const { return proprieta.value("label").toString(); }
    bool separatore() const { return proprieta.value("type").toString() == "separator"; }
    bool visibile() const { return proprieta.value("visible", true).toBool(); }
};

Nodo leggiNodo(const QDBusArgument& argomento) {
    Nodo nodo;
    argomento.beginStructure();
    argomento >> nodo.id >> nodo.proprieta;
    argomento.beginArray();
    while (!argomento.atEnd()) {
        QDBusVariant figlio;
        argomento >> figlio;
        nodo.figli.push_back(leggiNodo(figlio.variant().value<QDBusArgument>()));
    }
    argomento.endArray();
    argomento.endStructure();
    return nodo;
}

const Nodo* trova(const Nodo& nodo, const std::function<bool(const Nodo&)>& cerca) {
    for (const Nodo& figlio : nodo.figli) {
        if (cerca(figlio)) return &figlio;
        if (const Nodo* sotto = trova(figlio, cerca)) return sotto;
    }
    return nullptr;
}

void ogniNodo(const Nodo& nodo, const std::function<void(const Nodo&)>& visita) {
    for (const Nodo& figlio : nodo.figli) {
        visita(figlio);
        ogniNodo(figlio, visita);
    }
}

class VassoioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* programma : {"dbus-daemon", "Xvfb"}) {
            ASSERT_FALSE(QStandardPaths::findExecutable(programma).isEmpty())
                << programma << " is missing: scripts/setup installs it";
        }
        ASSERT_TRUE(casa.isValid());
        const QString conf = casa.filePath("bus.conf");
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                       .arg(casa.path())
                       .toUtf8());
        file.close();

        const std::optional<QString> indirizzo = primaRiga(
            demone, "dbus-daemon", {"--config-file=" + conf, "--nofork", "--print-address=1"});
        ASSERT_TRUE(indirizzo) << demone.readAllStandardError().toStdString();
        indirizzoBus = *indirizzo;
        // -displayfd picks a free display and writes its number once the server is ready.
        const std::optional<QString> schermo = primaRiga(
            x, "Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(schermo) << x.readAllStandardError().toStdString();
        display = ":" + *schermo;
    }

    void TearDown() override {
        ferma(app);
        if (bus) {
            bus->unregisterObject("/StatusNotifierWatcher");
            QDBusConnection::disconnectFromBus(nomeConnessione);
        }
        ferma(x);
        ferma(demone);
    }

    QDBusConnection& connetti() {
        bus.emplace(QDBusConnection::connectToBus(indirizzoBus, nomeConnessione));
        return *bus;
    }

    // What a program started on this test's desktop runs in.
    QProcessEnvironment ambiente() {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("DISPLAY", display);
        ambiente.insert("QT_QPA_PLATFORM", "xcb");
        ambiente.insert("DBUS_SESSION_BUS_ADDRESS", indirizzoBus);
        ambiente.insert("HOME", casa.path());
        ambiente.insert("XDG_CONFIG_HOME", casa.filePath("config"));
        const QString runtime = casa.filePath("run");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ambiente.insert("XDG_RUNTIME_DIR", runtime);
        ambiente.remove("XDG_CURRENT_DESKTOP");
        ambiente.remove("WAYLAND_DISPLAY");
        return ambiente;
    }

    void avviaApp() {
        app.setProcessEnvironment(ambiente());
        app.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        app.start(VELARCO, {"--simula"});
        ASSERT_TRUE(app.waitForStarted(attesaMs));
    }

    QDBusMessage chiama(const QString& servizio, const QString& percorso,
                        const QString& interfaccia, const QString& metodo,
                        const QList<QVariant>& argomenti) {
        QDBusMessage domanda =
            QDBusMessage::createMethodCall(servizio, percorso, interfaccia, metodo);
        domanda.setArguments(argomenti);
        return bus->call(domanda, QDBus::Block, attesaMs);
    }

    std::optional<Nodo> layout(const QString& servizio, const QString& percorso) {
        const QDBusMessage risposta = chiama(servizio, percorso, "com.canonical.dbusmenu",
                                             "GetLayout", {0, -1, QStringList()});
        if (risposta.type() != QDBusMessage::ReplyMessage || risposta.arguments().size() != 2) {
            ADD_FAILURE() << "GetLayout: " << risposta.errorMessage().toStdString();
            return std::nullopt;
        }
        return leggiNodo(risposta.arguments()[1].value<QDBusArgument>());
    }

    const QString nomeConnessione = "vassoio-test";
    QTemporaryDir casa;
    QProcess demone;
    QProcess x;
    QProcess app;
    QString indirizzoBus;
    QString display;
    std::optional<QDBusConnection> bus;
};

TEST_F(VassoioTest, AStatusNotifierHostGetsACompleteMenuWithStepsInsteadOfSliders) {
    QDBusConnection& sessione = connetti();
    ASSERT_TRUE(sessione.isConnected());
    EXPECT_FALSE(RilevaVassoio::menuDelDesktop(sessione, "xcb"));  // no watcher yet

    Watcher watcher;
    ASSERT_TRUE(sessione.registerVirtualObject("/StatusNotifierWatcher", &watcher));
    ASSERT_TRUE(sessione.registerService(servizioWatcher));
    EXPECT_TRUE(RilevaVassoio::menuDelDesktop(sessione, "xcb"));
    EXPECT_TRUE(RilevaVassoio::menuDelDesktop(sessione, "wayland"));
    EXPECT_FALSE(RilevaVassoio::menuDelDesktop(sessione, "offscreen"));

    avviaApp();
    ASSERT_TRUE(attendi([&] { return !watcher.voci().empty(); }))
        << "velarco registered no StatusNotifierItem";
    const QString voce = watcher.voci().front();

    // The host finds the menu through the item's Menu property.
    const QDBusMessage menu = chiama(voce, "/StatusNotifierItem", "org.freedesktop.DBus.Properties",
                                     "Get", {"org.kde.StatusNotifierItem", "Menu"});
    ASSERT_EQ(menu.type(), QDBusMessage::ReplyMessage) << menu.errorMessage().toStdString();
    const QString percorso =
        menu.arguments()[0].value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    ASSERT_FALSE(percorso.isEmpty());

    // The very first request, before any AboutToShow: the whole menu, no blank rows.
    const std::optional<Nodo> primo = layout(voce, percorso);
    ASSERT_TRUE(primo);
    ASSERT_FALSE(primo->figli.empty());
    EXPECT_TRUE(primo->figli.front().etichetta().startsWith("ASUS ProArt PA27JCV"))
        << primo->figli.front().etichetta().toStdString();
    int voci = 0;
    ogniNodo(*primo, [&](const Nodo& nodo) {
        if (nodo.separatore() || !nodo.visibile()) return;
        ++voci;
        EXPECT_FALSE(nodo.etichetta().trimmed().isEmpty()) << "blank item " << nodo.id;
    });
    EXPECT_GT(voci, 20);
    EXPECT_NE(trova(*primo, [](const Nodo& n) { return n.etichetta() == "Esci"; }), nullptr);
    EXPECT_NE(trova(*primo, [](const Nodo& n) { return n.etichetta() == "Monitor simulato…"; }),
              nullptr);

    // A slider row is a submenu of steps.
    const auto luminosita = [](const Nodo& n) { return n.etichetta().startsWith("Luminosità: "); };
    const Nodo* luce = trova(*primo, luminosita);
    ASSERT_NE(luce, nullptr);
    EXPECT_EQ(luce->proprieta.value("children-display").toString(), "submenu");
    QStringList passi;
    for (const Nodo& passo : luce->figli) passi << passo.etichetta();
    EXPECT_EQ(passi,
              (QStringList{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    const Nodo* avanzate = trova(
        *primo, [](const Nodo& n) { return n.etichetta().trimmed() == "Regolazioni avanzate"; });
    ASSERT_NE(avanzate, nullptr);
    EXPECT_NE(trova(*avanzate, [](const Nodo& n) { return n.etichetta().startsWith("Rosso: "); }),
              nullptr);

    // Once the monitor has told its brightness, the menu follows by itself, as the host hears;
    // the step nearest the value is checked.
    Segnale cambiato(sessione, voce, percorso);
    std::optional<Nodo> letto = primo;
    const auto conValore = [&] {
        const Nodo* riga = letto ? trova(*letto, luminosita) : nullptr;
        return riga != nullptr && riga->etichetta().back().isDigit();
    };
    ASSERT_TRUE(attendi([&] {
        if (cambiato.arrivato()) letto = layout(voce, percorso);
        return conValore();
    })) << "the menu never showed the brightness";
    luce = trova(*letto, luminosita);
    int spuntati = 0;
    for (const Nodo& passo : luce->figli) {
        if (passo.proprieta.value("toggle-state").toInt() == 1) ++spuntati;
        EXPECT_TRUE(passo.proprieta.value("enabled", true).toBool());
    }
    EXPECT_EQ(spuntati, 1);

    // Choosing a step sets the control: the host's next opening shows the new value.
    const QDBusMessage clic =
        chiama(voce, percorso, "com.canonical.dbusmenu", "Event",
               {luce->figli[3].id, "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
    EXPECT_EQ(clic.type(), QDBusMessage::ReplyMessage) << clic.errorMessage().toStdString();
    chiama(voce, percorso, "com.canonical.dbusmenu", "AboutToShow", {0});
    const std::optional<Nodo> dopo = layout(voce, percorso);
    ASSERT_TRUE(dopo);
    EXPECT_NE(trova(*dopo, [](const Nodo& n) { return n.etichetta() == "Luminosità: 30"; }),
              nullptr);
}

TEST_F(VassoioTest, WithNoTrayHostThePanelOpensAtStartAndTheLaunchersQuitEndsIt) {
    // Neither a StatusNotifierWatcher on the bus nor an XEmbed manager on the display.
    app.setProcessEnvironment(ambiente());
    app.start(VELARCO, {"--simula"});
    ASSERT_TRUE(app.waitForStarted(attesaMs));
    QByteArray detto;
    const QByteArray riga = "velarco: this desktop has no tray; the control panel is open\n";
    ASSERT_TRUE(attendi([&] {
        detto += app.readAllStandardError();
        return detto.contains(riga) || app.state() == QProcess::NotRunning;
    }));
    ASSERT_TRUE(detto.contains(riga)) << detto.toStdString();

    // The panel is the top-level window titled "Velarco" with the app's class (Qt keeps a 1×1
    // one of that title too); mapped once the X server has had the app's requests, so asked
    // again until it is, each answer the next moment to ask (nothing here waits for events).
    const auto xwininfo = [&](const QStringList& argomenti) {
        QProcess processo;
        processo.setProcessEnvironment(ambiente());
        processo.start("xwininfo", argomenti);
        processo.waitForFinished(attesaMs);
        return QString::fromUtf8(processo.readAllStandardOutput());
    };
    const auto mappata = [&](QString& albero) {
        albero = xwininfo({"-root", "-tree"});
        for (const QString& riga : albero.split('\n')) {
            if (!riga.contains(R"("Velarco": ("velarco" "velarco"))")) continue;
            const QString id = riga.trimmed().section(' ', 0, 0);
            if (xwininfo({"-id", id}).contains("Map State: IsViewable")) return true;
        }
        return false;
    };
    QString albero;
    QElapsedTimer trascorso;
    trascorso.start();
    bool vista = false;
    while (!(vista = mappata(albero)) && trascorso.elapsed() < attesaMs) {
    }
    EXPECT_TRUE(vista) << albero.toStdString();

    // What the desktop file's Quit runs.
    QProcess esci;
    esci.setProcessEnvironment(ambiente());
    esci.start(VELARCO, {"--simula", "--esci"});
    ASSERT_TRUE(esci.waitForFinished(attesaMs));
    EXPECT_EQ(esci.exitCode(), 0) << esci.readAllStandardError().toStdString();
    ASSERT_TRUE(app.waitForFinished(attesaMs)) << "the running instance did not end";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

TEST_F(VassoioTest, OnAnXEmbedHostTheMenuHoldsRealSliders) {
    ASSERT_FALSE(QStandardPaths::findExecutable("trayer").isEmpty())
        << "trayer is missing: scripts/setup installs it";
    QProcess host;
    host.setProcessEnvironment(ambiente());
    host.start("trayer",
               {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32"});
    ASSERT_TRUE(host.waitForStarted(attesaMs));

    // The bus has no StatusNotifierWatcher: Qt docks an XEmbed icon.
    QProcess prova;
    prova.setProcessEnvironment(ambiente());
    prova.start(VASSOIO_XEMBED, QStringList());
    ASSERT_TRUE(prova.waitForFinished(attesaMs));
    const QString errori = QString::fromUtf8(prova.readAllStandardError());
    ASSERT_EQ(prova.exitCode(), 0) << errori.toStdString();
    const QStringList righe = QString::fromUtf8(prova.readAllStandardOutput()).split('\n');
    ferma(host);

    ASSERT_GE(righe.size(), 3);
    EXPECT_EQ(righe[0], "vassoio xembed");
    const QStringList icona = righe[1].split(' ');
    ASSERT_EQ(icona.size(), 5);
    EXPECT_GT(icona[3].toInt(), 0);
    QStringList cursori;
    for (const QString& riga : righe) {
        if (riga.startsWith("cursore ")) {
            const QStringList parti = riga.split(' ');
            cursori << parti[1];
            EXPECT_GT(parti[2].toInt(), 200) << riga.toStdString();  // a real slider, laid out
        }
        if (riga.startsWith("voce")) {
            EXPECT_NE(riga.trimmed(), "voce") << "a blank item";
        }
    }
    EXPECT_EQ(cursori, (QStringList{"Luminosità", "Contrasto", "Volume"}));
    EXPECT_TRUE(righe.contains("voce Esci"));
}

}  // namespace
}  // namespace velarco
