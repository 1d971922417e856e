#pragma once

#include <filesystem>

namespace velarco {

// Where files live. On a real machine these are the user's own folders and the machine's
// paths; a simulated machine keeps all of them inside its own folder, so the files it shares
// with the user's scripts are real files a test can read.
class Cartelle {
  public:
    virtual ~Cartelle() = default;

    // The user's home folder.
    virtual std::filesystem::path home() = 0;

    // A folder for this user's temporary files; it exists.
    virtual std::filesystem::path temporanea() = 0;

    // The user's configuration folder: the app keeps its settings file in its own folder
    // there ("velarco/preferenze.json"), and the desktop finds the entries it starts at login.
    virtual std::filesystem::path configurazione() = 0;

    // A folder for this user's sockets and locks, the same for every launch of this user
    // whatever environment it inherited. It may not exist yet; nothing is read from it or
    // written to it before CartellaRuntime has checked it.
    virtual std::filesystem::path runtime() = 0;

    // The user's colour-profile folder, where the ICC profiles given to displays are kept.
    virtual std::filesystem::path profiliColore() = 0;

    // Where the machine keeps an absolute path outside the home folder, such as
    // "/Applications/DisplayWidget Center.app/Contents/Resources": the path itself on a real
    // machine, the same path under the simulation's system folder on a simulated one.
    virtual std::filesystem::path sistema(const std::filesystem::path& assoluto) = 0;
};

}  // namespace velarco
