#include "platform/nulla/CartelleXdg.h"

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace velarco {

namespace fs = std::filesystem;

fs::path CartelleXdg::home() {
    if (auto home = ambiente_("HOME"); home && !home->empty()) return *home;
    std::vector<char> spazio(16 * 1024);
    passwd voce{};
    passwd* trovata = nullptr;
    if (::getpwuid_r(::getuid(), &voce, spazio.data(), spazio.size(), &trovata) == 0 &&
        trovata != nullptr && trovata->pw_dir != nullptr && trovata->pw_dir[0] != '\0') {
        return trovata->pw_dir;
    }
    return "/";
}

fs::path CartelleXdg::temporanea() {
    std::error_code errore;
    const fs::path cartella = fs::temp_directory_path(errore);
    return errore ? fs::path("/tmp") : cartella;
}

fs::path CartelleXdg::configurazione() {
    if (auto xdg = ambiente_("XDG_CONFIG_HOME"); xdg && fs::path(*xdg).is_absolute()) return *xdg;
    return home() / ".config";
}

fs::path CartelleXdg::runtime() {
    const std::optional<std::string> runtime = ambiente_("XDG_RUNTIME_DIR");
    if (runtime && !runtime->empty() && runtime->front() == '/') return *runtime;
    // Not TMPDIR, nor any shared folder: another user could make ours there first. The folder
    // it is in is made here, as a new home may have no cache folder yet; the runtime folder
    // itself is made, private, by CartellaRuntime.
    const fs::path nostra = cache() / "velarco";
    std::error_code errore;
    fs::create_directories(nostra, errore);
    return nostra / "runtime";
}

fs::path CartelleXdg::cache() {
    if (auto xdg = ambiente_("XDG_CACHE_HOME"); xdg && fs::path(*xdg).is_absolute()) return *xdg;
    return home() / ".cache";
}

fs::path CartelleXdg::profiliColore() {
    return dati() / "icc";
}

fs::path CartelleXdg::sistema(const fs::path& assoluto) {
    return assoluto;
}

fs::path CartelleXdg::dati() {
    if (auto xdg = ambiente_("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return *xdg;
    return home() / ".local/share";
}

}  // namespace velarco
