#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace velarco {

// Runs the event loop until `fatto` holds, giving up after a few seconds: the other side of a
// socket answers when the system delivers, not on a clock of ours.
inline bool attendi(const std::function<bool()>& fatto, int entroMs = 10000) {
    QDeadlineTimer scadenza(entroMs);
    while (!fatto() && !scadenza.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return fatto();
}

// The address of a socket file, for the sockets the tests make by hand.
struct IndirizzoLocale {
    explicit IndirizzoLocale(const std::filesystem::path& percorso) {
        indirizzo.sun_family = AF_UNIX;
        std::strncpy(indirizzo.sun_path, percorso.c_str(), sizeof indirizzo.sun_path - 1);
    }
    const sockaddr* dati() const { return reinterpret_cast<const sockaddr*>(&indirizzo); }
    static constexpr socklen_t lunghezza = sizeof(sockaddr_un);

    sockaddr_un indirizzo{};
};

// A connection of our own to a local socket, to send what no launch of ours would and read what
// comes back. Reads never block: the server answers from this same thread's event loop.
class ClienteGrezzo {
  public:
    explicit ClienteGrezzo(const std::filesystem::path& socket)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const IndirizzoLocale indirizzo(socket);
        collegato_ = fd_ >= 0 && ::connect(fd_, indirizzo.dati(), IndirizzoLocale::lunghezza) == 0;
    }
    ~ClienteGrezzo() {
        if (fd_ >= 0) ::close(fd_);
    }
    ClienteGrezzo(const ClienteGrezzo&) = delete;
    ClienteGrezzo& operator=(const ClienteGrezzo&) = delete;

    bool collegato() const { return collegato_; }

    // A few bytes: they fit in the socket's buffer at once.
    bool invia(std::string_view dati) {
        return ::send(fd_, dati.data(), dati.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(dati.size());
    }

    // Takes what has arrived; true once the other end has closed.
    bool chiusa() {
        char blocco[4096];
        while (!chiusa_) {
            const ssize_t letti = ::recv(fd_, blocco, sizeof blocco, MSG_DONTWAIT);
            if (letti > 0) {
                ricevuto_.append(blocco, static_cast<std::size_t>(letti));
            } else if (letti < 0 && (errno == EAGAIN || errno == EINTR)) {
                return false;
            } else {
                chiusa_ = true;
            }
        }
        return true;
    }

    const std::string& ricevuto() const { return ricevuto_; }

  private:
    int fd_;
    bool collegato_ = false;
    bool chiusa_ = false;
    std::string ricevuto_;
};

}  // namespace velarco
