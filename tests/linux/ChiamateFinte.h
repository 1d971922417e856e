#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "BusI2cFinto.h"
#include "platform/linux/ChiamateI2C.h"

namespace velarco {

// The channel's system calls answered in process by a BusI2cFinto, with a log of every call.
// A node that does not exist under the root cannot be opened, as on the machine; descriptors
// are numbers of their own, far from the process's real ones. flock is the kernel's, on a
// descriptor of the node file each of ours keeps, so that another opener of the node (a
// test standing for another program) contends for it as on the machine.
class ChiamateFinte final : public ChiamateI2C {
  public:
    struct Chiamata {
        std::string nome;  // "apri", "indirizza", "forza", "blocca", "leggi", "scrivi", "chiudi"
        int fd = -1;
        std::size_t quanti = 0;            // bytes asked (reads) or handed (writes)
        std::vector<std::uint8_t> byte{};  // the bytes written
        long esito = 0;
    };

    ChiamateFinte(std::filesystem::path radice, BusI2cFinto& bus)
        : radice_(std::move(radice)), bus_(bus) {}
    ~ChiamateFinte() override {
        for (const auto& [fd, nodo] : nodi_) ::close(nodo);
    }
    ChiamateFinte(const ChiamateFinte&) = delete;
    ChiamateFinte& operator=(const ChiamateFinte&) = delete;

    int apri(const char* percorso) override {
        const std::optional<int> numero = BusI2cFinto::busDi(percorso, radice_.string());
        int fd = -1;
        if (!std::filesystem::exists(percorso)) {
            errno = ENOENT;
        } else if (!numero) {
            errno = ENXIO;
        } else {
            fd = prossimo_++;
            if (bus_.apri(fd, *numero) != 0) {
                fd = -1;
            } else {
                std::lock_guard tenuto(mutex_);
                nodi_[fd] = ::open(percorso, O_RDONLY | O_CLOEXEC);
            }
        }
        return static_cast<int>(registra({"apri", fd, 0, {}, fd}));
    }
    int indirizza(int fd, std::uint8_t chip) override {
        return static_cast<int>(registra({"indirizza", fd, chip, {}, bus_.indirizza(fd, chip)}));
    }
    int forza(int fd, std::uint8_t chip) override {
        return static_cast<int>(registra({"forza", fd, chip, {}, bus_.forza(fd, chip)}));
    }
    int blocca(int fd, int operazione) override {
        int nodo = -1;
        {
            std::lock_guard tenuto(mutex_);
            if (const auto trovato = nodi_.find(fd); trovato != nodi_.end()) nodo = trovato->second;
        }
        return static_cast<int>(registra(
            {"blocca", fd, static_cast<std::size_t>(operazione), {}, ::flock(nodo, operazione)}));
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
        {
            std::lock_guard tenuto(mutex_);
            if (const auto nodo = nodi_.extract(fd)) ::close(nodo.mapped());
        }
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
    std::map<int, int> nodi_;  // our descriptor -> the node's real one
    std::atomic<int> prossimo_{1000};
};

}  // namespace velarco
