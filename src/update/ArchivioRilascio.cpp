/*
 * Checks a release archive and unpacks it, entry by entry, with one shared rule for what an entry
 * may be. The check reads the whole archive and writes nothing; the extraction applies the same
 * rule again to each entry just before writing it, so it does not rely on an earlier check. Names,
 * link targets and sizes are judged by the rule, with a running total that each pass starts at
 * zero. The first entry refused or read with an error ends the pass.
 */
#include "update/ArchivioRilascio.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace velarco::ArchivioRilascio {

namespace {

using Lettore = std::unique_ptr<archive, decltype(&archive_read_free)>;

// Accepts only tar, with xz or zstd compression as the filters enabled here. A file that cannot be
// opened gives an empty pointer, which both callers test.
Lettore apri(const std::filesystem::path& archivio) {
    Lettore lettore(archive_read_new(), archive_read_free);
    archive_read_support_filter_xz(lettore.get());
    archive_read_support_filter_zstd(lettore.get());
    archive_read_support_format_tar(lettore.get());
    if (archive_read_open_filename(lettore.get(), archivio.c_str(), 1 << 16) != ARCHIVE_OK) {
        lettore.reset();
    }
    return lettore;
}

// The path's pieces, none empty or "." ; none when a piece is "..".
std::optional<std::vector<std::string_view>> pezzi(std::string_view percorso) {
    // "velarco/./bin//app" gives "velarco", "bin", "app". The pieces are views into the caller's
    // text and last only as long as it does.
    std::vector<std::string_view> elenco;
    while (!percorso.empty()) {
        const std::size_t fine = percorso.find('/');
        const std::string_view pezzo = percorso.substr(0, fine);
        if (pezzo == "..") return std::nullopt;
        if (!pezzo.empty() && pezzo != ".") elenco.push_back(pezzo);
        if (fine == std::string_view::npos) break;
        percorso.remove_prefix(fine + 1);
    }
    return elenco;
}

// A link's target, resolved from the folder holding the link, must stay under "velarco/".
bool collegamentoInterno(const std::vector<std::string_view>& voce, std::string_view bersaglio) {
    if (bersaglio.empty() || bersaglio.starts_with('/')) return false;
    // Starts from the link's folder, so `voce` must not be empty; accettabile() asks for two
    // pieces before calling this.
    std::vector<std::string_view> risolto(voce.begin(), voce.end() - 1);
    while (!bersaglio.empty()) {
        const std::size_t fine = bersaglio.find('/');
        const std::string_view pezzo = bersaglio.substr(0, fine);
        if (pezzo == "..") {
            // Tested at every step, not just at the end. For "velarco/bin/app", "../lib/x"
            // resolves to "velarco/lib/x", but "../../velarco/x" is refused at its second "..",
            // although it would come back.
            if (risolto.size() <= 1) return false;
            risolto.pop_back();
        } else if (!pezzo.empty() && pezzo != ".") {
            risolto.push_back(pezzo);
        }
        if (fine == std::string_view::npos) break;
        bersaglio.remove_prefix(fine + 1);
    }
    // The target must be something below the top folder, not the folder itself.
    return risolto.size() >= 2;
}

bool accettabile(archive_entry* voce, std::int64_t& totale) {
    const char* nome = archive_entry_pathname(voce);
    if (!nome || nome[0] == '/' || archive_entry_hardlink(voce)) return false;
    const auto parti = pezzi(nome);
    if (!parti || parti->empty() || (*parti)[0] != cartella) return false;
    const std::int64_t dimensione = archive_entry_size(voce);
    if (dimensione < 0 || dimensione > massimoFile) return false;
    // Added up over all entries, so many files within the single limit still cannot pass the limit
    // for the whole.
    totale += dimensione;
    if (totale > massimoTotale) return false;
    switch (archive_entry_filetype(voce)) {
        case AE_IFDIR:
            return true;
        case AE_IFREG:
            // Only a directory may bear the bare top name; a file or link called that would take
            // the folder's place.
            return parti->size() >= 2;
        case AE_IFLNK: {
            const char* bersaglio = archive_entry_symlink(voce);
            return parti->size() >= 2 && bersaglio && collegamentoInterno(*parti, bersaglio);
        }
        default:
            return false;
    }
}

}  // namespace

bool controlla(const std::filesystem::path& archivio) {
    Lettore lettore = apri(archivio);
    if (!lettore) return false;
    archive_entry* voce = nullptr;
    std::int64_t totale = 0;
    bool alcuna = false;
    for (;;) {
        const int esito = archive_read_next_header(lettore.get(), &voce);
        // An archive without a single entry is no release.
        if (esito == ARCHIVE_EOF) return alcuna;
        // Anything but ARCHIVE_OK refuses the archive, libarchive's warnings included.
        if (esito != ARCHIVE_OK || !accettabile(voce, totale)) return false;
        alcuna = true;
        // Reading through the data catches a body cut short, and counts what is really there.
        if (archive_read_data_skip(lettore.get()) != ARCHIVE_OK) return false;
    }
}

// On failure, the entries already written stay in `destinazione`; they are not removed here.
bool estrai(const std::filesystem::path& archivio, const std::filesystem::path& destinazione) {
    Lettore lettore = apri(archivio);
    if (!lettore) return false;
    std::unique_ptr<archive, decltype(&archive_write_free)> disco(archive_write_disk_new(),
                                                                  archive_write_free);
    // As a second barrier, libarchive itself refuses paths with ".." and writing through symbolic
    // links. The test sees the full path, so `destinazione` must hold no ".." either.
    archive_write_disk_set_options(disco.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM |
                                                    ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                    ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    archive_entry* voce = nullptr;
    std::int64_t totale = 0;
    for (;;) {
        const int esito = archive_read_next_header(lettore.get(), &voce);
        if (esito == ARCHIVE_EOF) return true;
        if (esito != ARCHIVE_OK || !accettabile(voce, totale)) return false;
        // Names were checked relative; they are placed under the destination here.
        const std::string dentro = (destinazione / archive_entry_pathname(voce)).string();
        archive_entry_set_pathname(voce, dentro.c_str());
        // Owners stay the user's; set-id bits never come along.
        archive_entry_set_perm(voce, archive_entry_perm(voce) & 0777);
        if (archive_write_header(disco.get(), voce) != ARCHIVE_OK) return false;
        const void* blocco = nullptr;
        std::size_t dimensione = 0;
        la_int64_t posizione = 0;
        int letto = ARCHIVE_OK;
        while ((letto = archive_read_data_block(lettore.get(), &blocco, &dimensione, &posizione)) ==
               ARCHIVE_OK) {
            // Each block is written at the position it was read with, so gaps in a sparse file
            // stay where they were.
            if (archive_write_data_block(disco.get(), blocco, dimensione, posizione) !=
                ARCHIVE_OK) {
                return false;
            }
        }
        // The loop also stops on a read error; only ARCHIVE_EOF means the entry's data came
        // through to its end.
        if (letto != ARCHIVE_EOF || archive_write_finish_entry(disco.get()) != ARCHIVE_OK) {
            return false;
        }
    }
}

}  // namespace velarco::ArchivioRilascio
