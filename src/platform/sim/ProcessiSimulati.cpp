/*
 * Runs programs on the simulated computer by looking up an emulation under the given path and
 * adding an entry to the shared state's process list. The public methods are thin fronts on
 * lancia, which decides whether the program can start, waits out its duration on the simulated
 * clock if asked, and records the attempt even when nothing ran.
 */
#include "platform/sim/ProcessiSimulati.h"

#include <filesystem>
#include <system_error>

namespace velarco {

namespace {

bool eseguibile(const std::filesystem::path& file) {
    std::error_code errore;
    const auto stato = std::filesystem::status(file, errore);
    using std::filesystem::perms;
    return !errore && std::filesystem::is_regular_file(stato) &&
           (stato.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) !=
               perms::none;
}

}  // namespace

EsitoProcesso ProcessiSimulati::esegui(const std::string& eseguibile,
                                       const std::vector<std::string>& argomenti) {
    return lancia(eseguibile, argomenti, true);
}

int ProcessiSimulati::eseguiMuto(const std::string& eseguibile,
                                 const std::vector<std::string>& argomenti) {
    return lancia(eseguibile, argomenti, true).stato;
}

// The emulation has already run when this returns: only the wait for its duration is skipped. A
// stato of -1 is read as not started.
bool ProcessiSimulati::avvia(const std::string& eseguibile,
                             const std::vector<std::string>& argomenti) {
    return lancia(eseguibile, argomenti, false).stato != -1;
}

EsitoProcesso ProcessiSimulati::lancia(const std::string& percorso,
                                       const std::vector<std::string>& argomenti, bool attende) {
    const std::filesystem::path file = computer_->file(percorso);
    // True when file() hands the path back unchanged; such a path needs an executable file even if
    // an emulation is registered for it.
    const bool nellaHome = file == std::filesystem::path(percorso);
    auto programma = computer_->leggi([&](const ComputerSimulato::Stato& s) {
        const auto it = s.programmi.find(percorso);
        return it == s.programmi.end() ? std::optional<ComputerSimulato::ProgrammaSimulato>{}
                                       : it->second;
    });
    // A user's script needs its file; an installed tool is there whether or not a file is.
    const bool parte =
        programma ? (!nellaHome || ::velarco::eseguibile(file)) : ::velarco::eseguibile(file);
    // Taken before the wait: a 3 s program launched at 10 s is recorded with 10 s, although its
    // entry is added once it has ended.
    const Durata quando = computer_->orologio().adesso();
    EsitoProcesso esito;
    if (parte) {
        if (programma) {
            if (attende) computer_->orologio().attendi(programma->durata);
            esito = programma->esegui(argomenti);
        } else {
            esito = {0, ""};
        }
    }
    computer_->modifica([&](ComputerSimulato::Stato& s) {
        s.processi.push_back({percorso, argomenti, attende, esito.stato, quando});
    });
    return esito;
}

}  // namespace velarco
