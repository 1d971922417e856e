#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/File.h"
#include "base/Impostazioni.h"

namespace velarco {

// The app's user defaults, kept in one JSON file a person can read:
//   {"interval": {"tipo": "decimale", "valore": 0.25}, "enabled": {"tipo": "bool", ...}}
// with "tipo" one of "bool", "intero", "decimale", "testo", "byte" (base64), "data" (ISO-8601
// UTC with milliseconds) and "interi" (an array of integers). Every change rewrites the file
// whole and atomically (scriviAtomico), so a crash never loses what was stored before; what
// writes killed midway left beside the file is removed when the store opens.
//
// Nothing the user stored is ever thrown away unseen:
// - a file that cannot be read as such a store is moved aside (".corrotto-" and the time,
//   beside the real file when it is a link) and the store starts empty;
// - a file with some unusable entries (a number beyond any double, 1e400, and a text that is
//   not UTF-8 included) loads the rest, and a copy of it is kept aside the same way before it
//   is next rewritten without them, one copy for each content however often it is opened;
// - a file that is there but cannot be read (no permission, an I/O error, too many open
//   files...), or cannot be kept aside when it must, is left exactly as it is and never
//   written: the store then runs on what it holds in memory until the process ends.
// Each of these, and a change that cannot be written, is told to the owner (osserva).
class ImpostazioniFile final : public Impostazioni {
  public:
    struct Avviso {
        enum class Tipo {
            nonLetto,    // the file was left as it is, and changes are not saved
            nonScritto,  // a change was not saved; the next change tries again
            spostato,    // the file was no store: moved to `copia`, the store started empty
            copiato,     // unusable entries were left out; the file as it was is at `copia`
        };
        Tipo tipo;
        std::filesystem::path percorso{};  // the settings file
        std::filesystem::path copia{};     // spostato, copiato: where the old content is
        std::string motivo{};              // nonLetto, nonScritto: the system's reason

        // What to tell a person, in the interface language; it names the file.
        std::string testo() const;
        bool operator==(const Avviso&) const = default;
    };
    using Osservatore = std::function<void(const Avviso&)>;

    // How the store reads its file: leggiFile, or in tests one that fails as a disk can.
    using Lettore = std::optional<std::string> (*)(const std::filesystem::path&, std::error_code&);

    explicit ImpostazioniFile(std::filesystem::path percorso, Lettore lettore = leggiFile);

    // Hands `osservatore` every notice so far (loading happens before anyone can listen),
    // then each new one as it happens, on the thread of the change that caused it and with
    // the store's lock held: it must not use the store, only pass the notice on. A write
    // that keeps failing is told once, and again only after a write has succeeded.
    void osserva(Osservatore osservatore);

    // The settings file in the user's configuration folder `configurazione` (the platform's
    // Cartelle::configurazione): velarco/preferenze.json.
    static std::filesystem::path percorsoPredefinito(const std::filesystem::path& configurazione);

    // The file's text for these values, as written.
    static std::string testoJson(const std::map<std::string, Valore>& valori);
    // The values the file at `percorso` holds, read without changing anything on disk (no
    // copy aside, no rewrite): for a process that must leave the app's settings alone. Empty
    // when it cannot be read as a store; its usable entries otherwise.
    static std::map<std::string, Valore> leggiSoltanto(const std::filesystem::path& percorso);

    const std::filesystem::path& percorso() const { return percorso_; }

  protected:
    void salva(const std::map<std::string, Valore>& tutte) override;

  private:
    // Loads the file, or says why not.
    void apri(Lettore lettore);
    void avvisa(Avviso avviso);
    void nonLetto(std::string motivo);

    std::filesystem::path percorso_;
    bool scrivibile_ = true;         // false: the file holds what could not be read
    bool scritturaFallita_ = false;  // the last write failed; under the base's lock

    std::mutex mutexAvvisi_;
    std::vector<Avviso> avvisi_;  // told before anyone listened
    Osservatore osservatore_;
};

}  // namespace velarco
