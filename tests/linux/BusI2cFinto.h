#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/Orologio.h"
#include "platform/sim/MonitorSimulato.h"

namespace velarco {

// The kernel's side of i2c-dev for buses wired to simulated monitors: what open,
// ioctl(I2C_SLAVE), read, write and close on /dev/i2c-N answer, with the faults real buses
// show. A write's first byte is the data address (DDC/CI's 0x51), the rest goes to the
// monitor; a read is the monitor's reply. Results follow the system calls' convention: -1
// with errno on failure. Used in process through a ChiamateI2C, and by the LD_PRELOAD
// library under the real calls. Thread-safe.
class BusI2cFinto {
  public:
    // How one bus behaves.
    struct Bus {
        // What answers at 0x37; none: nothing acknowledges (a display without DDC/CI).
        std::shared_ptr<MonitorSimulato> monitor{};
        std::uint8_t ingresso = 0;  // the monitor's input the cable is plugged into
        int erroreApertura = 0;     // open fails with this errno (EACCES)
        int erroreIndirizzo = 0;    // I2C_SLAVE fails with this errno (EBUSY)
        bool letturaCorta = false;  // every read delivers one byte less than asked
        // After this many transfers the adapter is gone: every later call fails with ENODEV.
        std::optional<int> sparisceDopo{};
        bool interruzioni = false;  // every call is interrupted once (EINTR) before it goes
    };

    // Buses from a description "N=MODEL[!FAULT...],...": MODEL one of the simulated profiles
    // (PA27JCV, VG27AQ, VA27EHE) or empty for a bus where nothing answers; FAULT one of
    // EACCES, EBUSY, corta, eintr, sparisceK. The monitors run on `orologio`, each with a
    // computer on behind the input its cable is in. None for a malformed description.
    static std::optional<std::map<int, Bus>> configura(std::string_view testo, Orologio& orologio);

    explicit BusI2cFinto(std::map<int, Bus> bus);

    // `fd` was opened on /dev/i2c-<bus>: 0, or -1 with errno (the caller then closes fd).
    int apri(int fd, int bus);
    int indirizza(int fd, unsigned long chip);
    ssize_t leggi(int fd, void* dati, std::size_t quanti);
    ssize_t scrivi(int fd, const void* dati, std::size_t quanti);
    void chiudi(int fd);

    // The cable is pulled from bus `n`: nothing acknowledges there any more. Gives what was
    // plugged in, to plug it again with attacca().
    std::shared_ptr<MonitorSimulato> stacca(int bus);
    void attacca(int bus, std::shared_ptr<MonitorSimulato> monitor);
    // What answers on bus `n` now; null when nothing does.
    std::shared_ptr<MonitorSimulato> monitor(int bus) const;

    bool gestisce(int fd) const;
    // Descriptors opened and not closed yet.
    std::size_t aperti() const;

    // N of a path <radice>/dev/i2c-N; none for any other path.
    static std::optional<int> busDi(std::string_view percorso, std::string_view radice);

  private:
    struct Aperto {
        int bus = 0;
        std::optional<std::uint8_t> chip{};
        bool interrotto = false;  // the call now being made was interrupted once already
    };
    // With the lock held: the open descriptor and its bus, or -1 with errno for a call that
    // must fail before it reaches the bus.
    int ammetti(int fd, Aperto*& aperto, Bus*& bus, bool trasferimento);

    mutable std::mutex mutex_;
    std::map<int, Bus> bus_;
    std::map<int, Aperto> aperti_;
    std::map<int, int> trasferimenti_;  // by bus
};

}  // namespace velarco
