#pragma once

#include <string>
#include <vector>

namespace velarco {

struct EsitoProcesso {
    int stato = -1;        // exit status; -1 when the program could not be started
    std::string uscita{};  // standard output and error as one stream, bytes as written
};

// Running other programs. A program is always started directly with its argument list, never
// through a shell, and inherits this process's environment. Safe from any thread; the calls
// that wait block the caller, so they belong off the main queue.
class Processi {
  public:
    virtual ~Processi() = default;

    // Runs `eseguibile` with `argomenti` and waits for it to exit, collecting its standard
    // output and standard error joined into one pipe, read to the end.
    virtual EsitoProcesso esegui(const std::string& eseguibile,
                                 const std::vector<std::string>& argomenti) = 0;

    // Runs it with output and errors sent to the null device and waits for it to exit. The
    // exit status; -1 when it could not be started.
    virtual int eseguiMuto(const std::string& eseguibile,
                           const std::vector<std::string>& argomenti) = 0;

    // Starts it with output and errors sent to the null device and returns at once; nobody
    // waits for it or reads its status. False when it could not be started.
    virtual bool avvia(const std::string& eseguibile,
                       const std::vector<std::string>& argomenti) = 0;
};

}  // namespace velarco
