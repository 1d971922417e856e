#include "base/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

namespace velarco {

namespace fs = std::filesystem;

namespace {

// A temporary file is ".<name>.tmp-" and this many characters of `alfabeto`: a pattern no
// person's file is likely to follow, so that only ours are ever taken for abandoned.
constexpr std::string_view suffissoTemporaneo = ".tmp-";
constexpr std::size_t lunghezzaCasuale = 12;
constexpr std::string_view alfabeto =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names taken by other files are skipped; this many in a row means something else is wrong.
constexpr int tentativiNome = 100;
// As many links in a row as Linux follows before giving ELOOP.
constexpr int massimiLink = 40;

std::error_code ultimoErrore() {
    return {errno, std::generic_category()};
}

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

std::atomic<std::string (*)()> sorgenteNomi{nullptr};

std::string parteCasuale() {
    if (const auto sorgente = sorgenteNomi.load()) return sorgente();
    std::array<unsigned char, lunghezzaCasuale> byte{};
    if (::getentropy(byte.data(), byte.size()) != 0) {
        // No entropy source (an old kernel, a strict sandbox): still a different name for
        // every call of every process, mixed so that nearby calls differ everywhere.
        static std::atomic<std::uint64_t> contatore{0};
        std::uint64_t x =
            contatore.fetch_add(1) ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (unsigned char& b : byte) {
            x += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            b = static_cast<unsigned char>(z ^ (z >> 31));
        }
    }
    std::string parte;
    for (const unsigned char b : byte) parte += alfabeto[b % alfabeto.size()];
    return parte;
}

std::string prefissoTemporaneo(const fs::path& bersaglio) {
    return "." + bersaglio.filename().string() + std::string(suffissoTemporaneo);
}

bool temporaneoDi(const std::string& nome, const fs::path& bersaglio) {
    const std::string prefisso = prefissoTemporaneo(bersaglio);
    return nome.size() == prefisso.size() + lunghezzaCasuale && nome.starts_with(prefisso) &&
           std::all_of(nome.begin() + static_cast<std::ptrdiff_t>(prefisso.size()), nome.end(),
                       [](char c) { return alfabeto.find(c) != std::string_view::npos; });
}

// Where a write of `assoluto` lands: the final target of a chain of symbolic links (one that
// does not exist yet included), else `assoluto` itself.
std::optional<fs::path> destinazione(fs::path assoluto, std::error_code& errore) {
    for (int salti = 0; salti <= massimiLink; ++salti) {
        const fs::file_status stato = fs::symlink_status(assoluto, errore);
        if (stato.type() == fs::file_type::not_found) {
            errore.clear();
            return assoluto;
        }
        if (errore) return std::nullopt;
        if (!fs::is_symlink(stato)) return assoluto;
        const fs::path bersaglio = fs::read_symlink(assoluto, errore);
        if (errore) return std::nullopt;
        assoluto = bersaglio.is_absolute() ? bersaglio : assoluto.parent_path() / bersaglio;
    }
    errore = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return std::nullopt;
}

// Removes the abandoned temporary files beside `bersaglio` (already resolved). A writer holds
// an exclusive lock on its temporary file from just after creating it until its rename, and
// the system drops the lock when the writer dies: a file whose lock can be taken has no
// writer left. The name must still be the file locked, so that nothing else is removed.
void pulisci(const fs::path& bersaglio) {
    std::error_code errore;
    for (fs::directory_iterator it(bersaglio.parent_path(), errore), fine; !errore && it != fine;
         it.increment(errore)) {
        const fs::path candidato = it->path();
        if (!temporaneoDi(candidato.filename().string(), bersaglio)) continue;
        int fd = ::open(candidato.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) fd = ::open(candidato.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat aperto {};
        struct stat nome {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &aperto) == 0 &&
            ::lstat(candidato.c_str(), &nome) == 0 && aperto.st_dev == nome.st_dev &&
            aperto.st_ino == nome.st_ino) {
            ::unlink(candidato.c_str());
        }
        ::close(fd);
    }
}

// True the first time this process writes `bersaglio`. Never destroyed: writers on other
// threads may still be at work while the process exits.
bool primaScrittura(const fs::path& bersaglio) {
    static std::mutex mutex;
    static auto* const scritti = new std::set<fs::path>;
    std::lock_guard blocco(mutex);
    return scritti->insert(bersaglio).second;
}

struct Temporaneo {
    int fd;
    fs::path percorso;
};

// A new temporary file beside `bersaglio`, created by this call alone (O_EXCL) and locked.
std::optional<Temporaneo> creaTemporaneo(const fs::path& bersaglio, std::error_code& errore) {
    for (int tentativo = 0; tentativo < tentativiNome; ++tentativo) {
        fs::path nome = bersaglio.parent_path() / (prefissoTemporaneo(bersaglio) + parteCasuale());
        const int fd =
            ::open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            errore = ultimoErrore();
            return std::nullopt;
        }
        int bloccato;
        while ((bloccato = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        // A cleaner may have locked and removed it between the open and the lock. Where
        // the file system has no locks, the write goes on unguarded.
        struct stat stato {};
        if (bloccato == 0 && ::fstat(fd, &stato) == 0 && stato.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        return Temporaneo{fd, std::move(nome)};
    }
    errore = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

}  // namespace

bool scriviAtomico(const fs::path& percorso, std::string_view contenuto, std::error_code& errore) {
    errore.clear();
    if (!percorso.has_filename()) {
        errore = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    const fs::path assoluto = fs::absolute(percorso, errore);
    if (errore) return false;
    const std::optional<fs::path> bersaglio = destinazione(assoluto, errore);
    if (!bersaglio) return false;
    fs::create_directories(bersaglio->parent_path(), errore);
    if (errore) return false;
    if (primaScrittura(*bersaglio)) pulisci(*bersaglio);

    const std::optional<Temporaneo> temporaneo = creaTemporaneo(*bersaglio, errore);
    if (!temporaneo) return false;
    struct stat vecchio {};
    if (::stat(bersaglio->c_str(), &vecchio) == 0)
        ::fchmod(temporaneo->fd, vecchio.st_mode & 07777);
    // Renamed before it is closed: closing drops the lock that keeps cleaners away.
    if (!scriviTutto(temporaneo->fd, contenuto) || ::fsync(temporaneo->fd) != 0 ||
        ::rename(temporaneo->percorso.c_str(), bersaglio->c_str()) != 0) {
        errore = ultimoErrore();
        ::unlink(temporaneo->percorso.c_str());
        ::close(temporaneo->fd);
        return false;
    }
    // The data is on disk (fsync succeeded), so what close says no longer matters.
    ::close(temporaneo->fd);
    sincronizzaCartella(bersaglio->parent_path());
    return true;
}

bool scriviAtomico(const fs::path& percorso, std::string_view contenuto) {
    std::error_code ignorato;
    return scriviAtomico(percorso, contenuto, ignorato);
}

void rimuoviTemporaneiAbbandonati(const fs::path& percorso) {
    std::error_code errore;
    const fs::path assoluto = fs::absolute(percorso, errore);
    if (errore || !assoluto.has_filename()) return;
    if (const std::optional<fs::path> bersaglio = destinazione(assoluto, errore))
        pulisci(*bersaglio);
}

void nomiTemporaneiDa(std::string (*sorgente)()) {
    sorgenteNomi.store(sorgente);
}

std::optional<std::string> leggiFile(const fs::path& percorso, std::error_code& errore) {
    errore.clear();
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        errore = ultimoErrore();
        return std::nullopt;
    }
    std::string contenuto;
    std::vector<char> blocco(64 * 1024);
    for (;;) {
        const ssize_t letti = ::read(fd, blocco.data(), blocco.size());
        if (letti < 0 && errno == EINTR) continue;
        if (letti < 0) {
            errore = ultimoErrore();
            ::close(fd);
            return std::nullopt;
        }
        if (letti == 0) break;
        contenuto.append(blocco.data(), static_cast<std::size_t>(letti));
    }
    ::close(fd);
    return contenuto;
}

std::optional<std::string> leggiFile(const fs::path& percorso) {
    std::error_code ignorato;
    return leggiFile(percorso, ignorato);
}

}  // namespace velarco
