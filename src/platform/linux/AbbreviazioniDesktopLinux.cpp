/*
 * Lists the key combinations a Linux desktop already takes, joining what GNOME, KDE and Xfce have
 * configured with a fixed table of everyday ones. delDesktop() takes an impronta() of the settings
 * files, and only when that differs from the one kept in letta_ does leggiDesktop() run gsettings
 * and parse the files again. The mutex guards letta_ and desktop_, which change together.
 */
#include "platform/linux/AbbreviazioniDesktopLinux.h"

#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/File.h"
#include "base/L.h"
#include "platform/linux/LettoriAbbreviazioni.h"
#include "platform/linux/ProcessiLinux.h"

namespace velarco {

namespace {

// GNOME's schemas that hold key bindings.
constexpr std::string_view kSchemi[] = {
    "org.gnome.desktop.wm.keybindings",
    "org.gnome.settings-daemon.plugins.media-keys",
    "org.gnome.shell.keybindings",
    "org.gnome.mutter.keybindings",
};

// One bit each, so a combination is their OR: control | alt is 0xC0000. Acceleratori.cpp defines
// the same four values; the two sets must stay equal, or its results and kQuotidiane would
// disagree about a combination.
constexpr std::uint64_t shift = 0x20000;
constexpr std::uint64_t control = 0x40000;
constexpr std::uint64_t alt = 0x80000;
constexpr std::uint64_t super = 0x100000;

struct Quotidiana {
    std::uint32_t tasto;
    std::uint64_t modificatori;
    std::string_view nome;  // Italian, shown through L
};

// What the desktops do with these whatever their settings say (the window manager's or the
// display manager's own keys). Super alone opens GNOME's overview but is no combination.
constexpr Quotidiana kQuotidiane[] = {
    {48, alt, "Cambia finestra"},
    {48, alt | shift, "Cambia finestra"},
    {48, super, "Cambia app"},
    {118, alt, "Chiudi la finestra"},
    {117, control | alt, "Esci dall'account"},
    {17, control | alt, "Terminale"},
    {123, control | alt, "Spazio di lavoro a sinistra"},
    {124, control | alt, "Spazio di lavoro a destra"},
    {126, control | alt, "Spazio di lavoro sopra"},
    {125, control | alt, "Spazio di lavoro sotto"},
    {37, super, "Blocca lo schermo"},
    {37, control | alt, "Blocca lo schermo"},
    {120, alt, "Esegui un comando"},
    {122, alt, "Menu delle applicazioni"},
    {2, super, "Mostra la scrivania"},
};

}  // namespace

// Reads nothing yet. `processi` is kept by reference, so it must outlive this object.
AbbreviazioniDesktopLinux::AbbreviazioniDesktopLinux(std::filesystem::path configurazione,
                                                     Ambiente ambiente, Processi& processi)
    : configurazione_(std::move(configurazione)),
      ambiente_(std::move(ambiente)),
      processi_(processi) {}

std::optional<nlohmann::ordered_json> AbbreviazioniDesktopLinux::leggi() {
    return std::nullopt;
}

// A file that is missing, or vanishes between the size and time lookups, gives a blank StatoFile,
// so two absences compare equal and no half-filled state is kept.
AbbreviazioniDesktopLinux::Impronta AbbreviazioniDesktopLinux::impronta() const {
    const auto stato = [](const std::filesystem::path& file) {
        std::error_code errore;
        StatoFile s;
        s.dimensione = std::filesystem::file_size(file, errore);
        if (errore) return StatoFile{};
        s.modifica = std::filesystem::last_write_time(file, errore);
        if (errore) return StatoFile{};
        s.presente = true;
        return s;
    };
    Impronta i;
    // Compared like the files: gsettings appearing on the PATH, or moving, brings a new reading.
    i.gsettings = ProcessiLinux::cerca("gsettings", ambiente_("PATH"));
    // Where dconf keeps the user's GNOME settings: written whole whenever one of them changes.
    i.dconf = stato(configurazione_ / "dconf/user");
    i.kde = stato(configurazione_ / "kglobalshortcutsrc");
    i.xfce =
        stato(configurazione_ / "xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml");
    return i;
}

std::vector<AbbreviazioneDesktop> AbbreviazioniDesktopLinux::leggiDesktop(const Impronta& i) {
    std::vector<AbbreviazioneDesktop> elenco;
    const auto accoda = [&elenco](std::vector<AbbreviazioneDesktop> altre) {
        elenco.insert(elenco.end(), std::make_move_iterator(altre.begin()),
                      std::make_move_iterator(altre.end()));
    };
    if (i.gsettings) {
        for (const std::string_view schema : kSchemi) {
            // One run per schema, so a missing one costs only its own bindings.
            const EsitoProcesso esito =
                processi_.esegui(i.gsettings->string(), {"list-recursively", std::string(schema)});
            // A schema this machine does not have is an error message, not settings.
            if (esito.stato == 0) accoda(LettoriAbbreviazioni::gsettings(esito.uscita));
        }
    }
    if (i.kde.presente) {
        if (auto testo = leggiFile(configurazione_ / "kglobalshortcutsrc"))
            accoda(LettoriAbbreviazioni::kglobalshortcutsrc(*testo));
    }
    if (i.xfce.presente) {
        if (auto testo = leggiFile(configurazione_ /
                                   "xfce4/xfconf/xfce-perchannel-xml/xfce4-keyboard-shortcuts.xml"))
            accoda(LettoriAbbreviazioni::xfce(*testo));
    }
    return elenco;
}

std::optional<std::vector<AbbreviazioneDesktop>> AbbreviazioniDesktopLinux::delDesktop() {
    std::vector<AbbreviazioneDesktop> elenco;
    {
        // Held through the whole reading, so a second caller waits for the result instead of
        // starting gsettings again.
        const std::lock_guard<std::mutex> blocco(mutex_);
        // Taken before the reading: a file that changes meanwhile then differs from letta_ at the
        // next call and is read again. Taken afterwards, old contents would pass for current.
        const Impronta ora = impronta();
        // letta_ starts empty, which differs from any Impronta, so the first call reads.
        if (letta_ != ora) {
            desktop_ = leggiDesktop(ora);
            letta_ = ora;
        }
        elenco = desktop_;
    }
    // Added to the copy: desktop_ would otherwise grow by the whole table at each call. A
    // combination that is also configured is listed twice.
    for (const Quotidiana& q : kQuotidiane) elenco.push_back({q.tasto, q.modificatori, L(q.nome)});
    return elenco;
}

}  // namespace velarco
