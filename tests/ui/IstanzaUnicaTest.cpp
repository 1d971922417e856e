/*
 * Runs the single-instance code within one process: the first instance lives on the test's thread
 * and later launches run in threads of their own. Some tests use a real first instance. Others
 * stand in for it by holding velarco.lock and binding velarco.sock by hand, which lets them play a
 * dead, silent or busy one. The lock decides who is first and the socket carries the arguments, so
 * the tests also cover a lock that is held while the socket cannot be used.
 */
#include "ui/IstanzaUnica.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "../Stampe.h"
#include "SocketDiProva.h"
#include "base/BloccoEsclusivo.h"
#include "base/CartellaRuntime.h"
#include "base/L.h"
#include "base/MessaggioAvvio.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Esito = IstanzaUnica::Esito;

// The outcome of one launch, copied out of its IstanzaUnica, which is destroyed when the launch's
// thread ends.
struct Lancio {
    Esito esito;
    std::string messaggio;
};

// Provides a first instance that is built but not started: a test calls prima.avvia when it wants
// one running, or prepares the runtime folder itself beforehand.
class IstanzaUnicaTest : public ::testing::Test {
  protected:
    // A later launch runs in a thread of its own: it waits for the answer that the instance,
    // on this thread's event loop, sends.
    Lancio lancia(const QStringList& argomenti, std::chrono::milliseconds risposta = 10s) {
        // Tests with a silent instance pass 300ms, so that they need not sit out the default of 10
        // seconds.
        IstanzaUnica::Limiti limiti;
        limiti.risposta = risposta;
        auto futuro = std::async(std::launch::async, [&] {
            IstanzaUnica seconda(
                runtime, [](const QStringList&) { return MessaggioAvvio::Risposta::presa; },
                limiti);
            const Esito esito = seconda.avvia(argomenti);
            return Lancio{esito, seconda.messaggio()};
        });
        // The future is polled without blocking while attendi waits. Calling get() straight away
        // would hold up this thread, and with it the answer the launch is waiting for.
        EXPECT_TRUE(
            attendi([&] { return futuro.wait_for(0s) == std::future_status::ready; }, 60000));
        return futuro.get();
    }

    // The order of these members matters: runtime is made from temporanea's path, and prima from
    // runtime. They are destroyed in reverse, so the instance goes before its folder is deleted.
    QTemporaryDir temporanea;
    // "run" does not exist at first, so opening it is left to the code under test or to
    // CartellaRuntime::apri.
    fs::path runtime = fs::path(temporanea.path().toStdString()) / "run";
    std::vector<QStringList> ricevuti;
    // Says it handed URLs over for a launch that names "url", as the app would.
    IstanzaUnica prima{runtime, [this](const QStringList& a) {
                           ricevuti.push_back(a);
                           return a.contains("url") ? MessaggioAvvio::Risposta::url
                                                    : MessaggioAvvio::Risposta::presa;
                       }};
};

TEST_F(IstanzaUnicaTest, ALaunchIsToldWhatTheInstanceDidWithItsArguments) {
    ASSERT_EQ(prima.avvia({}), Esito::prima);
    const Lancio url = lancia({"url"});
    EXPECT_EQ(url.esito, Esito::consegnata);
    EXPECT_EQ(url.messaggio, L("Velarco era già aperta: URL consegnato"));
    // An instance that does not say is taken at its word, with nothing to show.
    const Lancio muta = lancia({"altro"});
    EXPECT_EQ(muta.esito, Esito::consegnata);
    EXPECT_EQ(muta.messaggio, "");
}

TEST_F(IstanzaUnicaTest, LaterLaunchesHandTheirArgumentsToTheFirst) {
    ASSERT_EQ(prima.avvia({"--simula"}), Esito::prima);
    // The folder is open to its owner alone, mode 0700.
    EXPECT_EQ((fs::status(runtime).permissions() & fs::perms::all), fs::perms::owner_all);

    // A query, an accented letter and an empty last argument must arrive unchanged. The launch
    // with no arguments after it must still count as one entry, an empty list.
    const QStringList argomenti{"--simula", "velarco://modo/pc?ingresso=17", "città", ""};
    EXPECT_EQ(lancia(argomenti).esito, Esito::consegnata);
    EXPECT_EQ(lancia({}).esito, Esito::consegnata);
    EXPECT_EQ(ricevuti, (std::vector<QStringList>{argomenti, {}}));
}

