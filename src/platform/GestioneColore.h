#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velarco {

// The colour management's per-display profile assignment.
class GestioneColore {
  public:
    virtual ~GestioneColore() = default;

    // Gives the display with `uuid` (see InfoDisplay::uuid) the ICC profile in the file
    // `profilo`, for the current user only; with none, removes its custom profile so that the
    // display's factory profile applies again. True when the colour management accepted it.
    // Safe from any thread.
    virtual bool assegnaProfilo(const std::string& uuid,
                                const std::optional<std::filesystem::path>& profilo) = 0;
};

}  // namespace velarco
