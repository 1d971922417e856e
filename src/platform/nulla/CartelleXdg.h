#pragma once

#include <filesystem>
#include <utility>

#include "base/Ambiente.h"
#include "platform/Cartelle.h"

namespace velarco {

// The folders of a desktop user by the XDG base directory rules, read from `ambiente` at every
// call; the machine's paths are themselves.
class CartelleXdg final : public Cartelle {
  public:
    explicit CartelleXdg(Ambiente ambiente = ambienteDiSistema) : ambiente_(std::move(ambiente)) {}

    // HOME, else the password database, else "/" (where writes fail instead of landing in the
    // working folder).
    std::filesystem::path home() override;
    // TMPDIR, else /tmp.
    std::filesystem::path temporanea() override;
    // XDG_CONFIG_HOME when set to an absolute path, else ~/.config.
    std::filesystem::path configurazione() override;
    // XDG_RUNTIME_DIR when it is an absolute path, else velarco/runtime in the cache folder,
    // inside the user's own home (making the cache's velarco folder when it is missing).
    std::filesystem::path runtime() override;
    // The data folder's "icc", where colour managers look for the user's own profiles.
    std::filesystem::path profiliColore() override;
    std::filesystem::path sistema(const std::filesystem::path& assoluto) override;

    // XDG_DATA_HOME when set to an absolute path, else ~/.local/share.
    std::filesystem::path dati();
    // XDG_CACHE_HOME when set to an absolute path, else ~/.cache.
    std::filesystem::path cache();

  private:
    Ambiente ambiente_;
};

}  // namespace velarco
