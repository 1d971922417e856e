#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "../base/CartellaTemporanea.h"
#include "base/Ambiente.h"

namespace velarco {

// The XDG data folders of a test's desktop: the user's ("utente") and two system ones ("a",
// then "b"), where desktop entries, icons and programs are written; ambiente() names them as
// $XDG_DATA_HOME and $XDG_DATA_DIRS, with the test's own programs as the PATH.
class DatiDesktop {
  public:
    std::filesystem::path cartella(const std::string& dati) const { return radice_ / dati; }
    std::filesystem::path bin() const { return radice_ / "bin"; }

    // The file `relativo` under `dati`/applications, holding `testo`; its path.
    std::filesystem::path voce(const std::string& dati, const std::string& relativo,
                               std::string_view testo) const {
        return scrivi(cartella(dati) / "applications" / relativo, testo);
    }
    // A plain application entry.
    std::filesystem::path app(const std::string& dati, const std::string& relativo,
                              const std::string& nome, const std::string& altre = "") const {
        return voce(dati, relativo,
                    "[Desktop Entry]\nType=Application\nName=" + nome + "\n" + altre);
    }
    // An executable program under bin/ (or `sotto`); its path.
    std::filesystem::path programma(const std::string& nome,
                                    std::optional<std::filesystem::path> sotto = {}) const {
        const std::filesystem::path percorso = sotto.value_or(bin()) / nome;
        scrivi(percorso, "#!/bin/sh\n");
        ::chmod(percorso.c_str(), 0755);
        return percorso;
    }
    static std::filesystem::path scrivi(const std::filesystem::path& percorso,
                                        std::string_view testo) {
        std::filesystem::create_directories(percorso.parent_path());
        std::ofstream(percorso, std::ios::binary) << testo;
        return percorso;
    }

    // The environment naming these folders, with `altre` variables besides.
    Ambiente ambiente(std::map<std::string, std::string> altre = {}) const {
        altre.emplace("XDG_DATA_HOME", cartella("utente").string());
        altre.emplace("XDG_DATA_DIRS", cartella("a").string() + ":" + cartella("b").string());
        altre.emplace("PATH", bin().string());
        return [altre](std::string_view nome) -> std::optional<std::string> {
            const auto trovata = altre.find(std::string(nome));
            if (trovata == altre.end()) return std::nullopt;
            return trovata->second;
        };
    }

  private:
    CartellaTemporanea radice_;
};

}  // namespace velarco
