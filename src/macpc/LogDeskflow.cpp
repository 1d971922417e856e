/*
 * Follows a growing text log by byte offset and reads from its wording where the pointer went.
 * righeNuove reads what lies past the caller's offset, repairs it as UTF-8, cuts it into lines and
 * moves the offset so the next call goes on from there. passaggio, ripartito and
 * connessioneAccettata judge one line at a time by case-sensitive substring searches; passaggio
 * takes its coordinates from posizioneIn, which parses them through intero. The offset is the sole
 * state carried between calls, and the caller holds it.
 */
#include "macpc/LogDeskflow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "base/Utf8.h"

namespace velarco::LogDeskflow {

namespace {

// Deskflow writes screen coordinates; beyond X's 16-bit space a number is not one.
constexpr long long massimaCoordinata = 32767;

// Closes the log on each of righeNuove's returns. Copying is deleted because two owners would
// close the same descriptor number twice.
class Descrittore {
  public:
    explicit Descrittore(int fd) : fd_(fd) {}
    ~Descrittore() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

bool lettera(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "-?\d+" at `i`: the number and where it ends; none when there is none or it is too large.
std::optional<std::pair<long long, std::size_t>> intero(std::string_view riga, std::size_t i) {
    std::size_t fine = i;
    if (fine < riga.size() && riga[fine] == '-') ++fine;
    const std::size_t cifre = fine;
    while (fine < riga.size() && cifra(riga[fine])) ++fine;
    if (fine == cifre) return std::nullopt;
    long long valore = 0;
    // from_chars fails on a number too long for long long. It is then reported as 32768, one past
    // the limit, so posizioneIn still learns where the digits end and rejects the point by its
    // range check.
    const auto [dove, errore] = std::from_chars(riga.data() + i, riga.data() + fine, valore);
    if (errore != std::errc{} || dove != riga.data() + fine)
        return std::pair{massimaCoordinata + 1, fine};
    return std::pair{valore, fine};
}

}  // namespace

std::optional<std::uint64_t> dimensione(const std::filesystem::path& log) {
    struct stat stato {};
    if (::stat(log.c_str(), &stato) != 0 || !S_ISREG(stato.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(stato.st_size);
}

std::vector<std::string> righeNuove(const std::filesystem::path& log, std::uint64_t& offset) {
    // Never blocks on a pipe or a device put in the log's place.
    Descrittore file(::open(log.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd() < 0) return {};
    struct stat stato {};
    if (::fstat(file.fd(), &stato) != 0) {
        offset = 0;
        return {};
    }
    if (!S_ISREG(stato.st_mode)) return {};
    const auto fine = static_cast<std::uint64_t>(stato.st_size);
    if (fine < offset) offset = 0;
    if (fine == offset) return {};
    // The inner min keeps the unsigned subtraction from wrapping on a log under 1 MiB. With an
    // offset of 1000000 and a log of 5000000 bytes, reading starts at 3951424, so the first line
    // may be the tail of a longer one.
    const std::uint64_t inizio = std::max(offset, fine - std::min(fine, massimoDaLeggere));
    std::string letto(static_cast<std::size_t>(fine - inizio), '\0');
    std::size_t dentro = 0;
    while (dentro < letto.size()) {
        const ssize_t n = ::pread(file.fd(), letto.data() + dentro, letto.size() - dentro,
                                  static_cast<off_t>(inizio + dentro));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // cut meanwhile: what was there is what counts
        dentro += static_cast<std::size_t>(n);
    }
    letto.resize(dentro);
    offset = fine;
    const std::string testo = Utf8::riparato(letto);
    std::vector<std::string> righe;
    std::size_t da = 0;
    while (da < testo.size()) {
        std::size_t a = testo.find('\n', da);
        if (a == std::string::npos) a = testo.size();
        if (a > da) righe.emplace_back(testo, da, a - da);
        da = a + 1;
    }
    return righe;
}

std::optional<Punto> posizioneIn(std::string_view riga) {
    for (std::size_t at = riga.find("at "); at != std::string_view::npos;
         at = riga.find("at ", at + 1)) {
        // In "at 1919,540" x ends at the comma and y starts right after it. A chance match, such
        // as the one inside "that ", yields no number and the search goes on.
        const auto x = intero(riga, at + 3);
        if (!x || x->second >= riga.size() || riga[x->second] != ',') continue;
        const auto y = intero(riga, x->second + 1);
        if (!y) continue;
        if (std::abs(x->first) > massimaCoordinata || std::abs(y->first) > massimaCoordinata)
            return std::nullopt;
        return Punto{static_cast<double>(x->first), static_cast<double>(y->first)};
    }
    return std::nullopt;
}

std::optional<Passaggio> passaggio(std::string_view riga, std::string_view pc) {
    if (riga.find("switch from") == std::string_view::npos) return std::nullopt;
    // The closing quote is part of the search, so a screen called pc does not match a line that
    // names pc2.
    const std::string verso = "to \"" + std::string(pc) + "\"";
    Passaggio p;
    for (std::size_t i = riga.find(verso); i != std::string_view::npos;
         i = riga.find(verso, i + 1)) {
        // "to" as a word: "into" does not name the target.
        if (i == 0 || !lettera(riga[i - 1])) {
            p.versoPC = true;
            break;
        }
    }
    if (p.versoPC) p.entrata = posizioneIn(riga);
    // A switch towards another screen still returns a value, with versoPC false and no entry
    // point.
    return p;
}

bool ripartito(std::string_view riga) {
    return connessioneAccettata(riga) || riga.find("started server") != std::string_view::npos;
}

bool connessioneAccettata(std::string_view riga) {
    return riga.find("accepted client connection") != std::string_view::npos;
}

}  // namespace velarco::LogDeskflow