TEST_F(IstanzaUnicaTest, WhatADeadInstanceLeftIsTakenOverAtOnce) {
    std::string errore;
    ASSERT_TRUE(CartellaRuntime::apri(runtime, errore)) << errore;
    // Its socket file, bound and no longer listened on, and its lock file.
    const int morto = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Closing the descriptor below does not remove the file that bind made, which is just what a
    // killed process leaves behind.
    ASSERT_EQ(
        ::bind(morto, IndirizzoLocale(runtime / "velarco.sock").dati(), IndirizzoLocale::lunghezza),
        0);
    ASSERT_EQ(::listen(morto, 8), 0);
    ::close(morto);
    { const BloccoEsclusivo blocco(runtime / "velarco.lock"); }
    // The lock was released at the end of its small scope, but its file stays. A leftover lock
    // file must therefore not count as a running instance.
    ASSERT_TRUE(fs::exists(runtime / "velarco.sock"));
    ASSERT_TRUE(fs::exists(runtime / "velarco.lock"));

    ASSERT_EQ(prima.avvia({}), Esito::prima);
    EXPECT_EQ(lancia({"dopo"}).esito, Esito::consegnata);
    EXPECT_EQ(ricevuti, std::vector<QStringList>{{"dopo"}});
}

TEST_F(IstanzaUnicaTest, AnInstanceThatDoesNotAnswerIsReportedWithinTheTime) {
    std::string errore;
    ASSERT_TRUE(CartellaRuntime::apri(runtime, errore)) << errore;
    // The test holds the lock itself, so the launch sees an instance as running although no socket
    // exists yet.
    const BloccoEsclusivo viva(runtime / "velarco.lock");
    ASSERT_EQ(viva.stato(), BloccoEsclusivo::Stato::preso);
    const std::string nonRisponde = L("Velarco è già aperta ma non risponde: chiudila e riprova");

    // Nothing listening at all, then something that takes the connection and stays silent.
    Lancio lancio = lancia({"x"}, 300ms);
    EXPECT_EQ(lancio.esito, Esito::rifiutata);
    EXPECT_EQ(lancio.messaggio, nonRisponde);

    const int muto = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(
        ::bind(muto, IndirizzoLocale(runtime / "velarco.sock").dati(), IndirizzoLocale::lunghezza),
        0);
    // The kernel completes connections to a listening socket by itself, up to the backlog. The
    // launch therefore connects without any accept, and only its time limit ends the wait.
    ASSERT_EQ(::listen(muto, 8), 0);
    lancio = lancia({"x"}, 300ms);
    EXPECT_EQ(lancio.esito, Esito::rifiutata);
    EXPECT_EQ(lancio.messaggio, nonRisponde);
    ::close(muto);
}

// An instance busy with other launches says so; the launch tries again and is taken.
TEST_F(IstanzaUnicaTest, ALaunchToldTheInstanceIsBusyTriesAgain) {
    std::string errore;
    ASSERT_TRUE(CartellaRuntime::apri(runtime, errore)) << errore;
    const BloccoEsclusivo viva(runtime / "velarco.lock");
    ASSERT_EQ(viva.stato(), BloccoEsclusivo::Stato::preso);
    const int ascolto = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(ascolto, IndirizzoLocale(runtime / "velarco.sock").dati(),
                     IndirizzoLocale::lunghezza),
              0);
    ASSERT_EQ(::listen(ascolto, 8), 0);
    int connessioni = 0;
    // Plays the instance with blocking calls, so it needs a thread of its own while lancia waits
    // on this one.
    std::thread istanza([&] {
        using MessaggioAvvio::Risposta;
        // One answer per connection: the first launch attempt hears occupata and its connection is
        // closed, so presa can only reach it through a second one.
        for (const Risposta risposta : {Risposta::occupata, Risposta::presa}) {
            const int cliente = ::accept(ascolto, nullptr, nullptr);
            if (cliente < 0) return;
            ++connessioni;
            char argomenti[4096];
            [[maybe_unused]] const ssize_t letti = ::read(cliente, argomenti, sizeof argomenti);
            const std::string_view riga = MessaggioAvvio::riga(risposta);
            [[maybe_unused]] const ssize_t scritti = ::write(cliente, riga.data(), riga.size());
            ::close(cliente);
        }
    });
    const Lancio lancio = lancia({"x"});
    ::shutdown(ascolto, SHUT_RDWR);  // a launch that gave up leaves the second accept waiting
    // The thread changes connessioni without a lock, so the count may be read only after the join.
    istanza.join();
    ::close(ascolto);
    EXPECT_EQ(lancio.esito, Esito::consegnata) << lancio.messaggio;
    EXPECT_EQ(connessioni, 2);
}

