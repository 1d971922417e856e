/*
 * Creates the folder if needed, then inspects what is really at that path and hands out an object
 * only if type, owner and mode all pass. A freshly made folder goes through the same checks, and
 * each failure writes its own reason to `errore`.
 */
#include "base/CartellaRuntime.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "base/L.h"

namespace velarco {

namespace {
std::string messaggioDi(int causa) {
    return std::error_code(causa, std::generic_category()).message();
}
}  // namespace

std::optional<CartellaRuntime> CartellaRuntime::apri(const std::filesystem::path& percorso,
                                                     std::string& errore) {
    const std::string nome = percorso.string();
    // A folder we have just made is ours; the mode is set again as the umask may have
    // taken bits off the owner's.
    if (::mkdir(percorso.c_str(), 0700) == 0) {
        ::chmod(percorso.c_str(), 0700);
    } else if (errno != EEXIST) {
        errore = L("La cartella %@ non è utilizzabile: %@", nome, messaggioDi(errno));
        return std::nullopt;
    }
    struct stat stato {};
    // lstat describes a link itself, not its target, so even a link to a suitable folder fails the
    // S_ISDIR test below.
    if (::lstat(percorso.c_str(), &stato) != 0) {
        errore = L("La cartella %@ non è utilizzabile: %@", nome, messaggioDi(errno));
        return std::nullopt;
    }
    if (!S_ISDIR(stato.st_mode)) {
        errore = L("%@ non è una cartella (o è un collegamento): per sicurezza Velarco non la usa",
                   nome);
        return std::nullopt;
    }
    if (stato.st_uid != ::geteuid()) {
        errore = L("La cartella %@ appartiene a un altro utente: per sicurezza Velarco non la usa",
                   nome);
        return std::nullopt;
    }
    // The match is exact: 0755 is refused for being too open, 0500 for lacking the owner's write
    // bit. Setuid, setgid and sticky bits do not count here, though the message shows them.
    if ((stato.st_mode & 0777) != 0700) {
        char modo[8];
        // Four octal digits at most plus the terminator, so the buffer is large enough.
        std::snprintf(modo, sizeof modo, "%04o", static_cast<unsigned>(stato.st_mode & 07777));
        errore =
            L("La cartella %@ ha i permessi %@ invece di 0700: per sicurezza Velarco non la "
              "usa",
              nome, std::string(modo));
        return std::nullopt;
    }
    return CartellaRuntime(percorso);
}

}  // namespace velarco
