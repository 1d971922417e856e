#include "platform/linux/FileSysfs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velarco::FileSysfs {

std::optional<std::string> leggi(const std::filesystem::path& percorso, std::size_t massimo) {
    return leggiIn(AT_FDCWD, percorso.c_str(), massimo);
}

std::optional<std::string> leggiIn(int cartella, const char* nome, std::size_t massimo) {
    const int fd = ::openat(cartella, nome, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // sysfs reports a size of 4096 (or 0 for binary attributes) whatever the content, so the
    // size is no guide: the reads go on until one comes back short (the end of a regular
    // file) or the limit is reached.
    std::string contenuto(massimo, '\0');
    std::size_t letti = 0;
    while (letti < massimo) {
        const std::size_t chiesti = massimo - letti;
        const ssize_t n = ::read(fd, contenuto.data() + letti, chiesti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        letti += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < chiesti) break;
    }
    ::close(fd);
    contenuto.resize(letti);
    return contenuto;
}

std::string primaRiga(std::string_view testo) {
    testo = testo.substr(0, testo.find('\n'));
    constexpr std::string_view spazi = " \t\r\f\v";
    const std::size_t primo = testo.find_first_not_of(spazi);
    if (primo == std::string_view::npos) return {};
    return std::string(testo.substr(primo, testo.find_last_not_of(spazi) - primo + 1));
}

}  // namespace velarco::FileSysfs
