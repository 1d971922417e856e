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
    // Not TMPDIR: every launch of this user must agree on the folder, whatever it inherited.
    return "/tmp/velarco-runtime-" + std::to_string(::geteuid());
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
