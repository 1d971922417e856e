#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "../base/CartellaTemporanea.h"

extern char** environ;

namespace velarco {

// A private system bus: a dbus-daemon of the test's own, on a socket in a temporary folder,
// that lets anyone own any name. Empty `indirizzo()` when it could not be started. It calls
// itself a session bus only so that the daemon, not being root, does not try to raise its
// file limit as a system bus does.
class BusDiSistemaFinto {
  public:
    BusDiSistemaFinto() {
        const std::string conf = (cartella_ / "bus.conf").string();
        std::ofstream(conf) << R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" << cartella_.percorso().string()
                            << R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, tubo[1], 3);
        const std::string fileConf = "--config-file=" + conf;
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(fileConf.c_str()),
                        const_cast<char*>("--nofork"), const_cast<char*>("--print-address=3"),
                        nullptr};
        if (::posix_spawnp(&pid_, "dbus-daemon", &azioni, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&azioni);
        ::close(tubo[1]);
        // The daemon prints its address once it listens.
        const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string letto;
        while (pid_ > 0 && letto.find('\n') == std::string::npos) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                scadenza - std::chrono::steady_clock::now());
            pollfd attesa{tubo[0], POLLIN, 0};
            if (resta.count() <= 0 || ::poll(&attesa, 1, static_cast<int>(resta.count())) <= 0) {
                break;
            }
            char blocco[512];
            const ssize_t letti = ::read(tubo[0], blocco, sizeof blocco);
            if (letti <= 0) break;
            letto.append(blocco, static_cast<std::size_t>(letti));
        }
        ::close(tubo[0]);
        if (letto.find('\n') != std::string::npos) indirizzo_ = letto.substr(0, letto.find('\n'));
    }
    ~BusDiSistemaFinto() { ferma(); }
    BusDiSistemaFinto(const BusDiSistemaFinto&) = delete;
    BusDiSistemaFinto& operator=(const BusDiSistemaFinto&) = delete;

    const std::string& indirizzo() const { return indirizzo_; }

    // The daemon goes away, and every connection with it.
    void ferma() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int stato = 0;
        ::waitpid(pid_, &stato, 0);
        pid_ = -1;
    }

  private:
    CartellaTemporanea cartella_;
    pid_t pid_ = -1;
    std::string indirizzo_;
};

// A connection to a bus that may take a name and send signals as logind does.
class ConnessioneFinta {
  public:
    explicit ConnessioneFinta(const std::string& indirizzo) {
        if (sd_bus_new(&bus_) < 0) return;
        if (sd_bus_set_address(bus_, indirizzo.c_str()) < 0 || sd_bus_set_bus_client(bus_, 1) < 0 ||
            sd_bus_start(bus_) < 0) {
            bus_ = sd_bus_close_unref(bus_);
        }
    }
    ~ConnessioneFinta() { sd_bus_close_unref(bus_); }
    ConnessioneFinta(const ConnessioneFinta&) = delete;
    ConnessioneFinta& operator=(const ConnessioneFinta&) = delete;

    bool connessa() const { return bus_ != nullptr; }
    bool prendiNome(const char* nome) {
        return bus_ != nullptr && sd_bus_request_name(bus_, nome, 0) >= 0;
    }

    // PrepareForSleep(dorme) from the login manager's object.
    bool prepareForSleep(bool dorme) {
        return emetti("PrepareForSleep", "b", static_cast<int>(dorme));
    }
    // The same signal with an argument of the wrong type.
    bool prepareForSleepStorto() { return emetti("PrepareForSleep", "s", "sì"); }

  private:
    template <class... Valori>
    bool emetti(const char* segnale, const char* tipi, Valori... valori) {
        return bus_ != nullptr &&
               sd_bus_emit_signal(bus_, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                  segnale, tipi, valori...) >= 0 &&
               sd_bus_flush(bus_) >= 0;
    }

    sd_bus* bus_ = nullptr;
};

}  // namespace velarco
