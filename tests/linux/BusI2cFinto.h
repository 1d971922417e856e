#pragma once

#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/Orologio.h"
#include "platform/sim/MonitorSimulato.h"

namespace velarco {

// The kernel's side of i2c-dev for buses wired to simulated monitors: what open, ioctl
// (I2C_SLAVE, I2C_SLAVE_FORCE, I2C_FUNCS, I2C_RDWR), read, write and close on /dev/i2c-N
// answer, with the faults real buses show. At 0x37 a write's first byte is the data address
// (DDC/CI's 0x51), the rest goes to the monitor, and a read is the monitor's reply. At 0x50
// the connector's EDID answers as a display's EEPROM does: a one-byte write sets the offset,
// reads go on from it, and the segment written at 0x30 picks the 256-byte block pair of
// a longer EDID for the next transfer. Results follow the system calls' convention: -1 with
// errno on failure. Used in process through a ChiamateI2C, and by the LD_PRELOAD library
// under the real calls. Thread-safe; flock is the kernel's, on the node itself.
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
        // The connector's EDID, served at 0x50; empty: nothing acknowledges there.
        std::vector<std::uint8_t> edid{};
    };

    // Buses from a description "N=MODEL[!FAULT...],...": MODEL one of the simulated profiles
    // (PA27JCV, VG27AQ, VA27EHE) or empty for a bus where nothing answers; FAULT one of
    // EACCES, EBUSY, corta, eintr, sparisceK. The monitors run on `orologio`, each with a
    // computer on behind the input its cable is in. None for a malformed description.
    static std::optional<std::map<int, Bus>> configura(std::string_view testo, Orologio& orologio);
    // Gives each bus the EDID of the connector whose DDC bus it is under `radice`'s sysfs.
    static void leggiEdid(std::map<int, Bus>& bus, const std::filesystem::path& radice);

    // What I2C_FUNCS answers: a GPU's DDC bus does plain I2C transfers, and SMBus by emulation.
    static constexpr unsigned long funzioni = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;

    explicit BusI2cFinto(std::map<int, Bus> bus);

    // `fd` was opened on /dev/i2c-<bus>: 0, or -1 with errno (the caller then closes fd).
    int apri(int fd, int bus);
    int indirizza(int fd, unsigned long chip);
    // I2C_SLAVE_FORCE: as indirizza, and a driver holding the address (EBUSY) is no obstacle.
    int forza(int fd, unsigned long chip);
    // I2C_RDWR: the messages one after the other, each to its own address; the number of
    // messages, or -1 with errno at the first that fails.
    int trasferisci(int fd, const i2c_rdwr_ioctl_data& dati);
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
    // Where the EDID's next byte comes from, on one bus.
    struct PosizioneEdid {
        std::size_t offset = 0;
        std::uint8_t segmento = 0;
    };
    // With the lock held: the open descriptor and its bus, or -1 with errno for a call that
    // must fail before it reaches the bus.
    int ammetti(int fd, Aperto*& aperto, Bus*& bus, bool trasferimento);
    int indirizzaConLock(int fd, unsigned long chip, bool forzando);
    // With the lock held, the call admitted: one transfer to `chip`; the bytes moved or -1.
    ssize_t scriviA(int numero, Bus& bus, std::uint8_t chip, std::span<const std::uint8_t> byte);
    ssize_t leggiDa(int numero, Bus& bus, std::uint8_t chip, std::span<std::uint8_t> byte);

    mutable std::mutex mutex_;
    std::map<int, Bus> bus_;
    std::map<int, Aperto> aperti_;
    std::map<int, int> trasferimenti_;  // by bus
    std::map<int, PosizioneEdid> edid_;  // by bus
};

}  // namespace velarco
