#pragma once

#include <filesystem>
#include <string>

namespace velarco {

// An exclusive lock (flock) on a file, held for as long as this object lives. The kernel
// drops it when the process ends, however it ends, so a holder that crashed never leaves it
// taken. Programs this process starts do not inherit it.
class BloccoEsclusivo {
  public:
    enum class Stato {
        preso,     // this object holds the lock
        occupato,  // another holder has it
        errore,    // the file cannot be opened or locked: see errore()
    };

    // Tries once, without waiting; creates the file (mode 0600) when it is missing. A link in
    // its place is not followed.
    explicit BloccoEsclusivo(const std::filesystem::path& file);
    ~BloccoEsclusivo();
    BloccoEsclusivo(const BloccoEsclusivo&) = delete;
    BloccoEsclusivo& operator=(const BloccoEsclusivo&) = delete;

    Stato stato() const { return stato_; }
    // Why, translated, when the state is errore.
    const std::string& errore() const { return errore_; }

  private:
    int fd_ = -1;
    Stato stato_ = Stato::errore;
    std::string errore_;
};

}  // namespace velarco
