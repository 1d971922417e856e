/*
 * Runs other programs without a shell and looks them up on a PATH. Every start goes through
 * lancia, and a pid it returns must be waited for once through attendi, or the child stays a
 * zombie. The three ways of running differ in what follows the start: esegui drains a pipe and
 * then waits, eseguiMuto just waits, and avvia leaves the waiting to a detached thread.
 */
#include "platform/linux/ProcessiLinux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

// The C library's own global, so it is declared outside the namespace.
extern char** environ;

namespace velarco {

namespace {

// How a child's output and errors are handled.
enum class Uscita { nulla, tubo };

// Starts the program; its pid, or -1. With a pipe, `lettura` gets its reading end.
pid_t lancia(const std::string& eseguibile, const std::vector<std::string>& argomenti,
             Uscita uscita, int& lettura) {
    lettura = -1;
    int tubo[2] = {-1, -1};
    posix_spawn_file_actions_t azioni;
    if (posix_spawn_file_actions_init(&azioni) != 0) return -1;
    if (uscita == Uscita::tubo) {
        // Close-on-exec keeps both ends out of children, including one started meanwhile by
        // another thread, whose copy of the writing end would hold back end of file. The dup2
        // copies below do not inherit the flag, so this child keeps its output.
        if (::pipe2(tubo, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&azioni);
            return -1;
        }
        posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDERR_FILENO);
    } else {
        // Output is opened first because errors are then made a copy of it.
        posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&azioni, STDOUT_FILENO, STDERR_FILENO);
    }
    // A program that reads its input meets end of file at once instead of waiting on the terminal.
    posix_spawn_file_actions_addopen(&azioni, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    // The array only borrows the strings' characters, which outlive the spawn call; the first
    // entry is the program's name and a null pointer ends the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(eseguibile.c_str()));
    for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int esito =
        ::posix_spawnp(&pid, eseguibile.c_str(), &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    // The parent must drop its writing end, or its own read would never see end of file.
    if (uscita == Uscita::tubo) {
        ::close(tubo[1]);
        if (esito == 0) {
            lettura = tubo[0];
        } else {
            ::close(tubo[0]);
        }
    }
    return esito == 0 ? pid : -1;
}

// Gives the exit code, 0 to 255, or -1 when a signal ended the child or waiting failed. A wait cut
// short by a signal is repeated.
int attendi(pid_t pid) {
    int stato = 0;
    while (::waitpid(pid, &stato, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

}  // namespace

EsitoProcesso ProcessiLinux::esegui(const std::string& eseguibile,
                                    const std::vector<std::string>& argomenti) {
    EsitoProcesso esito;
    int lettura = -1;
    const pid_t pid = lancia(eseguibile, argomenti, Uscita::tubo, lettura);
    if (pid < 0) return esito;
    char blocco[4096];
    // The pipe is emptied before waiting: a child blocked on a full pipe could never exit. End of
    // file comes once all holders of the writing end have closed it, including any process the
    // child left behind.
    while (true) {
        const ssize_t letti = ::read(lettura, blocco, sizeof blocco);
        if (letti > 0) {
            esito.uscita.append(blocco, static_cast<std::size_t>(letti));
        } else if (letti == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(lettura);
    esito.stato = attendi(pid);
    return esito;
}

int ProcessiLinux::eseguiMuto(const std::string& eseguibile,
                              const std::vector<std::string>& argomenti) {
    int lettura = -1;
    const pid_t pid = lancia(eseguibile, argomenti, Uscita::nulla, lettura);
    return pid < 0 ? -1 : attendi(pid);
}

bool ProcessiLinux::avvia(const std::string& eseguibile,
                          const std::vector<std::string>& argomenti) {
    int lettura = -1;
    const pid_t pid = lancia(eseguibile, argomenti, Uscita::nulla, lettura);
    if (pid < 0) return false;
    try {
        std::thread([pid] { attendi(pid); }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child stays a zombie until this process ends, which is
        // better than not starting it.
    }
    return true;
}

std::optional<std::filesystem::path> ProcessiLinux::cerca(std::string_view nome,
                                                          const std::optional<std::string>& path) {
    if (nome.empty() || nome.find('/') != std::string_view::npos || !path) return std::nullopt;
    std::string_view resto = *path;
    while (!resto.empty()) {
        const std::size_t fine = resto.find(':');
        const std::string_view cartella = resto.substr(0, fine);
        // Splits off one folder per turn: "/usr/bin::/bin" yields "/usr/bin", an empty entry, then
        // "/bin".
        resto = fine == std::string_view::npos ? std::string_view{} : resto.substr(fine + 1);
        // An empty entry would mean the working folder, which is no place to pick programs from.
        if (cartella.empty()) continue;
        const std::filesystem::path candidato = std::filesystem::path(cartella) / nome;
        std::error_code errore;
        // Folders can carry the execute permission too, so access alone would accept one.
        if (std::filesystem::is_regular_file(candidato, errore) &&
            ::access(candidato.c_str(), X_OK) == 0) {
            return candidato;
        }
    }
    return std::nullopt;
}

}  // namespace velarco
