#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../base/CartellaTemporanea.h"

namespace velarco {

// A folder of fake programs for a PATH of the test's own: each one, when run, writes its path
// and its arguments, NUL-separated, into one FIFO that the test reads.
class ProgrammiFinti {
  public:
    ProgrammiFinti() {
        std::filesystem::create_directory(bin());
        if (::mkfifo(fifo().c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
        apri();
    }
    ~ProgrammiFinti() { ::close(lettura_); }
    ProgrammiFinti(const ProgrammiFinti&) = delete;
    ProgrammiFinti& operator=(const ProgrammiFinti&) = delete;

    std::filesystem::path bin() const { return cartella_ / "bin"; }
    // The PATH value: the fake programs' folder only.
    std::string path() const { return bin().string(); }

    void aggiungi(const std::string& nome) {
        const std::filesystem::path programma = bin() / nome;
        std::ofstream(programma) << "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > '" << fifo().string()
                                 << "'\n";
        std::filesystem::permissions(programma, std::filesystem::perms::owner_all);
    }

    // The next run's path and arguments; none when no program ran within `limite`.
    std::optional<std::vector<std::string>> attendiChiamata(
        std::chrono::milliseconds limite = std::chrono::seconds(30)) {
        const auto scadenza = std::chrono::steady_clock::now() + limite;
        std::string dati;
        bool scritto = false;
        while (true) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                scadenza - std::chrono::steady_clock::now());
            pollfd attesa{lettura_, POLLIN, 0};
            if (resta.count() <= 0 || ::poll(&attesa, 1, static_cast<int>(resta.count())) <= 0) {
                return std::nullopt;
            }
            char blocco[4096];
            const ssize_t letti = ::read(lettura_, blocco, sizeof blocco);
            if (letti > 0) {
                dati.append(blocco, static_cast<std::size_t>(letti));
                scritto = true;
            } else if (letti == 0 && (scritto || (attesa.revents & POLLHUP) != 0)) {
                break;
            }
        }
        // The writer is gone: a fresh opening waits for the next one.
        ::close(lettura_);
        apri();
        std::vector<std::string> parti;
        std::size_t inizio = 0;
        for (std::size_t fine; (fine = dati.find('\0', inizio)) != std::string::npos;
             inizio = fine + 1) {
            parti.push_back(dati.substr(inizio, fine - inizio));
        }
        return parti;
    }

  private:
    std::filesystem::path fifo() const { return cartella_ / "chiamate"; }
    void apri() { lettura_ = ::open(fifo().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

    CartellaTemporanea cartella_;
    int lettura_ = -1;
};

}  // namespace velarco
