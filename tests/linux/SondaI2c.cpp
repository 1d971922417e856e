// A program of the tests that talks to an i2c-dev node the way the field's DDC/CI programs do,
// to be run under the LD_PRELOAD library:
//
//   velarco-sonda-i2c NODE                  the bus's answers, one JSON object on stdout
//   velarco-sonda-i2c NODE traffico N SEED  threads exchange frames on the bus without pause
//                                           while SIGTERM comes N times, each at a random
//                                           moment; prints N once every signal was handled
//
// As the app does, the termination handler only writes to a pipe its main thread reads, and
// the main thread blocks the signal, so that it lands on a thread in the middle of a bus call.
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Esadecimale.h"

extern "C" int __open_2(const char* percorso, int opzioni);

namespace {

using Byte = std::vector<std::uint8_t>;
using velarco::esadecimale;

// The errno of a failed call, 0 for a successful one.
int esito(long risultato) {
    return risultato < 0 ? errno : 0;
}

// One I2C_RDWR of messages (address, bytes to write or a length to read): the bytes read by
// the last message, or the errno.
nlohmann::json rdwr(int fd, std::vector<std::pair<std::uint16_t, Byte>> scritti,
                    std::uint16_t chipLetto, std::size_t quantiLetti) {
    std::vector<i2c_msg> messaggi;
    for (auto& [chip, byte] : scritti) {
        messaggi.push_back({chip, 0, static_cast<std::uint16_t>(byte.size()), byte.data()});
    }
    Byte letti(quantiLetti);
    if (quantiLetti > 0) {
        messaggi.push_back(
            {chipLetto, I2C_M_RD, static_cast<std::uint16_t>(letti.size()), letti.data()});
    }
    i2c_rdwr_ioctl_data dati{messaggi.data(), static_cast<std::uint32_t>(messaggi.size())};
    const int fatti = ::ioctl(fd, I2C_RDWR, &dati);
    if (fatti < 0) return nlohmann::json{{"errno", errno}};
    return nlohmann::json{{"messaggi", fatti}, {"letti", esadecimale(letti)}};
}

int risposte(const char* nodo) {
    const int fd = __open_2(nodo, O_RDWR);
    if (fd < 0) return 1;
    nlohmann::json r;
    unsigned long funzioni = 0;
    r["funzioni"] = ::ioctl(fd, I2C_FUNCS, &funzioni) == 0 ? nlohmann::json(funzioni) : nullptr;

    // The EDID's first two blocks by plain calls: the offset written, then reads.
    Byte edid(256);
    const Byte zero{0x00};
    r["edid"] = ::ioctl(fd, I2C_SLAVE, 0x50) == 0 && ::write(fd, zero.data(), 1) == 1 &&
                        ::read(fd, edid.data(), 128) == 128 &&
                        ::read(fd, edid.data() + 128, 128) == 128
                    ? nlohmann::json(esadecimale(edid))
                    : nlohmann::json(errno);
    // Blocks 2 and 3 in one transfer through the segment pointer.
    r["segmento1"] = rdwr(fd, {{0x30, {0x01}}, {0x50, {0x00}}}, 0x50, 256);
    // Block 1 again: the segment pointer held for that transfer only.
    r["dopoSegmento"] = rdwr(fd, {{0x50, {0x80}}}, 0x50, 128);

    // A Get VCP of brightness: the request, the monitor's time, the reply.
    r["forza"] = esito(::ioctl(fd, I2C_SLAVE_FORCE, 0x37));
    r["richiesta"] = rdwr(fd, {{0x37, {0x51, 0x82, 0x01, 0x10, 0xAC}}}, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    r["risposta"] = rdwr(fd, {}, 0x37, 11);
    r["troppi"] = rdwr(fd, std::vector<std::pair<std::uint16_t, Byte>>(43, {0x37, {0x51}}), 0, 0);
    r["chipFuori"] = esito(::ioctl(fd, I2C_SLAVE, 0x80));
    r["altraRichiesta"] = esito(::ioctl(fd, 0x0799, 0));
    ::close(fd);
    std::printf("%s\n", r.dump().c_str());
    return 0;
}

int pipeTermine[2];

void termine(int) {
    const char byte = 't';
    [[maybe_unused]] const ssize_t scritto = ::write(pipeTermine[1], &byte, 1);
}

int traffico(const char* nodo, int volte, unsigned seme) {
    if (::pipe2(pipeTermine, O_CLOEXEC) != 0) return 1;
    struct sigaction azione {};
    azione.sa_handler = termine;
    ::sigemptyset(&azione.sa_mask);
    ::sigaction(SIGTERM, &azione, nullptr);

    std::atomic<long> scambi{0};
    std::atomic<bool> fine{false};
    std::vector<std::thread> fili;
    for (int i = 0; i < 3; ++i) {
        fili.emplace_back([&] {
            const int fd = ::open(nodo, O_RDWR | O_CLOEXEC);
            if (fd < 0 || ::ioctl(fd, I2C_SLAVE, 0x37) != 0) return;
            const Byte richiesta{0x51, 0x82, 0x01, 0x10, 0xAC};
            Byte risposta(11);
            while (!fine.load()) {
                [[maybe_unused]] ssize_t n = ::write(fd, richiesta.data(), richiesta.size());
                n = ::read(fd, risposta.data(), risposta.size());
                ++scambi;
            }
            ::close(fd);
        });
    }
    // Only the threads on the bus may take the signal.
    sigset_t termini;
    ::sigemptyset(&termini);
    ::sigaddset(&termini, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &termini, nullptr);

    std::mt19937 caso(seme);
    std::uniform_int_distribution<long> attesa(1, 40);
    int gestiti = 0;
    for (; gestiti < volte; ++gestiti) {
        const long dopo = scambi.load() + attesa(caso);
        while (scambi.load() < dopo) std::this_thread::yield();
        ::kill(::getpid(), SIGTERM);
        char byte = 0;
        if (::read(pipeTermine[0], &byte, 1) != 1) break;
    }
    fine = true;
    for (std::thread& filo : fili) filo.join();
    std::printf("%d\n", gestiti);
    return gestiti == volte ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return risposte(argv[1]);
    if (argc == 5 && std::string(argv[2]) == "traffico") {
        return traffico(argv[1], std::stoi(argv[3]), static_cast<unsigned>(std::stoul(argv[4])));
    }
    std::fprintf(stderr, "usage: velarco-sonda-i2c NODE [traffico N SEED]\n");
    return 2;
}