TEST_F(IstanzaUnicaTest, AFolderThatFailsTheCheckIsRefusedAndNothingIsSentToIt) {
    // Mode 0755 lets other users list and enter the folder, which the check refuses. The chmod
    // sets it whatever the umask is.
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0755);
    // Non-blocking, so that the accept4 at the end fails at once when no connection is queued
    // instead of waiting for one.
    const int ascolto = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ASSERT_EQ(::bind(ascolto, IndirizzoLocale(runtime / "velarco.sock").dati(),
                     IndirizzoLocale::lunghezza),
              0);
    ASSERT_EQ(::listen(ascolto, 8), 0);

    const Lancio lancio = lancia({"segreto"});
    EXPECT_EQ(lancio.esito, Esito::rifiutata);
    std::string atteso;
    // The expected reason is taken from the check itself, so its wording is not repeated here.
    EXPECT_FALSE(CartellaRuntime::apri(runtime, atteso));
    EXPECT_EQ(lancio.messaggio, atteso);
    EXPECT_EQ(prima.avvia({}), Esito::rifiutata);

    // Had the launch connected before checking the folder, its connection would be queued here
    // even though it was refused.
    EXPECT_LT(::accept4(ascolto, nullptr, nullptr, SOCK_CLOEXEC), 0) << "no one connected";
    EXPECT_FALSE(fs::exists(runtime / "velarco.lock"));
    ::close(ascolto);
}

TEST_F(IstanzaUnicaTest, ArgumentsLargerThanALaunchStayWithTheirOwnProcess) {
    // 70 * 1024 makes 71680 characters of one byte each. The first instance may have them, since
    // it sends them to no one; only the later launch has to pass them on.
    const QStringList lunghi{QString(70 * 1024, 'u')};
    ASSERT_EQ(prima.avvia(lunghi), Esito::prima);
    const Lancio lancio = lancia(lunghi);
    EXPECT_EQ(lancio.esito, Esito::rifiutata);
    EXPECT_EQ(lancio.messaggio, L("Argomenti troppo lunghi da passare a Velarco già aperta"));
    EXPECT_TRUE(ricevuti.empty());
}

TEST_F(IstanzaUnicaTest, AnInstanceThatCannotListenStillKeepsTheOthersOut) {
    std::string errore;
    ASSERT_TRUE(CartellaRuntime::apri(runtime, errore)) << errore;
    // A directory in the socket's place makes bind fail, and it cannot be unlinked like a leftover
    // socket file. The instance holds the lock but cannot listen, which is the outcome sola.
    fs::create_directory(runtime / "velarco.sock");
    ASSERT_EQ(prima.avvia({}), Esito::sola);
    EXPECT_NE(prima.messaggio().find((runtime / "velarco.sock").string()), std::string::npos)
        << prima.messaggio();

    const Lancio lancio = lancia({"x"}, 300ms);
    EXPECT_EQ(lancio.esito, Esito::rifiutata);
    EXPECT_EQ(lancio.messaggio, L("Velarco è già aperta ma non risponde: chiudila e riprova"));
}

// A socket's path holds 107 bytes: with a longer one, the lock alone keeps one instance and
// both sides say why at once, instead of a later launch waiting for an answer.
TEST_F(IstanzaUnicaTest, ARuntimeFolderTooDeepForASocketStillKeepsOneInstance) {
    std::string errore;
    ASSERT_TRUE(CartellaRuntime::apri(runtime, errore)) << errore;
    // The 110 letters alone exceed the 107 bytes, however short the temporary path is, yet they
    // are still a valid name for a single folder.
    const fs::path profonda = runtime / std::string(110, 'p');
    IstanzaUnica unica(profonda,
                       [](const QStringList&) { return MessaggioAvvio::Risposta::presa; });
    const std::string socket = (profonda / "velarco.sock").string();
    ASSERT_EQ(unica.avvia({}), Esito::sola);
    EXPECT_EQ(unica.messaggio(),
              L("Il percorso %@ supera i 107 byte che un socket consente: Velarco funziona, ma "
                "le aperture successive non possono raggiungerla e si chiudono dicendolo",
                socket));

    // lancia reads runtime at each call, so the next launch goes to the deep folder, where unica
    // holds the lock.
    runtime = profonda;
    const Lancio lancio = lancia({"x"});
    EXPECT_EQ(lancio.esito, Esito::rifiutata);
    EXPECT_EQ(lancio.messaggio, L("Velarco è già aperta, ma il percorso %@ supera i 107 byte che "
                                  "un socket consente: impossibile passarle gli argomenti",
                                  socket));
}

}  // namespace
}  // namespace velarco
