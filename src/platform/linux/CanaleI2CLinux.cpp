#include "platform/linux/CanaleI2CLinux.h"

#include <vector>

namespace velarco {

CanaleI2CLinux::CanaleI2CLinux(ChiamateI2C& chiamate, int fd, std::uint8_t chip,
                               std::function<bool()> collegato)
    : chiamate_(chiamate), collegato_(std::move(collegato)), fd_(fd), chip_(chip) {}

CanaleI2CLinux::~CanaleI2CLinux() {
    chiudi();
}

bool CanaleI2CLinux::scrivi(std::uint8_t chip, std::uint8_t indirizzoDati,
                            std::span<const std::uint8_t> dati) {
    std::lock_guard tenuto(mutex_);
    if (!indirizza(chip)) return false;
    std::vector<std::uint8_t> messaggio;
    messaggio.reserve(dati.size() + 1);
    messaggio.push_back(indirizzoDati);
    messaggio.insert(messaggio.end(), dati.begin(), dati.end());
    const ssize_t scritti = ripetiSeInterrotta(
        [&] { return chiamate_.scrivi(fd_, messaggio.data(), messaggio.size()); });
    if (scritti == static_cast<ssize_t>(messaggio.size())) return true;
    verificaCollegamento();
    return false;
}

bool CanaleI2CLinux::leggi(std::uint8_t chip, std::uint8_t, std::span<std::uint8_t> dati) {
    std::lock_guard tenuto(mutex_);
    if (!indirizza(chip)) return false;
    const ssize_t letti =
        ripetiSeInterrotta([&] { return chiamate_.leggi(fd_, dati.data(), dati.size()); });
    if (letti == static_cast<ssize_t>(dati.size())) return true;
    verificaCollegamento();
    return false;
}

void CanaleI2CLinux::scollega() {
    std::lock_guard tenuto(mutex_);
    chiudi();
}

bool CanaleI2CLinux::indirizza(std::uint8_t chip) {
    if (fd_ < 0) return false;
    if (chip == chip_) return true;
    if (ripetiSeInterrotta([&] { return chiamate_.indirizza(fd_, chip); }) != 0) {
        verificaCollegamento();
        return false;
    }
    chip_ = chip;
    return true;
}

void CanaleI2CLinux::verificaCollegamento() {
    if (collegato_ && !collegato_()) chiudi();
}

void CanaleI2CLinux::chiudi() {
    if (fd_ < 0) return;
    // Linux releases the descriptor even when close reports an error: never close it twice.
    chiamate_.chiudi(fd_);
    fd_ = -1;
}

}  // namespace velarco
