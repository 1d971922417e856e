#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velarco {

// Detached Ed25519 signatures in minisign's format, checked against one public key.
namespace FirmaMinisign {

// Whether `firma` (the .minisig file's text) is a signature of the file at `file` by `chiave`
// (the base64 line of a minisign public key), made over the file's BLAKE2b-512 hash, and its
// trusted comment, signed with it, is exactly `commento`. The file is read as a stream.
bool verifica(const std::filesystem::path& file, std::string_view firma, std::string_view chiave,
              std::string_view commento);

// The trusted comment a release of `versione` is signed with.
std::string commentoDi(std::string_view versione);

// The key's identifier (16 hex digits, as minisign prints it); none for a malformed key.
std::optional<std::string> identificativo(std::string_view chiave);

}  // namespace FirmaMinisign

}  // namespace velarco
