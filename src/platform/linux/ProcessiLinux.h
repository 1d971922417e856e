#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Processi.h"

namespace velarco {

// Programs started with posix_spawn: never a shell, the environment inherited. A program
// started without waiting is reaped by a small thread of its own, so none is left a zombie.
class ProcessiLinux final : public Processi {
  public:
    EsitoProcesso esegui(const std::string& eseguibile,
                         const std::vector<std::string>& argomenti) override;
    int eseguiMuto(const std::string& eseguibile,
                   const std::vector<std::string>& argomenti) override;
    bool avvia(const std::string& eseguibile, const std::vector<std::string>& argomenti) override;

    // The first executable file called `nome` in the folders of `path` (a PATH value, folders
    // separated by ':'); none when there is none or `nome` is not a bare name.
    static std::optional<std::filesystem::path> cerca(std::string_view nome,
                                                      const std::optional<std::string>& path);
};

}  // namespace velarco
