/*
 * Talks to sway over one blocking Unix stream socket. apri() makes the connection, which the
 * object owns until its destructor closes it; chiedi() writes a header and a body, then pulls
 * messages through leggi() until one carries the type it sent. After a failure the stream may
 * stand in the middle of a message, so the object should be dropped and another opened.
 */
#include "platform/wayland/ClienteIpcSway.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace velarco {

namespace {

constexpr std::string_view magia = "i3-ipc";
// Magic, length and type, hence the offsets 6 and 10 used below.
constexpr std::size_t intestazione = 6 + 4 + 4;
// sway's largest replies (the whole tree) stay far below this; more is a broken peer.
constexpr std::uint32_t corpoMassimo = 64u << 20;

bool scriviTutto(int fd, const char* dati, std::size_t quanti) {
    while (quanti > 0) {
        // Without MSG_NOSIGNAL, writing after sway has quit would raise SIGPIPE, which by default
        // ends the process.
        const ssize_t scritti = ::send(fd, dati, quanti, MSG_NOSIGNAL);
        if (scritti < 0 && errno == EINTR) continue;
        if (scritti <= 0) return false;
        dati += scritti;
        quanti -= static_cast<std::size_t>(scritti);
    }
    return true;
}

bool leggiTutto(int fd, char* dati, std::size_t quanti) {
    while (quanti > 0) {
        const ssize_t letti = ::recv(fd, dati, quanti, 0);
        if (letti < 0 && errno == EINTR) continue;
        // Zero means the peer closed before the wanted bytes arrived. An empty body never gets
        // here: the loop does not run.
        if (letti <= 0) return false;
        dati += letti;
        quanti -= static_cast<std::size_t>(letti);
    }
    return true;
}

}  // namespace

std::unique_ptr<ClienteIpcSway> ClienteIpcSway::apri(const std::string& percorso) {
    sockaddr_un indirizzo{};
    indirizzo.sun_family = AF_UNIX;
    // A path that fills sun_path is refused too, so the zeroed structure leaves a terminating zero
    // after it.
    if (percorso.empty() || percorso.size() >= sizeof(indirizzo.sun_path)) return nullptr;
    std::memcpy(indirizzo.sun_path, percorso.data(), percorso.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof(indirizzo)) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ClienteIpcSway>(new ClienteIpcSway(fd));
}

ClienteIpcSway::~ClienteIpcSway() {
    ::close(fd_);
}

std::optional<std::string> ClienteIpcSway::chiedi(std::uint32_t tipo, std::string_view corpo) {
    std::array<char, intestazione> testa{};
    std::memcpy(testa.data(), magia.data(), magia.size());
    const auto lunghezza = static_cast<std::uint32_t>(corpo.size());
    std::memcpy(testa.data() + 6, &lunghezza, 4);
    std::memcpy(testa.data() + 10, &tipo, 4);
    if (!scriviTutto(fd_, testa.data(), testa.size()) ||
        !scriviTutto(fd_, corpo.data(), corpo.size()))
        return std::nullopt;
    while (std::optional<Messaggio> risposta = leggi()) {
        // Messages of another type are dropped here, not queued: a later leggi() will not see
        // them.
        if (risposta->tipo == tipo) return std::move(risposta->corpo);
    }
    return std::nullopt;
}

std::optional<ClienteIpcSway::Messaggio> ClienteIpcSway::leggi() {
    std::array<char, intestazione> testa{};
    if (!leggiTutto(fd_, testa.data(), testa.size())) return std::nullopt;
    if (std::string_view(testa.data(), magia.size()) != magia) return std::nullopt;
    std::uint32_t lunghezza = 0;
    Messaggio messaggio;
    std::memcpy(&lunghezza, testa.data() + 6, 4);
    std::memcpy(&messaggio.tipo, testa.data() + 10, 4);
    // Checked before resize(), or a bad length could ask for nearly 4 GiB.
    if (lunghezza > corpoMassimo) return std::nullopt;
    messaggio.corpo.resize(lunghezza);
    if (!leggiTutto(fd_, messaggio.corpo.data(), lunghezza)) return std::nullopt;
    return messaggio;
}

}  // namespace velarco
