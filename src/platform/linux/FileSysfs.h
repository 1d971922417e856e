#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velarco {

// Reading sysfs attributes defensively: the tree may be a copy, a test's fake or damaged, so
// a "file" may be a folder, a pipe, a device or endless.
namespace FileSysfs {

// At most `massimo` bytes of the regular file at `percorso` (following links); none when it
// is missing, not a regular file or unreadable. Never blocks on a pipe or device.
std::optional<std::string> leggi(const std::filesystem::path& percorso, std::size_t massimo);
// The same for `nome` in the folder open as `cartella`: a folder's attributes read one after
// the other, without walking its whole path again for each.
std::optional<std::string> leggiIn(int cartella, const char* nome, std::size_t massimo);

// The first line of an attribute's text, without surrounding white space.
std::string primaRiga(std::string_view testo);

}  // namespace FileSysfs

}  // namespace velarco
