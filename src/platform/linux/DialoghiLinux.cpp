/*
 * Hands notices and application choices to the wrapped dialogs and adds only the alert sound,
 * trying one way after another until a player starts.
 */
#include "platform/linux/DialoghiLinux.h"

#include <unistd.h>

#include <system_error>

#include "platform/linux/ProcessiLinux.h"

namespace velarco {

DialoghiLinux::DialoghiLinux(std::unique_ptr<Dialoghi> base, Ambiente ambiente, Processi& processi,
                             std::filesystem::path campanello)
    : base_(std::move(base)),
      ambiente_(std::move(ambiente)),
      processi_(processi),
      campanello_(std::move(campanello)) {}

std::optional<std::size_t> DialoghiLinux::avviso(const Avviso& avviso) {
    return base_->avviso(avviso);
}

std::optional<std::vector<std::string>> DialoghiLinux::scegliApplicazioni(
    const SceltaApplicazioni& scelta) {
    return base_->scegliApplicazioni(scelta);
}

void DialoghiLinux::suonoAvviso() {
    const std::optional<std::string> path = ambiente_("PATH");
    if (auto canberra = ProcessiLinux::cerca("canberra-gtk-play", path)) {
        // A successful start ends the search: the player's own outcome is not looked at.
        if (processi_.avvia(canberra->string(), {"-i", "bell"})) return;
    }
    // With the error_code, a bell file that cannot be examined counts as absent instead of
    // throwing.
    std::error_code errore;
    if (std::filesystem::is_regular_file(campanello_, errore)) {
        if (auto paplay = ProcessiLinux::cerca("paplay", path)) {
            if (processi_.avvia(paplay->string(), {campanello_.string()})) return;
        }
    }
    // The last resort: if this write fails too, the alert is silently dropped.
    [[maybe_unused]] const ssize_t scritti = ::write(STDERR_FILENO, "\a", 1);
}

}  // namespace velarco
