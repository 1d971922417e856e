// LD_PRELOAD library: answers the i2c-dev calls a program makes on <VELARCO_RADICE>/dev/i2c-N
// with simulated monitors, so the real Linux backend runs end to end without hardware.
//
//   LD_PRELOAD=libvelarco_i2c_finto.so VELARCO_RADICE=/tmp/fake-root
//   VELARCO_I2C_FINTO="3=PA27JCV,5=VG27AQ,6=PA27JCV!EBUSY" velarco-ddc --vcp 0x10
//
// The description is BusI2cFinto::configura's; each bus serves the EDID its connector has
// under the root's sysfs. The node must exist under the root (a plain file will do). Once
// opened, the descriptor is moved onto /dev/null, and every intercepted call on it still
// enters the kernel once there before the simulated bus answers, so that `strace -c` counts
// the system calls the program really makes per transfer; flock goes to a descriptor of the
// node kept aside, so that programs contend for each bus as they do for the kernel's. At exit,
// descriptors left open are reported on the standard error.
//
// Whether a descriptor is ours is looked up without a lock, as a signal handler's write to
// its own pipe must never wait for a thread it interrupted in the middle of a bus call.
//
// With VELARCO_TEMPO_VIRTUALE set, the program's monotonic time is virtual: a sleep returns at
// once, having moved that clock on by its length, so the protocol's delays cost nothing while
// the program and the simulated monitors (which read the same clock) see them pass. Without
// it, both run on the real clock.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <time.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BusI2cFinto.h"
#include "base/OrologioReale.h"

namespace {

using namespace velarco;

// The next definition of each call (the C library's, or a sanitizer's), looked up on first
// use: a call may come before this library's initialisers have run.
template <class Funzione>
Funzione* cerca(const char* nome) {
    return reinterpret_cast<Funzione*>(::dlsym(RTLD_NEXT, nome));
}
auto* veraOpen() {
    static auto* const f = cerca<decltype(::open)>("open");
    return f;
}
auto* veraOpenat() {
    static auto* const f = cerca<decltype(::openat)>("openat");
    return f;
}
auto* veraIoctl() {
    static auto* const f = cerca<decltype(::ioctl)>("ioctl");
    return f;
}
auto* veraRead() {
    static auto* const f = cerca<decltype(::read)>("read");
    return f;
}
auto* veraWrite() {
    static auto* const f = cerca<decltype(::write)>("write");
    return f;
}
auto* veraClose() {
    static auto* const f = cerca<decltype(::close)>("close");
    return f;
}
auto* veraClockGettime() {
    static auto* const f = cerca<decltype(::clock_gettime)>("clock_gettime");
    return f;
}
auto* veraNanosleep() {
    static auto* const f = cerca<decltype(::nanosleep)>("nanosleep");
    return f;
}
auto* veraClockNanosleep() {
    static auto* const f = cerca<decltype(::clock_nanosleep)>("clock_nanosleep");
    return f;
}

bool tempoVirtuale() {
    static const bool attivo = std::getenv("VELARCO_TEMPO_VIRTUALE") != nullptr;
    return attivo;
}
// How far the virtual monotonic clock is ahead of the real one.
std::atomic<std::int64_t> avantiNs{0};

constexpr std::int64_t nsPerSecondo = 1'000'000'000;
std::int64_t ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * nsPerSecondo + t.tv_nsec;
}
bool monotono(clockid_t orologio) {
    return orologio == CLOCK_MONOTONIC || orologio == CLOCK_MONOTONIC_RAW ||
           orologio == CLOCK_MONOTONIC_COARSE || orologio == CLOCK_BOOTTIME;
}
auto* veraFlock() {
    static auto* const f = cerca<decltype(::flock)>("flock");
    return f;
}
auto* veraFstatfs() {
    static auto* const f = cerca<decltype(::fstatfs64)>("fstatfs64");
    return f;
}

// By descriptor number: whether it is a bus descriptor of ours, and the node's descriptor kept
// for it. Constant-initialised, so usable before any initialiser and in signal handlers.
constexpr int massimoDescrittori = 4096;
std::atomic<int> nodi[massimoDescrittori] = {};
std::atomic<bool> nostri[massimoDescrittori] = {};

struct Finto {
    std::string radice;
    OrologioReale orologio;
    std::unique_ptr<BusI2cFinto> bus;

