#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace velarco {

// Replaces the file at `percorso` with `contenuto` whole: writes a temporary file beside it,
// flushes it to disk, renames it over the old one and flushes the folder, so a crash leaves
// either the old content or the new, never a mix. Every writer of the same file, in this
// process or in others, gets a temporary file of its own. A symbolic link is written through:
// its final target is replaced (the temporary file beside the target) and the link stays.
// Creates missing parent folders and keeps the permissions of the file replaced. The first
// write of a file in a process removes what writes killed midway left beside it
// (rimuoviTemporaneiAbbandonati). False when anything failed, with the system's reason in
// `errore`; the old file is then untouched.
bool scriviAtomico(const std::filesystem::path& percorso, std::string_view contenuto,
                   std::error_code& errore);
bool scriviAtomico(const std::filesystem::path& percorso, std::string_view contenuto);

// Removes the temporary files that writes of `percorso` (scriviAtomico) left behind when
// their process died before the rename. A temporary file that a live writer is still
// filling is left alone, whichever process it is in.
void rimuoviTemporaneiAbbandonati(const std::filesystem::path& percorso);

// For tests that need temporary names to collide: the random part of the names (12
// characters of [A-Za-z0-9]) comes from `sorgente` until it is set back to nullptr.
void nomiTemporaneiDa(std::string (*sorgente)());

// The whole content of a file; none when it cannot be read, with the system's reason in
// `errore` (no_such_file_or_directory when there is no such file).
std::optional<std::string> leggiFile(const std::filesystem::path& percorso,
                                     std::error_code& errore);
std::optional<std::string> leggiFile(const std::filesystem::path& percorso);

}  // namespace velarco
