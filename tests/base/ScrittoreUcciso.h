#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace velarco {

// A writer process for the crash tests: a program that saves settings one change at a time
// and writes one byte on its standard output after each save, killed at a random system call.
class ScrittoreUcciso {
  public:
    // Starts `programma` with `argomenti`, its output on a pipe.
    ScrittoreUcciso(const std::string& programma, const std::vector<std::string>& argomenti) {
        std::vector<char*> argv{const_cast<char*>(programma.c_str())};
        for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int tubo[2];
        EXPECT_EQ(::pipe2(tubo, O_CLOEXEC), 0);
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
        const int avviato =
            ::posix_spawn(&pid_, programma.c_str(), &azioni, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&azioni);
        ::close(tubo[1]);
        uscita_ = tubo[0];
        EXPECT_EQ(avviato, 0) << programma;
        if (avviato != 0) pid_ = 0;
    }
    ~ScrittoreUcciso() {
        if (pid_ != 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(uscita_);
    }
    ScrittoreUcciso(const ScrittoreUcciso&) = delete;
    ScrittoreUcciso& operator=(const ScrittoreUcciso&) = delete;

    bool avviato() const { return pid_ != 0; }

    // Waits for the next save, ten seconds at most; false at the end or timeout.
    bool salvato() {
        pollfd attesa{.fd = uscita_, .events = POLLIN, .revents = 0};
        char byte;
        return ::poll(&attesa, 1, 10'000) == 1 && ::read(uscita_, &byte, 1) == 1;
    }

    // Stops the running writer, lets it go on for `fermate` more system-call stops (entries and
    // exits), kills it there and waits for its end. More stops than one save makes take,
    // counted from wherever the writer was, put the kill anywhere in a save however fast the
    // machine: a kill sent at once lands mostly in the serialising, before any file is touched.
    void uccidiDopo(int fermate) {
        const bool seguito = ::ptrace(PTRACE_SEIZE, pid_, nullptr, PTRACE_O_EXITKILL) == 0 &&
                             ::ptrace(PTRACE_INTERRUPT, pid_, nullptr, nullptr) == 0;
        EXPECT_TRUE(seguito) << std::strerror(errno);
        for (int fermata = 0; seguito; ++fermata) {
            int stato = 0;
            if (::waitpid(pid_, &stato, __WALL) != pid_ || !WIFSTOPPED(stato)) break;
            if (fermata == fermate) break;
            ::ptrace(PTRACE_SYSCALL, pid_, nullptr, nullptr);
        }
        ::kill(pid_, SIGKILL);
        int stato = 0;
        EXPECT_EQ(::waitpid(pid_, &stato, 0), pid_);
        pid_ = 0;
    }

  private:
    pid_t pid_ = 0;
    int uscita_ = -1;
};

}  // namespace velarco
