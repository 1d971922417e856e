#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "base/Ambiente.h"
#include "base/Impostazioni.h"

namespace velarco {

// The app's user defaults, kept in one JSON file a person can read:
//   {"interval": {"tipo": "decimale", "valore": 0.25}, "enabled": {"tipo": "bool", ...}}
// with "tipo" one of "bool", "intero", "decimale", "testo", "byte" (base64), "data" (ISO-8601
// UTC with milliseconds) and "interi" (an array of integers). Every change rewrites the file
// whole and atomically, so a crash never loses what was stored before.
//
// A file that cannot be read as such a store is moved aside (".corrotto-" and the time) and
// the store starts empty; a file with some unusable entries loads the rest, and a copy of it is
// kept aside the same way before it is next rewritten without them.
class ImpostazioniFile final : public Impostazioni {
  public:
    explicit ImpostazioniFile(std::filesystem::path percorso);

    // $XDG_CONFIG_HOME/velarco/preferenze.json, by default ~/.config/velarco/preferenze.json.
    static std::filesystem::path percorsoPredefinito(const Ambiente& ambiente = ambienteDiSistema);

    // The file's text for these values, as written.
    static std::string testoJson(const std::map<std::string, Valore>& valori);

    const std::filesystem::path& percorso() const { return percorso_; }

  protected:
    void salva(const std::map<std::string, Valore>& tutte) override;

  private:
    std::filesystem::path percorso_;
};

}  // namespace velarco
