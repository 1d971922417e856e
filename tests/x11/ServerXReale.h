#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace velarco {

// An X server of its own for the test (Xvfb, Xorg), started with `argomenti` (the program
// first) and "-displayfd 3": once it accepts connections it writes its display number there,
// so the test waits on that pipe, with a generous limit, instead of guessing. It lives until the
// object is destroyed, however often its clients come and go.
class ServerXReale {
  public:
    explicit ServerXReale(std::vector<std::string> argomenti) {
        int numero[2];
        if (::pipe2(numero, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, numero[1], 3);
        posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
        // Without -noreset the server starts over each time its last client leaves, and a test
        // connecting then is refused.
        argomenti.insert(argomenti.end(), {"-noreset", "-displayfd", "3"});
        std::vector<char*> argv;
        for (auto& a : argomenti) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &azioni, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&azioni);
        ::close(numero[1]);
        pollfd attesa{numero[0], POLLIN, 0};
        std::string letto;
        while (pid_ > 0 && letto.find('\n') == std::string::npos && ::poll(&attesa, 1, 30000) > 0) {
            char blocco[16];
            const ssize_t n = ::read(numero[0], blocco, sizeof blocco);
            if (n <= 0) break;
            letto.append(blocco, static_cast<std::size_t>(n));
        }
        ::close(numero[0]);
        if (letto.find('\n') != std::string::npos)
            display_ = ":" + letto.substr(0, letto.find('\n'));
    }
    ~ServerXReale() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ServerXReale(const ServerXReale&) = delete;
    ServerXReale& operator=(const ServerXReale&) = delete;

    // ":N"; empty when the server did not start.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace velarco
