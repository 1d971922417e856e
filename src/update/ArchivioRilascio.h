#pragma once

#include <cstdint>
#include <filesystem>

namespace velarco {

// A release archive (tar, xz or zstd compressed): one top folder "velarco/" holding the
// installed tree. Read with libarchive; nothing is written before every entry has passed.
namespace ArchivioRilascio {

constexpr const char* cartella = "velarco";
// Bounds on what an archive may declare, far above any real release.
constexpr std::int64_t massimoFile = 512LL << 20;
constexpr std::int64_t massimoTotale = 1LL << 30;

// Whether every entry is a folder, a regular file or a link that stays inside the tree, all
// under "velarco/", none absolute or with "..", and the sizes within the bounds.
bool controlla(const std::filesystem::path& archivio);

// Unpacks the archive into `destinazione` (which must exist), refusing on the way what
// controlla refuses. False when anything failed.
bool estrai(const std::filesystem::path& archivio, const std::filesystem::path& destinazione);

}  // namespace ArchivioRilascio

}  // namespace velarco