    Finto() {
        const char* r = std::getenv("VELARCO_RADICE");
        const char* descrizione = std::getenv("VELARCO_I2C_FINTO");
        radice = r != nullptr ? r : "";
        auto configurati =
            BusI2cFinto::configura(descrizione != nullptr ? descrizione : "", orologio);
        if (!configurati) {
            std::fprintf(stderr, "velarco_i2c_finto: bad VELARCO_I2C_FINTO \"%s\"\n",
                         descrizione != nullptr ? descrizione : "");
            configurati.emplace();
        }
        BusI2cFinto::leggiEdid(*configurati, radice);
        bus = std::make_unique<BusI2cFinto>(std::move(*configurati));
    }
    ~Finto() {
        if (const std::size_t aperti = bus->aperti(); aperti > 0) {
            std::fprintf(stderr, "velarco_i2c_finto: %zu descriptors left open\n", aperti);
        }
    }
};

Finto& finto() {
    static Finto stato;
    return stato;
}

bool nostro(int fd) {
    return fd >= 0 && fd < massimoDescrittori && nostri[fd].load(std::memory_order_acquire);
}

// After the real open of `percorso` gave `fd`: takes it over when it is a simulated bus.
int prendi(const char* percorso, int fd, int opzioni) {
    const char* radice = std::getenv("VELARCO_RADICE");
    if (fd < 0 || percorso == nullptr || radice == nullptr || radice[0] == '\0') return fd;
    const std::optional<int> numero = BusI2cFinto::busDi(percorso, radice);
    if (!numero) return fd;
    Finto& stato = finto();
    const int errore = fd >= massimoDescrittori            ? EMFILE
                       : stato.bus->apri(fd, *numero) != 0 ? errno
                                                           : 0;
    if (errore != 0) {
        veraClose()(fd);
        errno = errore;
        return -1;
    }
    nodi[fd].store(::fcntl(fd, F_DUPFD_CLOEXEC, 0), std::memory_order_release);
    const int nulla = veraOpen()("/dev/null", O_RDWR | O_CLOEXEC);
    if (nulla >= 0) {
        ::dup3(nulla, fd, opzioni & O_CLOEXEC);
        veraClose()(nulla);
    }
    nostri[fd].store(true, std::memory_order_release);
    return fd;
}

// Whether `fd` is open on the fake root's sys/.
bool inSys(int fd) {
    const char* radice = std::getenv("VELARCO_RADICE");
    if (radice == nullptr || radice[0] == '\0') return false;
    char percorso[4096];
    const std::string collegamento = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t lungo = ::readlink(collegamento.c_str(), percorso, sizeof percorso);
    if (lungo <= 0) return false;
    std::string sys = std::string(radice);
    if (!sys.ends_with('/')) sys += '/';
    sys += "sys";
    const std::string_view letto(percorso, static_cast<std::size_t>(lungo));
    return letto == sys || letto.starts_with(sys + "/");
}

