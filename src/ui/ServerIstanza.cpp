#include "ui/ServerIstanza.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/L.h"
#include "base/MessaggioAvvio.h"

namespace velarco {

namespace {

void rispondi(int fd, MessaggioAvvio::Risposta risposta) {
    const std::string_view riga = MessaggioAvvio::riga(risposta);
    // A few bytes into a fresh socket's empty buffer: they fit at once. When the send fails,
    // the sender has gone and there is no one left to tell.
    [[maybe_unused]] const ssize_t scritti =
        ::send(fd, riga.data(), riga.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

bool stessoUtente(int fd) {
    struct ucred credenziali {};
    socklen_t lunghezza = sizeof credenziali;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credenziali, &lunghezza) == 0 &&
           lunghezza == sizeof credenziali && credenziali.uid == ::geteuid();
}

}  // namespace

// One launch talking to the instance, from its accept to its answer or its time running out.
class ServerIstanza::Connessione final : public QObject {
  public:
    Connessione(ServerIstanza& server, int fd)
        : QObject(&server.contesto_),
          server_(server),
          fd_(fd),
          lettura_(fd, QSocketNotifier::Read) {
        QObject::connect(&lettura_, &QSocketNotifier::activated, this, [this] { leggi(); });
        scadenza_.setSingleShot(true);
        QObject::connect(&scadenza_, &QTimer::timeout, this, [this] { chiudi(); });
        scadenza_.start(server_.limiti_.inattivita);
    }
    ~Connessione() override {
        if (fd_ >= 0) ::close(fd_);
    }

  private:
    void leggi() {
        char blocco[4096];
        for (;;) {
            const ssize_t letti = ::read(fd_, blocco, sizeof blocco);
            if (letti > 0) {
                const auto stato = messaggio_.aggiungi({blocco, static_cast<std::size_t>(letti)});
                if (stato != MessaggioAvvio::Stato::incompleto) return concludi(stato);
            } else if (letti < 0 && errno == EINTR) {
                continue;
            } else if (letti < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else {
                // Hung up before a whole message: there is no one to answer.
                return chiudi();
            }
        }
    }

    void concludi(MessaggioAvvio::Stato stato) {
        lettura_.setEnabled(false);
        scadenza_.stop();
        using MessaggioAvvio::Risposta;
        switch (stato) {
            case MessaggioAvvio::Stato::completo: {
                QStringList argomenti;
                for (const std::string& a : messaggio_.argomenti()) {
                    argomenti << QString::fromStdString(a);
                }
                // Acted on first, so that a launch told "taken" finds it done.
                rispondi(fd_, server_.ricevuti_(argomenti));
                break;
            }
            case MessaggioAvvio::Stato::troppoGrande:
                rispondi(fd_, Risposta::troppoGrande);
                break;
            case MessaggioAvvio::Stato::malformato:
            case MessaggioAvvio::Stato::incompleto:
                rispondi(fd_, Risposta::malformato);
                break;
        }
        chiudi();
    }

    void chiudi() {
        if (fd_ < 0) return;
        lettura_.setEnabled(false);
        scadenza_.stop();
        ::close(fd_);
        fd_ = -1;
        server_.chiusa();
        // Not now: this may be running inside one of its own notifier's or timer's signals.
        deleteLater();
    }

    ServerIstanza& server_;
    int fd_;
    QSocketNotifier lettura_;
    QTimer scadenza_;
    MessaggioAvvio::Lettura messaggio_;
};

ServerIstanza::ServerIstanza(Ricevuti ricevuti, Limiti limiti)
    : ricevuti_(std::move(ricevuti)), limiti_(limiti) {
    riprova_.setSingleShot(true);
    QObject::connect(&riprova_, &QTimer::timeout, &contesto_, [this] {
        if (notifica_) notifica_->setEnabled(true);
    });
}

ServerIstanza::~ServerIstanza() {
    if (ascolto_ < 0) return;
    notifica_.reset();
    ::close(ascolto_);
    ::unlink(percorso_.c_str());
}

bool ServerIstanza::ascolta(const std::filesystem::path& percorso, std::string& errore) {
    const auto fallito = [&](int causa) {
        errore = L("Impossibile ricevere i lanci successivi su %@: %@", percorso.string(),
                   std::error_code(causa, std::generic_category()).message());
        return false;
    };
    if (ascolto_ >= 0) return fallito(EISCONN);
    sockaddr_un indirizzo{};
    indirizzo.sun_family = AF_UNIX;
    if (!percorsoPossibile(percorso)) return fallito(ENAMETOOLONG);
    std::memcpy(indirizzo.sun_path, percorso.c_str(), percorso.native().size());

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return fallito(errno);
    // What an instance that ended left behind: no one listens there while we hold the lock.
    ::unlink(percorso.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        const int causa = errno;
        ::close(fd);
        return fallito(causa);
    }
    ascolto_ = fd;
    percorso_ = percorso;
    notifica_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifica_.get(), &QSocketNotifier::activated, &contesto_,
                     [this] { accetta(); });
    return true;
}

bool ServerIstanza::percorsoPossibile(const std::filesystem::path& percorso) {
    return percorso.native().size() < sizeof sockaddr_un::sun_path;
}

// Without the vptr check: out of descriptors, UndefinedBehaviorSanitizer cannot read the
// notifier's type (it needs a pipe to probe memory) and would report a fault that is not there.
__attribute__((no_sanitize("vptr"))) void ServerIstanza::accetta() {
    for (;;) {
        const int fd = ::accept4(ascolto_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            accogli(fd);
        } else if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        } else {
            // Out of descriptors or memory: the connection stays queued. Accept again once one
            // of ours closes, or after a while, rather than spin on it now.
            notifica_->setEnabled(false);
            riprova_.start(limiti_.riprova);
            return;
        }
    }
}

void ServerIstanza::accogli(int fd) {
    if (!stessoUtente(fd)) {
        ::close(fd);
        return;
    }
    if (aperte_ >= limiti_.connessioni) {
        rispondi(fd, MessaggioAvvio::Risposta::occupata);
        ::close(fd);
        return;
    }
    ++aperte_;
    new Connessione(*this, fd);
}

void ServerIstanza::chiusa() {
    --aperte_;
    if (notifica_ && !notifica_->isEnabled()) {
        riprova_.stop();
        notifica_->setEnabled(true);
    }
}

}  // namespace velarco
