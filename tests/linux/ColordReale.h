#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "../base/CartellaTemporanea.h"
#include "BusDiSistemaFinto.h"

extern char** environ;

namespace velarco {

// Debian's colord daemon on a private system bus of the test's own, its databases and
// profile store in a temporary folder: /var/lib/colord, where colord keeps them, is bound over
// by that folder in a mount namespace of colord's own (which needs root, as CI runs). It
// reads the system's standard profiles as usual. Started by avvia(), killed by ferma(); each
// returns once colord holds, or no longer holds, its name on the bus. `motivo()` says why it
// could not start.
class ColordReale {
  public:
    static constexpr const char* eseguibile = "/usr/libexec/colord";
    static constexpr const char* nome = "org.freedesktop.ColorManager";

    ColordReale() = default;
    ~ColordReale() { ferma(); }
    ColordReale(const ColordReale&) = delete;
    ColordReale& operator=(const ColordReale&) = delete;

    const std::string& indirizzo() const { return bus_.indirizzo(); }
    const std::string& motivo() const { return motivo_; }

    bool avvia() {
        if (pid_ > 0) return true;
        if (bus_.indirizzo().empty()) return fallisci("no dbus-daemon for the private bus");
        if (::access(eseguibile, X_OK) != 0) return fallisci("colord is not installed");
        if (::geteuid() != 0) return fallisci("colord's private store needs root");
        std::vector<std::string> variabili;
        for (char** v = environ; *v != nullptr; ++v) {
            if (std::string(*v).rfind("DBUS_SYSTEM_BUS_ADDRESS=", 0) != 0)
                variabili.emplace_back(*v);
        }
        variabili.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + bus_.indirizzo());
        std::vector<char*> envp;
        for (std::string& v : variabili) envp.push_back(v.data());
        envp.push_back(nullptr);
        const std::string dati = dati_.percorso().string();
        const std::string registro = (dati_ / "colord.log").string();
        const char* argv[] = {"unshare",
                              "--mount",
                              "--propagation",
                              "private",
                              "--",
                              "sh",
                              "-c",
                              "mount --bind \"$0\" /var/lib/colord && exec \"$1\" -v",
                              dati.c_str(),
                              eseguibile,
                              nullptr};
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_addopen(&azioni, 1, registro.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&azioni, 1, 2);
        const int esito = ::posix_spawnp(&pid_, "unshare", &azioni, nullptr,
                                         const_cast<char**>(argv), envp.data());
        posix_spawn_file_actions_destroy(&azioni);
        if (esito != 0) {
            pid_ = -1;
            return fallisci("unshare could not be started");
        }
        if (!attendiNome(true)) {
            ferma();
            return fallisci("colord did not take its name on the bus (see " + registro + ")");
        }
        return true;
    }

    void ferma() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int stato = 0;
        ::waitpid(pid_, &stato, 0);
        pid_ = -1;
        attendiNome(false);
    }

  private:
    bool fallisci(std::string perche) {
        motivo_ = std::move(perche);
        return false;
    }

    // Waits, on a connection of its own, until the name has an owner (or has none), reading
    // the bus's NameOwnerChanged signals; false when that does not happen within 30 s or
    // colord ended meanwhile.
    bool attendiNome(bool presente) {
        sd_bus* bus = nullptr;
        if (sd_bus_new(&bus) < 0) return false;
        bool fatto = false;
        if (sd_bus_set_address(bus, bus_.indirizzo().c_str()) >= 0 &&
            sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0 &&
            sd_bus_add_match(bus, nullptr,
                             "type='signal',member='NameOwnerChanged',"
                             "arg0='org.freedesktop.ColorManager'",
                             nullptr, nullptr) >= 0) {
            const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < scadenza) {
                sd_bus_message* risposta = nullptr;
                int ha = 0;
                if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "NameHasOwner", nullptr, &risposta,
                                       "s", nome) < 0 ||
                    sd_bus_message_read(risposta, "b", &ha) < 0) {
                    sd_bus_message_unref(risposta);
                    break;
                }
                sd_bus_message_unref(risposta);
                if ((ha != 0) == presente) {
                    fatto = true;
                    break;
                }
                if (presente) {
                    if (pid_ <= 0) break;
                    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                        pid_ = -1;
                        break;
                    }
                }
                while (sd_bus_process(bus, nullptr) > 0) {
                }
                sd_bus_wait(bus, 200'000);
            }
        }
        sd_bus_close_unref(bus);
        return fatto;
    }

    BusDiSistemaFinto bus_;
    CartellaTemporanea dati_;
    pid_t pid_ = -1;
    std::string motivo_;
};

}  // namespace velarco