mode_t modoDi(int opzioni, va_list& argomenti) {
    return (opzioni & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(argomenti, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* percorso, int opzioni, ...) {
    va_list argomenti;
    va_start(argomenti, opzioni);
    const mode_t modo = modoDi(opzioni, argomenti);
    va_end(argomenti);
    return prendi(percorso, veraOpen()(percorso, opzioni, modo), opzioni);
}

int open64(const char* percorso, int opzioni, ...) {
    va_list argomenti;
    va_start(argomenti, opzioni);
    const mode_t modo = modoDi(opzioni, argomenti);
    va_end(argomenti);
    return prendi(percorso, veraOpen()(percorso, opzioni, modo), opzioni);
}

// What the C library's fortified open calls turn into.
int __open_2(const char* percorso, int opzioni) {
    return prendi(percorso, veraOpen()(percorso, opzioni, 0), opzioni);
}

int __open64_2(const char* percorso, int opzioni) {
    return prendi(percorso, veraOpen()(percorso, opzioni, 0), opzioni);
}

int openat(int cartella, const char* percorso, int opzioni, ...) {
    va_list argomenti;
    va_start(argomenti, opzioni);
    const mode_t modo = modoDi(opzioni, argomenti);
    va_end(argomenti);
    const int fd = veraOpenat()(cartella, percorso, opzioni, modo);
    // Only absolute paths name a bus here (a failed open may have had no path at all).
    return fd >= 0 && percorso[0] == '/' ? prendi(percorso, fd, opzioni) : fd;
}

int openat64(int cartella, const char* percorso, int opzioni, ...) {
    va_list argomenti;
    va_start(argomenti, opzioni);
    const mode_t modo = modoDi(opzioni, argomenti);
    va_end(argomenti);
    const int fd = veraOpenat()(cartella, percorso, opzioni, modo);
    return fd >= 0 && percorso[0] == '/' ? prendi(percorso, fd, opzioni) : fd;
}

int ioctl(int fd, unsigned long richiesta, ...) {
    va_list argomenti;
    va_start(argomenti, richiesta);
    void* argomento = va_arg(argomenti, void*);
    va_end(argomenti);
    if (!nostro(fd)) return veraIoctl()(fd, richiesta, argomento);
    veraIoctl()(fd, richiesta, argomento);  // /dev/null refuses it; the bus answers below
    BusI2cFinto& bus = *finto().bus;
    switch (richiesta) {
        case I2C_SLAVE:
            return bus.indirizza(fd, reinterpret_cast<unsigned long>(argomento));
        case I2C_SLAVE_FORCE:
            return bus.forza(fd, reinterpret_cast<unsigned long>(argomento));
        case I2C_FUNCS:
            if (argomento == nullptr) break;
            *static_cast<unsigned long*>(argomento) = BusI2cFinto::funzioni;
            return 0;
        case I2C_RDWR:
            if (argomento == nullptr) break;
            return bus.trasferisci(fd, *static_cast<const i2c_rdwr_ioctl_data*>(argomento));
        default:
            errno = ENOTTY;
            return -1;
    }
    errno = EFAULT;
    return -1;
}

int flock(int fd, int operazione) {
    if (!nostro(fd)) return veraFlock()(fd, operazione);
    return veraFlock()(nodi[fd].load(std::memory_order_acquire), operazione);
}

ssize_t read(int fd, void* dati, size_t quanti) {
    if (!nostro(fd)) return veraRead()(fd, dati, quanti);
    veraRead()(fd, dati, 0);
    return finto().bus->leggi(fd, dati, quanti);
}

ssize_t write(int fd, const void* dati, size_t quanti) {
    if (!nostro(fd)) return veraWrite()(fd, dati, quanti);
    veraWrite()(fd, dati, quanti);
    return finto().bus->scrivi(fd, dati, quanti);
}

// The udev library takes for sysfs only what the kernel says is one: the fake root's sys/ says
// so, for the outside clients that enumerate i2c-dev through it.
int fstatfs64(int fd, struct statfs64* stato) {
    const int esito = veraFstatfs()(fd, stato);
    if (esito == 0 && inSys(fd)) stato->f_type = SYSFS_MAGIC;
    return esito;
}

int fstatfs(int fd, struct statfs* stato) {
    return fstatfs64(fd, reinterpret_cast<struct statfs64*>(stato));
}

int close(int fd) {
    if (nostro(fd)) {
        nostri[fd].store(false, std::memory_order_release);
        veraClose()(nodi[fd].exchange(-1));
        finto().bus->chiudi(fd);
    }
    return veraClose()(fd);
}

int clock_gettime(clockid_t orologio, timespec* t) {
    const int esito = veraClockGettime()(orologio, t);
    if (esito != 0 || !tempoVirtuale() || !monotono(orologio)) return esito;
    const std::int64_t virtuale = ns(*t) + avantiNs.load();
    t->tv_sec = static_cast<time_t>(virtuale / nsPerSecondo);
    t->tv_nsec = static_cast<long>(virtuale % nsPerSecondo);
    return 0;
}

int nanosleep(const timespec* durata, timespec* resto) {
    if (!tempoVirtuale()) return veraNanosleep()(durata, resto);
    avantiNs += ns(*durata);
    if (resto != nullptr) *resto = {};
    return 0;
}

int clock_nanosleep(clockid_t orologio, int opzioni, const timespec* durata, timespec* resto) {
    if (!tempoVirtuale() || !monotono(orologio))
        return veraClockNanosleep()(orologio, opzioni, durata, resto);
    std::int64_t attesa = ns(*durata);
    if ((opzioni & TIMER_ABSTIME) != 0) {
        timespec adesso{};
        clock_gettime(orologio, &adesso);
        attesa -= ns(adesso);
    }
    if (attesa > 0) avantiNs += attesa;
    if (resto != nullptr && (opzioni & TIMER_ABSTIME) == 0) *resto = {};
    return 0;
}

}  // extern "C"
