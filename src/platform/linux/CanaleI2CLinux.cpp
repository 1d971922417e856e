#include "platform/linux/CanaleI2CLinux.h"

#include <sys/file.h>

#include <cerrno>
#include <vector>

namespace velarco {

namespace {

// What the errno of a failed i2c-dev call means for the transfer.
EsitoI2C esitoDi(int errore) {
    switch (errore) {
        // Another master on the bus (arbitration lost), or a driver holding the address.
        case EBUSY:
        case EAGAIN:
            return EsitoI2C::occupato;
        // How the kernel's adapters report a transfer nobody acknowledged.
        case ENXIO:
        case EREMOTEIO:
        case EIO:
            return EsitoI2C::nessunAck;
        default:
            return EsitoI2C::guasto;
    }
}

}  // namespace

CanaleI2CLinux::CanaleI2CLinux(ChiamateI2C& chiamate, int fd, std::uint8_t chip,
                               std::function<bool()> collegato)
    : chiamate_(chiamate), collegato_(std::move(collegato)), fd_(fd), chip_(chip) {}

CanaleI2CLinux::~CanaleI2CLinux() {
    chiudi();
}

EsitoI2C CanaleI2CLinux::scrivi(std::uint8_t chip, std::uint8_t indirizzoDati,
                                std::span<const std::uint8_t> dati) {
    std::lock_guard tenuto(mutex_);
    if (const EsitoI2C indirizzato = indirizza(chip); indirizzato != EsitoI2C::fatto) {
        return indirizzato;
    }
    std::vector<std::uint8_t> messaggio;
    messaggio.reserve(dati.size() + 1);
    messaggio.push_back(indirizzoDati);
    messaggio.insert(messaggio.end(), dati.begin(), dati.end());
    const ssize_t scritti = ripetiSeInterrotta(
        [&] { return chiamate_.scrivi(fd_, messaggio.data(), messaggio.size()); });
    return esito(scritti, messaggio.size());
}

EsitoI2C CanaleI2CLinux::leggi(std::uint8_t chip, std::uint8_t, std::span<std::uint8_t> dati) {
    std::lock_guard tenuto(mutex_);
    if (const EsitoI2C indirizzato = indirizza(chip); indirizzato != EsitoI2C::fatto) {
        return indirizzato;
    }
    const ssize_t letti =
        ripetiSeInterrotta([&] { return chiamate_.leggi(fd_, dati.data(), dati.size()); });
    return esito(letti, dati.size());
}

EsitoI2C CanaleI2CLinux::prenota() {
    std::lock_guard tenuto(mutex_);
    // Closed: the transfers will say so.
    if (fd_ < 0) return EsitoI2C::fatto;
    if (ripetiSeInterrotta([&] { return chiamate_.blocca(fd_, LOCK_EX | LOCK_NB); }) == 0) {
        prenotato_ = true;
        return EsitoI2C::fatto;
    }
    return errno == EWOULDBLOCK ? EsitoI2C::conteso : EsitoI2C::fatto;
}

void CanaleI2CLinux::libera() {
    std::lock_guard tenuto(mutex_);
    if (prenotato_ && fd_ >= 0) chiamate_.blocca(fd_, LOCK_UN);
    prenotato_ = false;
}

void CanaleI2CLinux::scollega() {
    std::lock_guard tenuto(mutex_);
    chiudi();
}

EsitoI2C CanaleI2CLinux::indirizza(std::uint8_t chip) {
    // Closed because the display went away: nothing there to acknowledge.
    if (fd_ < 0) return EsitoI2C::nessunAck;
    if (chip == chip_) return EsitoI2C::fatto;
    int esito = ripetiSeInterrotta([&] { return chiamate_.indirizza(fd_, chip); });
    // A kernel driver holds the address (ddcci at 0x37): the bus still carries our frames.
    if (esito != 0 && errno == EBUSY) {
        esito = ripetiSeInterrotta([&] { return chiamate_.forza(fd_, chip); });
    }
    if (esito != 0) {
        const int errore = errno;
        verificaCollegamento();
        return esitoDi(errore);
    }
    chip_ = chip;
    return EsitoI2C::fatto;
}

EsitoI2C CanaleI2CLinux::esito(ssize_t trasferiti, std::size_t chiesti) {
    if (trasferiti == static_cast<ssize_t>(chiesti)) return EsitoI2C::fatto;
    // Taken before the connector's status is read, which sets errno of its own.
    const EsitoI2C fallito = trasferiti < 0 ? esitoDi(errno) : EsitoI2C::corto;
    verificaCollegamento();
    return fallito;
}

void CanaleI2CLinux::verificaCollegamento() {
    if (collegato_ && !collegato_()) chiudi();
}

void CanaleI2CLinux::chiudi() {
    if (fd_ < 0) return;
    // Linux releases the descriptor even when close reports an error: never close it twice.
    chiamate_.chiudi(fd_);
    fd_ = -1;
    prenotato_ = false;  // the kernel dropped the flock with the descriptor
}

}  // namespace velarco
