#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velarco {

// A sway of its own for the test, headless with two virtual outputs, its IPC socket at a path
// the test chooses (sway takes $SWAYSOCK when nothing is there yet). sway refuses to run as
// root, so under root it runs as nobody. The test waits for the socket to appear, with a
// generous limit, instead of guessing. Ended (and its folder removed) when destroyed.
class SwayReale {
  public:
    SwayReale() {
        char modello[] = "/tmp/velarco-sway-XXXXXX";
        if (::mkdtemp(modello) == nullptr) return;
        cartella_ = modello;
        // nobody writes its Wayland socket here.
        std::filesystem::permissions(cartella_, std::filesystem::perms::all);
        avvia();
    }
    ~SwayReale() {
        termina();
        std::error_code errore;
        if (!cartella_.empty()) std::filesystem::remove_all(cartella_, errore);
    }
    SwayReale(const SwayReale&) = delete;
    SwayReale& operator=(const SwayReale&) = delete;

    // Starts it again at the same socket, after termina().
    void avvia() {
        std::error_code errore;
        std::filesystem::remove(socket(), errore);  // sway takes $SWAYSOCK only when free
        const int avvisi = ::inotify_init1(IN_CLOEXEC);
        if (avvisi < 0) return;
        ::inotify_add_watch(avvisi, cartella_.c_str(), IN_CREATE);
        std::vector<std::string> argomenti;
        if (::geteuid() == 0)
            argomenti = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        argomenti.insert(argomenti.end(), {"/usr/bin/sway", "-c", "/dev/null"});
        std::vector<std::string> ambiente{"XDG_RUNTIME_DIR=" + cartella_.string(),
                                          "SWAYSOCK=" + socket(),
                                          "WLR_BACKENDS=headless",
                                          "WLR_HEADLESS_OUTPUTS=2",
                                          "WLR_LIBINPUT_NO_DEVICES=1",
                                          "WLR_RENDERER=pixman",
                                          "PATH=/usr/bin:/bin"};
        std::vector<char*> argv, envp;
        for (auto& a : argomenti) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : ambiente) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid_, argv[0], &azioni, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&azioni);
        pollfd attesa{avvisi, POLLIN, 0};
        while (pid_ > 0 && !std::filesystem::exists(socket()) && ::poll(&attesa, 1, 30000) > 0) {
            char eventi[4096];
            if (::read(avvisi, eventi, sizeof eventi) <= 0) break;
        }
        ::close(avvisi);
        pronto_ = pid_ > 0 && std::filesystem::exists(socket());
    }

    void termina() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        pronto_ = false;
    }

    bool pronto() const { return pronto_; }
    std::string socket() const { return (cartella_ / "ipc.sock").string(); }
    // The path of its Wayland socket, which it makes before the IPC one; empty without one.
    std::string waylandDisplay() const {
        std::error_code errore;
        for (const auto& voce : std::filesystem::directory_iterator(cartella_, errore)) {
            const std::string nome = voce.path().filename().string();
            if (nome.starts_with("wayland-") && !nome.ends_with(".lock")) return voce.path();
        }
        return {};
    }

  private:
    std::filesystem::path cartella_;
    pid_t pid_ = -1;
    bool pronto_ = false;
};

}  // namespace velarco
