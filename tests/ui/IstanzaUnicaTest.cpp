#include "ui/IstanzaUnica.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace velarco {
namespace {

class IstanzaUnicaTest : public ::testing::Test {
  protected:
    // Runs the event loop until `fatto` holds, giving up after a few seconds: the other side
    // of a socket answers when the system delivers, not on a clock of ours.
    static bool attendi(const std::function<bool()>& fatto) {
        QDeadlineTimer scadenza(5000);
        while (!fatto() && !scadenza.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return fatto();
    }

    QTemporaryDir cartella;
    QString nome = cartella.filePath("velarco.sock");
    std::vector<QStringList> ricevuti;
    IstanzaUnica prima{nome, [this](const QStringList& a) { ricevuti.push_back(a); }};
};

TEST_F(IstanzaUnicaTest, SecondLaunchHandsItsArgumentsToTheFirst) {
    ASSERT_EQ(prima.avvia({}), IstanzaUnica::Esito::prima);

    IstanzaUnica seconda(nome, [](const QStringList&) { FAIL() << "the second never listens"; });
    const QStringList argomenti{"--simula", "velarco://modo/pc?ingresso=17", "città"};
    EXPECT_EQ(seconda.avvia(argomenti), IstanzaUnica::Esito::consegnata);
    IstanzaUnica terza(nome, [](const QStringList&) {});
    EXPECT_EQ(terza.avvia({}), IstanzaUnica::Esito::consegnata);

    ASSERT_TRUE(attendi([&] { return ricevuti.size() == 2; }));
    EXPECT_EQ(ricevuti[0], argomenti);
    EXPECT_EQ(ricevuti[1], QStringList{});
}

TEST_F(IstanzaUnicaTest, TakesOverASocketLeftByACrash) {
    QFile resto(nome);
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.close();
    EXPECT_EQ(prima.avvia({}), IstanzaUnica::Esito::prima);
}

TEST_F(IstanzaUnicaTest, IgnoresMessagesThatAreNotALaunch) {
    ASSERT_EQ(prima.avvia({}), IstanzaUnica::Esito::prima);
    auto invia = [&](const QByteArray& dati) {
        QLocalSocket socket;
        socket.connectToServer(nome);
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(dati);
        socket.waitForBytesWritten(5000);
        socket.disconnectFromServer();
    };
    invia(QByteArray("troncato\0senza fine", 19));
    invia(QByteArray(100 * 1024, 'x'));
    invia(QByteArray("buono\0", 6));

    ASSERT_TRUE(attendi([&] { return !ricevuti.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ricevuti, (std::vector<QStringList>{{"buono"}}));
}

}  // namespace
}  // namespace velarco
