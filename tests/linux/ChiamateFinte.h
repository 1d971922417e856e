#pragma once

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "BusI2cFinto.h"
#include "platform/linux/ChiamateI2C.h"

namespace velarco {

// The channel's system calls answered in process by a BusI2cFinto, with a log of every call.
// A node that does not exist under the root cannot be opened, as on the machine; descriptors
// are numbers of their own, far from the process's real ones.
class ChiamateFinte final : public ChiamateI2C {
  public:
    struct Chiamata {
        std::string nome;  // "apri", "indirizza", "leggi", "scrivi", "chiudi"
        int fd = -1;
        std::size_t quanti = 0;            // bytes asked (reads) or handed (writes)
        std::vector<std::uint8_t> byte{};  // the bytes written
        long esito = 0;
    };

    ChiamateFinte(std::filesystem::path radice, BusI2cFinto& bus)
        : radice_(std::move(radice)), bus_(bus) {}

    int apri(const char* percorso) override {
        const std::optional<int> numero = BusI2cFinto::busDi(percorso, radice_.string());
        int fd = -1;
        if (!std::filesystem::exists(percorso)) {
            errno = ENOENT;
        } else if (!numero) {
            errno = ENXIO;
        } else {
            fd = prossimo_++;
            if (bus_.apri(fd, *numero) != 0) fd = -1;
        }
        return static_cast<int>(registra({"apri", fd, 0, {}, fd}));
    }
    int indirizza(int fd, std::uint8_t chip) override {
        return static_cast<int>(registra({"indirizza", fd, chip, {}, bus_.indirizza(fd, chip)}));
    }
    ssize_t leggi(int fd, void* dati, std::size_t quanti) override {
        return registra({"leggi", fd, quanti, {}, bus_.leggi(fd, dati, quanti)});
    }
    ssize_t scrivi(int fd, const void* dati, std::size_t quanti) override {
        const auto* byte = static_cast<const std::uint8_t*>(dati);
        return registra(
            {"scrivi", fd, quanti, {byte, byte + quanti}, bus_.scrivi(fd, dati, quanti)});
    }
    int chiudi(int fd) override {
        const bool aperto = bus_.gestisce(fd);
        bus_.chiudi(fd);
        if (!aperto) errno = EBADF;
        return static_cast<int>(registra({"chiudi", fd, 0, {}, aperto ? 0 : -1}));
    }

    std::vector<Chiamata> registro() const {
        std::lock_guard tenuto(mutex_);
        return registro_;
    }
    void svuota() {
        std::lock_guard tenuto(mutex_);
        registro_.clear();
    }
    // Calls of one kind in the log.
    std::vector<Chiamata> di(const std::string& nome) const {
        std::vector<Chiamata> trovate;
        for (const Chiamata& c : registro()) {
            if (c.nome == nome) trovate.push_back(c);
        }
        return trovate;
    }

  private:
    // Keeps errno as the call left it.
    long registra(Chiamata chiamata) {
        const int errore = errno;
        std::lock_guard tenuto(mutex_);
        registro_.push_back(std::move(chiamata));
        errno = errore;
        return registro_.back().esito;
    }

    std::filesystem::path radice_;
    BusI2cFinto& bus_;
    mutable std::mutex mutex_;
    std::vector<Chiamata> registro_;
    std::atomic<int> prossimo_{1000};
};

}  // namespace velarco
