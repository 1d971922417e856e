#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velarco {

// A folder for this user's sockets and locks that no one else can reach: a real folder (not a
// link), owned by this user, mode 0700. Only a folder that passed that check can be held.
class CartellaRuntime {
  public:
    // Creates `percorso`, the platform's runtime folder (Cartelle::runtime), with mode 0700
    // when it is missing, then checks it. None, with the reason (translated) in `errore`, when
    // it fails the check: nothing may then be read from it, written to it or sent to a socket
    // in it.
    static std::optional<CartellaRuntime> apri(const std::filesystem::path& percorso,
                                               std::string& errore);

    const std::filesystem::path& percorso() const { return percorso_; }

  private:
    explicit CartellaRuntime(std::filesystem::path percorso) : percorso_(std::move(percorso)) {}

    std::filesystem::path percorso_;
};

}  // namespace velarco
