/*
 * Runs a program to its end and returns its exit status with everything it wrote. esegui makes a
 * pipe for each stream, merges the environment and spawns the child; raccogli then drains both
 * pipes until they close or the time is up, and only after that is the child reaped. Draining
 * first matters, because a child that fills a pipe nobody reads would block and never exit.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace velarco {

// A program run to its end with extra environment variables, its output and errors
// collected; one that has not finished in `limite` is killed (stato -1).
struct Figlio {
    // Stays -1 unless the program exits by itself: a failed pipe or spawn and a death by signal
    // all leave it so.
    int stato = -1;
    std::string uscita, errori;

    static Figlio esegui(const std::vector<std::string>& argomenti,
                         const std::vector<std::string>& ambiente,
                         std::chrono::seconds limite = std::chrono::seconds(120)) {
        Figlio figlio;
        int out[2], err[2];
        // Close-on-exec leaves the child only the copies on 1 and 2, because dup2 clears the flag
        // on those.
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return figlio;
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_adddup2(&azioni, out[1], 1);
        posix_spawn_file_actions_adddup2(&azioni, err[1], 2);
        // The given variables replace the inherited ones of the same name.
        std::vector<std::string> variabili = ambiente;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string variabile = *e;
            // The "=" is kept in the name so that a given "PATHS=x" does not pass for a
            // replacement of "PATH=".
            const std::string nome = variabile.substr(0, variabile.find('=') + 1);
            bool sostituita = false;
            for (const auto& a : ambiente) sostituita |= a.starts_with(nome);
            if (!sostituita) variabili.push_back(variabile);
        }
        // These arrays only borrow the text of argomenti and variabili, so neither may change
        // before the spawn returns.
        std::vector<char*> argv, envp;
        for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
        for (const auto& v : variabili) envp.push_back(const_cast<char*>(v.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        pid_t pid = -1;
        // posix_spawn does not search the PATH, so the first argument must be there and be a path
        // to the program.
        const int avviato =
            ::posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), envp.data());
        // The write ends are closed next, before any reading: while the parent held one, read
        // would never report the end of the output.
        posix_spawn_file_actions_destroy(&azioni);
        ::close(out[1]);
        ::close(err[1]);
        if (avviato == 0) {
            figlio.raccogli(out[0], err[0], limite, pid);
            int stato = 0;
            ::waitpid(pid, &stato, 0);
            if (WIFEXITED(stato)) figlio.stato = WEXITSTATUS(stato);
        }
        ::close(out[0]);
        ::close(err[0]);
        return figlio;
    }

  private:
    void raccogli(int out, int err, std::chrono::seconds limite, pid_t pid) {
        const auto scadenza = std::chrono::steady_clock::now() + limite;
        pollfd attesi[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
        std::string* destinazioni[2] = {&uscita, &errori};
        int aperti = 2;
        while (aperti > 0) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                scadenza - std::chrono::steady_clock::now());
            // Less than a millisecond left rounds down to 0 and counts as expired. What was read
            // before the kill is kept.
            if (resta.count() <= 0 || ::poll(attesi, 2, static_cast<int>(resta.count())) == 0) {
                ::kill(pid, SIGKILL);
                return;
            }
            for (int i = 0; i < 2; ++i) {
                if (attesi[i].fd < 0 || attesi[i].revents == 0) continue;
                char blocco[4096];
                const ssize_t letti = ::read(attesi[i].fd, blocco, sizeof blocco);
                if (letti > 0) {
                    destinazioni[i]->append(blocco, static_cast<std::size_t>(letti));
                } else {
                    // poll skips negative descriptors, so the closed stream no longer wakes it
                    // while the other is still drained.
                    attesi[i].fd = -1;
                    --aperti;
                }
            }
        }
    }
};

}  // namespace velarco
