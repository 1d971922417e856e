#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velarco {

class Processi;

// Turns a downloaded release archive into a verified copy of the new program, in order: the
// signature over the whole archive, the archive's entries, the unpacking, the manifest, and
// a run of the new program.
namespace Preparazione {

struct Esito {
    std::optional<std::filesystem::path> copia{};  // the new tree (holding bin/velarco)
    std::string errore{};                          // otherwise the failure's code: "firma" or "dmg"
};

// The application identifier a release's manifest must name.
constexpr const char* identificativo = "io.github.velarco.Velarco";
// How long the new program may take to print its version.
constexpr int secondiVersione = 10;

// `archivio` and `firma` lie in the working folder, where the new tree is unpacked into
// "nuova/". `chiave` is the maker's public key, `versione` the version the feed announced.
Esito prepara(const std::filesystem::path& archivio, const std::filesystem::path& firma,
              const std::string& versione, const std::string& chiave, Processi& processi);

}  // namespace Preparazione

}  // namespace velarco
