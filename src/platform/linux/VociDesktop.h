#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ambiente.h"

namespace velarco {

// One installed application, as its desktop entry describes it.
struct VoceDesktop {
    // The entry's identifier: its path under applications/ with '/' as '-' and without
    // ".desktop" ("org.gnome.Nautilus", "kde-okular"). It stays when the application is updated,
    // so per-app rules are keyed by it.
    std::string id{};
    std::string nome{};                                 // Name, in the interface language
    std::optional<std::filesystem::path> icona{};       // an image file; none when none was found
    std::filesystem::path percorso{};                   // the .desktop file
    std::optional<std::string> classeAvvio{};           // StartupWMClass
    std::optional<std::filesystem::path> eseguibile{};  // Exec's program, links resolved
    bool visibile = true;                               // false for NoDisplay=true
    bool operator==(const VoceDesktop&) const = default;
};

// The applications installed for this user: the desktop entries of $XDG_DATA_HOME/applications
// (~/.local/share by default) and of each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share
// by default) /applications, subfolders included. For one identifier the user's folder comes
// first, then the folders in their order; Hidden=true removes an identifier from the folders
// after its own. Only Type=Application entries with a Name count; files that cannot be read or
// parsed are passed over.
//
// Parsed on first use and again when one of the folders changed (their modification times,
// checked on each query; icons added without a change of entries are seen with the next one).
// Safe from any thread.
class VociDesktop {
  public:
    // Folders and the PATH that Exec's programs are found on come from `ambiente`; the
    // language of names is the interface's (base/Lingua) with the system's languages from it.
    explicit VociDesktop(Ambiente ambiente);

    // The entries an application chooser shows (NoDisplay ones left out), sorted by name.
    std::vector<VoceDesktop> installate();

    std::optional<VoceDesktop> perId(std::string_view id);
    // The entry read from the .desktop file at `percorso`: one of the installed ones, or a file
    // elsewhere (its identifier then is its file name without ".desktop"). None for a file that
    // is not an application's entry, or a hidden one.
    std::optional<VoceDesktop> perFile(const std::filesystem::path& percorso);
    // The entry whose StartupWMClass equals `classe`, ignoring case.
    std::optional<VoceDesktop> perClasseAvvio(std::string_view classe);
    // The entry whose Exec starts the program at `eseguibile` (links resolved on both sides).
    std::optional<VoceDesktop> perEseguibile(const std::filesystem::path& eseguibile);
    // The entry whose identifier, or its last dot-separated part, equals a window's WM_CLASS
    // name, ignoring case.
    std::optional<VoceDesktop> perNomeClasse(std::string_view nome);

    // Exec's program: the first word of the command line, with quoting, escapes and field
    // codes undone, past an `env` with its assignments; found on `path` when it is a bare name.
    // None when there is none, or it is not an executable file.
    static std::optional<std::filesystem::path> programmaDi(std::string_view exec,
                                                            const std::optional<std::string>& path);

  private:
    struct Voce {
        VoceDesktop voce;
        std::string nome;                                       // Name
        std::vector<std::pair<std::string, std::string>> nomi;  // Name[locale], it and en only
        bool nascosta = false;                                  // Hidden=true
    };
    struct Cartella {
        std::filesystem::path percorso;
        std::optional<std::filesystem::file_time_type> modificata;
    };

    void aggiorna();
    bool cambiate() const;
    // The locales whose Name is tried, best first: the interface language's.
    std::vector<std::string> localiPreferiti() const;
    static VoceDesktop localizzata(const Voce& voce, const std::vector<std::string>& locali);
    std::optional<Voce> leggi(const std::filesystem::path& file, std::string id) const;
    // The first entry, in the order of precedence, that `condizione` accepts.
    std::optional<VoceDesktop> primaTale(const std::function<bool(const VoceDesktop&)>& condizione);

    const Ambiente ambiente_;
    std::mutex mutex_;
    bool letto_ = false;
    std::vector<Cartella> cartelle_;  // every folder read, with its time when read
    std::vector<Voce> voci_;          // by identifier, in the order of precedence
    std::map<std::string, std::filesystem::path> icone_;  // the best icon file of each name
    std::multimap<std::string, std::size_t> programmi_;   // voci_ by program, in their order
};

}  // namespace velarco
