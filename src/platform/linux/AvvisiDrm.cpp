/*
 * Opens a non-blocking kernel uevent socket on construction and, when asked, empties it to say
 * whether a DRM device was mentioned. If opening or binding fails, fd_ stays negative and the
 * question is answered false at once. Between calls the notices wait in the socket's buffer, not
 * in the object.
 */
#include "platform/linux/AvvisiDrm.h"

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace velarco {

namespace {

// The kernel's own uevents; udev's re-broadcasts are another group.
constexpr unsigned gruppoKernel = 1;

// "ACTION@DEVPATH\0KEY=VALUE\0...": whether one of its fields says the DRM subsystem.
bool diDrm(std::string_view messaggio) {
    while (!messaggio.empty()) {
        const std::size_t fine = messaggio.find('\0');
        // The whole field must match: from "change@/x\0SUBSYSTEM=drm\0" the first pass removes
        // "change@/x" and its NUL, and the second returns true.
        if (messaggio.substr(0, fine) == "SUBSYSTEM=drm") return true;
        if (fine == std::string_view::npos) break;
        messaggio.remove_prefix(fine + 1);
    }
    return false;
}

}  // namespace

AvvisiDrm::AvvisiDrm() {
    const int fd =
        ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (fd < 0) return;
    sockaddr_nl indirizzo{};
    indirizzo.nl_family = AF_NETLINK;
    indirizzo.nl_groups = gruppoKernel;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

AvvisiDrm::~AvvisiDrm() {
    if (fd_ >= 0) ::close(fd_);
}

bool AvvisiDrm::arrivati() {
    if (fd_ < 0) return false;
    bool arrivato = false;
    std::array<char, 8192> messaggio;
    for (;;) {
        const ssize_t n = ::recv(fd_, messaggio.data(), messaggio.size(), MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        // The socket's buffer overflowed: notices were dropped.
        if (n < 0 && errno == ENOBUFS) {
            arrivato = true;
            continue;
        }
        if (n < 0) break;
        // Reading goes on after a match, so that one call uses up the queue and the next does not
        // report the same burst again.
        arrivato |= diDrm(std::string_view(messaggio.data(), static_cast<std::size_t>(n)));
    }
    return arrivato;
}

}  // namespace velarco
