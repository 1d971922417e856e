#include "ui/ServerIstanza.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QTemporaryDir>
#include <atomic>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "SocketDiProva.h"
#include "base/MessaggioAvvio.h"

namespace velarco {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;

std::string messaggio(const std::vector<std::string>& argomenti) {
    return MessaggioAvvio::codifica(argomenti).value();
}

// This process's resident memory, in kB.
long memoriaResidente() {
    std::ifstream stato("/proc/self/status");
    std::string riga;
    while (std::getline(stato, riga)) {
        if (riga.starts_with("VmRSS:")) return std::stol(riga.substr(6));
    }
    return -1;
}

class ServerIstanzaTest : public ::testing::Test {
  protected:
    void avvia(ServerIstanza::Limiti limiti) {
        server = std::make_unique<ServerIstanza>(
            [this](const QStringList& argomenti) {
                ricevuti.push_back(argomenti);
                return risposta;
            },
            limiti);
        std::string errore;
        ASSERT_TRUE(server->ascolta(socket, errore)) << errore;
    }

    // Sends `dati` on a connection of its own; the answer, once the server has closed it.
    std::string scambia(const std::string& dati) {
        ClienteGrezzo cliente(socket);
        EXPECT_TRUE(cliente.collegato());
        cliente.invia(dati);
        EXPECT_TRUE(attendi([&] { return cliente.chiusa(); }));
        return cliente.ricevuto();
    }

