#include "base/File.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace velarco {

namespace fs = std::filesystem;

namespace {

bool scriviTutto(int fd, std::string_view contenuto) {
    while (!contenuto.empty()) {
        const ssize_t scritti = ::write(fd, contenuto.data(), contenuto.size());
        if (scritti < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contenuto.remove_prefix(static_cast<std::size_t>(scritti));
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse fsync on a folder; the file is
// in place by then, so that is not a failure of the write.
void sincronizzaCartella(const fs::path& cartella) {
    const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Unique among the writers of this process and of others: several may replace the same file.
fs::path nomeTemporaneo(const fs::path& percorso) {
    static std::atomic<unsigned long> contatore{0};
    return percorso.parent_path() /
           ("." + percorso.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
            std::to_string(contatore.fetch_add(1)));
}

}  // namespace

bool scriviAtomico(const fs::path& percorso, std::string_view contenuto) {
    if (!percorso.has_filename()) return false;
    std::error_code errore;
    const fs::path assoluto = fs::absolute(percorso, errore);
    if (errore) return false;
    fs::create_directories(assoluto.parent_path(), errore);
    if (errore) return false;

    const fs::path temporaneo = nomeTemporaneo(assoluto);
    const int fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat vecchio {};
    if (::stat(assoluto.c_str(), &vecchio) == 0) ::fchmod(fd, vecchio.st_mode & 07777);
    bool riuscito = scriviTutto(fd, contenuto) && ::fsync(fd) == 0;
    riuscito = ::close(fd) == 0 && riuscito;
    riuscito = riuscito && ::rename(temporaneo.c_str(), assoluto.c_str()) == 0;
    if (!riuscito) {
        ::unlink(temporaneo.c_str());
        return false;
    }
    sincronizzaCartella(assoluto.parent_path());
    return true;
}

std::optional<std::string> leggiFile(const fs::path& percorso) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string contenuto;
    std::vector<char> blocco(64 * 1024);
    for (;;) {
        const ssize_t letti = ::read(fd, blocco.data(), blocco.size());
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (letti == 0) break;
        contenuto.append(blocco.data(), static_cast<std::size_t>(letti));
    }
    ::close(fd);
    return contenuto;
}

fs::path cartellaHome(const Ambiente& ambiente) {
    if (auto home = ambiente("HOME"); home && !home->empty()) return *home;
    std::vector<char> spazio(16 * 1024);
    passwd voce{};
    passwd* trovata = nullptr;
    if (::getpwuid_r(::getuid(), &voce, spazio.data(), spazio.size(), &trovata) == 0 &&
        trovata != nullptr && trovata->pw_dir != nullptr && trovata->pw_dir[0] != '\0') {
        return trovata->pw_dir;
    }
    return "/";
}

fs::path cartellaConfigurazione(const Ambiente& ambiente) {
    if (auto xdg = ambiente("XDG_CONFIG_HOME"); xdg && fs::path(*xdg).is_absolute()) return *xdg;
    return cartellaHome(ambiente) / ".config";
}

}  // namespace velarco
