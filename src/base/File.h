#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ambiente.h"

namespace velarco {

// Replaces the file at `percorso` with `contenuto` whole: writes a temporary file in the same
// folder, flushes it to disk, renames it over the old one and flushes the folder, so a crash
// leaves either the old content or the new, never a mix. Creates missing parent folders and
// keeps the permissions of the file replaced. False when anything failed; the old file is
// then untouched.
bool scriviAtomico(const std::filesystem::path& percorso, std::string_view contenuto);

// The whole content of a file; none when it cannot be read.
std::optional<std::string> leggiFile(const std::filesystem::path& percorso);

// The user's home folder: HOME, else the password database, else "/" (where writes fail
// instead of landing in the working folder).
std::filesystem::path cartellaHome(const Ambiente& ambiente = ambienteDiSistema);

// XDG_CONFIG_HOME when set to an absolute path, else ~/.config.
std::filesystem::path cartellaConfigurazione(const Ambiente& ambiente = ambienteDiSistema);

}  // namespace velarco