    QTemporaryDir cartella;
    fs::path socket = fs::path(cartella.path().toStdString()) / "velarco.sock";
    std::vector<QStringList> ricevuti;
    // What the instance says it did with them.
    MessaggioAvvio::Risposta risposta = MessaggioAvvio::Risposta::presa;
    std::unique_ptr<ServerIstanza> server;
};

TEST_F(ServerIstanzaTest, ActsOnALaunchBeforeAnsweringAndAnswersWhatItRefuses) {
    avvia({});
    struct Caso {
        std::string dati;
        std::string risposta;
    };
    const std::vector<Caso> casi = {
        {messaggio({"--simula", "velarco://modo/pc", "città"}), "presa\n"},
        {messaggio({}), "presa\n"},
        {"--simula\0"s, "malformato\n"},  // the old format, without its length
        {"104857600\0"s + std::string(1000, 'x'), "troppo-grande\n"},
        {"4\0abcd"s, "malformato\n"},
    };
    for (const Caso& caso : casi) EXPECT_EQ(scambia(caso.dati), caso.risposta) << caso.dati;
    EXPECT_EQ(ricevuti, (std::vector<QStringList>{{"--simula", "velarco://modo/pc", "città"}, {}}));

    // One that hangs up halfway is not a launch.
    {
        ClienteGrezzo troncato(socket);
        troncato.invia(messaggio({"troncato"}).substr(0, 6));
    }
    EXPECT_EQ(scambia(messaggio({"dopo"})), "presa\n");
    EXPECT_EQ(ricevuti.back(), QStringList{"dopo"});
    EXPECT_EQ(ricevuti.size(), 3u);

    // The instance's own answer goes back as it gave it.
    for (const auto& [data, riga] :
         {std::pair{MessaggioAvvio::Risposta::url, "url\n"},
          std::pair{MessaggioAvvio::Risposta::pannello, "pannello\n"},
          std::pair{MessaggioAvvio::Risposta::altroMondo, "altro-mondo\n"}}) {
        risposta = data;
        EXPECT_EQ(scambia(messaggio({"velarco://rileva"})), riga);
    }
}

TEST_F(ServerIstanzaTest, OnlyProcessesOfItsOwnUserAreHeard) {
    if (::geteuid() != 0) GTEST_SKIP() << "connecting as another user needs root";
    avvia({});
    // Reachable by anyone, so that only the server's own check keeps the stranger out.
    ::chmod(cartella.path().toLocal8Bit().constData(), 0755);
    ::chmod(socket.c_str(), 0777);
    const std::string dati = messaggio({"estraneo"});
    const IndirizzoLocale indirizzo(socket);
    int esito[2];
    ASSERT_EQ(::pipe(esito), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        // Only calls that are safe after a fork: no allocation. The server may close the
        // connection before the message is out or after it: a send refused because the server
        // has hung up is that same close. What counts is that the end comes with no byte of
        // answer before it ('c'); 'r' is an answer, 'e' a step that failed for another reason.
        char risultato = 'e';
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::setgid(65534) == 0 && ::setuid(65534) == 0 && fd >= 0 &&
            ::connect(fd, indirizzo.dati(), IndirizzoLocale::lunghezza) == 0 &&
            (::send(fd, dati.data(), dati.size(), MSG_NOSIGNAL) > 0 || errno == EPIPE ||
             errno == ECONNRESET)) {
            char risposta[64];
            const ssize_t letti = ::recv(fd, risposta, sizeof risposta, 0);
            if (letti > 0) {
                risultato = 'r';
            } else if (letti == 0 || errno == ECONNRESET) {
                risultato = 'c';
            }
        }
        if (::write(esito[1], &risultato, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    ::close(esito[1]);
    bool finito = false;
    ASSERT_TRUE(
        attendi([&] { return finito = finito || ::waitpid(figlio, nullptr, WNOHANG) == figlio; }));
    char risultato = 0;
    ASSERT_EQ(::read(esito[0], &risultato, 1), 1);
    ::close(esito[0]);
    EXPECT_EQ(risultato, 'c') << "connected and closed with no answer";
    EXPECT_TRUE(ricevuti.empty());

    EXPECT_EQ(scambia(messaggio({"nostro"})), "presa\n");
    EXPECT_EQ(ricevuti, std::vector<QStringList>{{"nostro"}});
}

TEST_F(ServerIstanzaTest, IdleConnectionsAndHugeMessagesLeaveItAnsweringWithItsMemoryBack) {
    ServerIstanza::Limiti limiti;
    limiti.inattivita = 200ms;
    avvia(limiti);
    EXPECT_EQ(scambia(messaggio({"prima"})), "presa\n");
    const long prima = memoriaResidente();

    // 200 that say nothing: a few wait their turn and time out, the others are told to retry.
    std::vector<std::unique_ptr<ClienteGrezzo>> muti;
    for (int i = 0; i < 200; ++i) {
        muti.push_back(std::make_unique<ClienteGrezzo>(socket));
        ASSERT_TRUE(muti.back()->collegato());
    }
    ASSERT_TRUE(attendi([&] {
        bool tutti = true;
        for (auto& muto : muti) tutti = muto->chiusa() && tutti;
        return tutti;
    }));
    std::size_t occupata = 0;
    std::size_t scadute = 0;
    for (const auto& muto : muti) {
        occupata += muto->ricevuto() == "occupata\n";
        scadute += muto->ricevuto().empty();
    }
    EXPECT_EQ(scadute, static_cast<std::size_t>(limiti.connessioni));
    EXPECT_EQ(occupata + scadute, muti.size());
    muti.clear();

    // 100 MB each, sent as fast as the server takes them, with the honest length, with none,
    // and with a length that stops far short of it.
    constexpr std::size_t centoMega = 100 * 1024 * 1024;
    struct Caso {
        std::string inizio;
        std::string risposta;
    };
    const std::vector<Caso> casi = {
        {std::to_string(centoMega) + '\0', "troppo-grande\n"},
        {"", "malformato\n"},
        {std::to_string(MessaggioAvvio::massimoByte) + '\0', "malformato\n"},
    };
    for (const Caso& caso : casi) {
        ClienteGrezzo cliente(socket);
        ASSERT_TRUE(cliente.collegato());
        std::atomic<bool> inviato{false};
        std::thread mittente([&] {
            std::string blocco(64 * 1024, 'x');
            blocco.replace(0, caso.inizio.size(), caso.inizio);
            for (std::size_t dati = 0; dati < centoMega; dati += blocco.size()) {
                if (!cliente.invia(blocco)) break;
                blocco.assign(blocco.size(), 'x');
            }
            inviato = true;
        });
        const bool finito = attendi([&] { return inviato.load(); }, 60000);
        mittente.join();
        ASSERT_TRUE(finito);
        ASSERT_TRUE(attendi([&] { return cliente.chiusa(); }));
        EXPECT_EQ(cliente.ricevuto(), caso.risposta) << caso.inizio;
    }

    EXPECT_EQ(scambia(messaggio({"dopo"})), "presa\n");
    EXPECT_EQ(ricevuti, (std::vector<QStringList>{{"prima"}, {"dopo"}}));
    const long dopo = memoriaResidente();
    EXPECT_LE(dopo, prima + prima / 10) << "kB before " << prima << ", after " << dopo;
}

TEST_F(ServerIstanzaTest, RunningOutOfDescriptorsOnlyDelaysTheNextConnections) {
    ServerIstanza::Limiti limiti;
    limiti.riprova = 20ms;
    avvia(limiti);
    // The clients' descriptors come first: none is left for the server's accept afterwards.
    ClienteGrezzo primo(socket);
    ASSERT_TRUE(primo.collegato());
    const int secondo = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(secondo, 0);
    const IndirizzoLocale indirizzo(socket);

    rlimit limite{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limite), 0);
    const rlimit vecchio = limite;
    int massimo = 0;
    for (const auto& voce : fs::directory_iterator("/proc/self/fd")) {
        massimo = std::max(massimo, std::stoi(voce.path().filename().string()));
    }
    limite.rlim_cur = static_cast<rlim_t>(massimo) + 1;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limite), 0);
    std::vector<int> riempitivi;
    for (int fd; (fd = ::dup(STDERR_FILENO)) >= 0;) riempitivi.push_back(fd);

    const bool inviato = primo.invia(messaggio({"primo"}));
    // Every event ready now, without waiting: the server's accept among them.
    for (int giro = 0; giro < 5; ++giro) QCoreApplication::processEvents();
    const bool ricevutoSenzaDescrittori = !ricevuti.empty();
    const bool collegato = ::connect(secondo, indirizzo.dati(), IndirizzoLocale::lunghezza) == 0;

    for (const int fd : riempitivi) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &vecchio);
    EXPECT_TRUE(inviato);
    EXPECT_FALSE(ricevutoSenzaDescrittori);
    EXPECT_TRUE(collegato) << "still listening";

    const std::string dati = messaggio({"secondo"});
    EXPECT_EQ(::send(secondo, dati.data(), dati.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(dati.size()));
    EXPECT_TRUE(attendi([&] { return ricevuti.size() == 2; }));
    EXPECT_THAT(ricevuti,
                ::testing::UnorderedElementsAre(QStringList{"primo"}, QStringList{"secondo"}));
    EXPECT_TRUE(attendi([&] { return primo.chiusa(); }));
    EXPECT_EQ(primo.ricevuto(), "presa\n");
    ::close(secondo);
}

}  // namespace
}  // namespace velarco
