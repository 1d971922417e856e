/*
 * Looks for one named application among the running processes and reads the data file it keeps
 * under the user's home folder. Paths and process queries go through the current world's platform
 * object, so nothing is cached here and each call sees the present state. A file that is missing,
 * oversized or malformed ends in none, with no exception for a parse error.
 */
#include "monitor/DisplayWidgetCenter.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

// A real data file is a few kilobytes; anything this large is not one.
constexpr std::uintmax_t massimaDimensioneFile = 16 * 1024 * 1024;

std::optional<std::string> testo(const nlohmann::json& voce, const char* chiave) {
    const auto trovato = voce.find(chiave);
    if (trovato == voce.end() || !trovato->is_string()) return std::nullopt;
    return trovato->get<std::string>();
}

}  // namespace

namespace DisplayWidgetCenter {

bool inEsecuzione() {
    // Where the application does not exist it is not looked for: on Linux that would be a walk
    // of every process each polling round.
    Piattaforma& piattaforma = Mondo::corrente().piattaforma();
    return piattaforma.haDisplayWidgetCenter &&
           piattaforma.areaDiLavoro->inEsecuzioneDiNome("DisplayWidget Center");
}

std::filesystem::path fileDati() {
    return Mondo::corrente().piattaforma().cartelle->home() /
           "Library/ASUS/DisplayWidgetCenter/UserConfig/CapabilityData.json";
}

std::optional<Dati> dati(const std::string& modello) {
    const std::filesystem::path percorso = fileDati();
    std::error_code errore;
    const std::uintmax_t dimensione = std::filesystem::file_size(percorso, errore);
    // The error_code overload reports a missing file through `errore` instead of throwing, so
    // absence and excess size leave by the same exit.
    if (errore || dimensione > massimaDimensioneFile) return std::nullopt;
    std::ifstream file(percorso, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string contenuto{std::istreambuf_iterator<char>(file), {}};

    // With exceptions off, bad JSON yields a discarded value, which is not an array and so fails
    // the next test.
    const nlohmann::json radice = nlohmann::json::parse(contenuto, nullptr, false);
    if (!radice.is_array()) return std::nullopt;
    // The whole array is checked before the search: one entry that is not an object rejects the
    // file, even when it comes after a matching one.
    for (const nlohmann::json& voce : radice) {
        if (!voce.is_object()) return std::nullopt;
    }
    for (const nlohmann::json& voce : radice) {
        // An entry without a textual "ModelName" gives none, which compares unequal to any string,
        // so it is passed over.
        if (testo(voce, "ModelName") != modello) continue;
        return Dati{.capabilityString = testo(voce, "CapabilityString"),
                    .fwVersion = testo(voce, "FWVersion"),
                    .seriesNumber = testo(voce, "SeriesNumber")};
    }
    return std::nullopt;
}

std::filesystem::path cartellaRisorse() {
    return Mondo::corrente().piattaforma().cartelle->sistema(
        "/Applications/DisplayWidget Center.app/Contents/Resources");
}

}  // namespace DisplayWidgetCenter

}  // namespace velarco
