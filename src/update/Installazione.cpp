/*
 * Classifies the running copy from its resolved path: the parent folder must be bin, then package
 * ownership is tested before the manifest, so a packaged tree that carries one still counts as the
 * package manager's.
 */
#include "update/Installazione.h"

#include <unistd.h>

#include <system_error>

#include "platform/Processi.h"

namespace velarco {

namespace {

bool scrivibile(const std::filesystem::path& cartella) {
    return ::access(cartella.c_str(), W_OK) == 0;
}

bool sottoUsr(const std::filesystem::path& percorso) {
    const auto inizio = percorso.begin();
    // The root is the first element, so "/usr/bin/velarco" matches and "/usrlocal/bin" does not;
    // testing is_absolute() first keeps an empty path from being stepped past its end.
    return percorso.is_absolute() && std::next(inizio) != percorso.end() &&
           *std::next(inizio) == "usr";
}

}  // namespace

Installazione Installazione::di(const std::filesystem::path& eseguibile, Processi& processi) {
    std::error_code errore;
    const std::filesystem::path reale = std::filesystem::weakly_canonical(eseguibile, errore);
    Installazione installazione;
    installazione.prefisso = reale.parent_path().parent_path();
    if (errore || reale.parent_path().filename() != "bin") return installazione;
    if (processi.esegui("/usr/bin/dpkg-query", {"-S", reale.string()}).stato == 0 ||
        processi.esegui("/usr/bin/rpm", {"-qf", reale.string()}).stato == 0 ||
        (sottoUsr(reale) && !scrivibile(installazione.prefisso))) {
        installazione.tipo = Tipo::gestorePacchetti;
        return installazione;
    }
    if (std::filesystem::is_regular_file(installazione.prefisso / manifesto, errore)) {
        installazione.tipo = Tipo::sostituibile;
    }
    return installazione;
}

}  // namespace velarco
