/*
 * Backs the i2c-dev calls with the real ones: an override hands its arguments to one system call
 * and returns the result with errno untouched, as ripetiSeInterrotta needs to see EINTR.
 */
#include "platform/linux/ChiamateI2C.h"

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace velarco {

namespace {

struct ChiamateDelSistema final : ChiamateI2C {
    int apri(const char* percorso) override { return ::open(percorso, O_RDWR | O_CLOEXEC); }
    int indirizza(int fd, std::uint8_t chip) override {
        return ::ioctl(fd, I2C_SLAVE, static_cast<unsigned long>(chip));
    }
    int forza(int fd, std::uint8_t chip) override {
        return ::ioctl(fd, I2C_SLAVE_FORCE, static_cast<unsigned long>(chip));
    }
    int blocca(int fd, int operazione) override { return ::flock(fd, operazione); }
    ssize_t leggi(int fd, void* dati, std::size_t quanti) override {
        return ::read(fd, dati, quanti);
    }
    ssize_t scrivi(int fd, const void* dati, std::size_t quanti) override {
        return ::write(fd, dati, quanti);
    }
    int chiudi(int fd) override { return ::close(fd); }
};

}  // namespace

ChiamateI2C& ChiamateI2C::delSistema() {
    // Built once, on the first call, even when several threads arrive together; it has no fields,
    // so sharing it needs no lock.
    static ChiamateDelSistema chiamate;
    return chiamate;
}

}  // namespace velarco
