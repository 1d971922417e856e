#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace velarco {

// The system calls an i2c-dev channel makes, each with the calling convention of the call it
// stands for (a result of -1 with the reason in errno), so that tests can answer them with a
// simulated monitor. The system's own is one thin layer over open, ioctl, flock, read, write,
// close.
class ChiamateI2C {
  public:
    virtual ~ChiamateI2C() = default;

    // open(percorso, O_RDWR | O_CLOEXEC): a descriptor, or -1.
    virtual int apri(const char* percorso) = 0;
    // ioctl(fd, I2C_SLAVE, chip): the address later reads and writes go to; 0, or -1.
    virtual int indirizza(int fd, std::uint8_t chip) = 0;
    // ioctl(fd, I2C_SLAVE_FORCE, chip): the same, even where a kernel driver holds the address.
    virtual int forza(int fd, std::uint8_t chip) = 0;
    // flock(fd, operazione): how DDC/CI programs keep each other off the bus during an
    // exchange; 0, or -1 (EWOULDBLOCK: another holder has it).
    virtual int blocca(int fd, int operazione) = 0;
    virtual ssize_t leggi(int fd, void* dati, std::size_t quanti) = 0;
    virtual ssize_t scrivi(int fd, const void* dati, std::size_t quanti) = 0;
    virtual int chiudi(int fd) = 0;

    // The real calls.
    static ChiamateI2C& delSistema();
};

// Makes `chiamata` again for as long as a signal interrupts it (-1 with EINTR).
template <class Chiamata>
auto ripetiSeInterrotta(Chiamata chiamata) {
    for (;;) {
        const auto esito = chiamata();
        if (esito >= 0 || errno != EINTR) return esito;
    }
}

}  // namespace velarco
