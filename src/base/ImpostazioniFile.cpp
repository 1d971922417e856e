#include "base/ImpostazioniFile.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/Base64.h"
#include "base/DataIso.h"
#include "base/File.h"

namespace velarco {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// JSON has no NaN or infinities; they are stored as these words so nothing is lost.
json decimaleInJson(double valore) {
    if (std::isnan(valore)) return "nan";
    if (std::isinf(valore)) return valore > 0 ? "inf" : "-inf";
    return valore;
}

std::optional<double> decimaleDaJson(const json& valore) {
    if (valore.is_number()) return valore.get<double>();
    if (valore == "nan") return std::numeric_limits<double>::quiet_NaN();
    if (valore == "inf") return std::numeric_limits<double>::infinity();
    if (valore == "-inf") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

std::optional<std::int64_t> interoDaJson(const json& valore) {
    if (valore.is_number_integer() && !valore.is_number_unsigned())
        return valore.get<std::int64_t>();
    if (valore.is_number_unsigned() &&
        valore.get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(valore.get<std::uint64_t>());
    }
    return std::nullopt;
}

json vocePerValore(const Valore& valore) {
    struct Codifica {
        json operator()(bool v) const { return {{"tipo", "bool"}, {"valore", v}}; }
        json operator()(std::int64_t v) const { return {{"tipo", "intero"}, {"valore", v}}; }
        json operator()(double v) const {
            return {{"tipo", "decimale"}, {"valore", decimaleInJson(v)}};
        }
        json operator()(const std::string& v) const { return {{"tipo", "testo"}, {"valore", v}}; }
        json operator()(const Bytes& v) const {
            return {{"tipo", "byte"}, {"valore", Base64::codifica(v)}};
        }
        json operator()(Istante v) const {
            return {{"tipo", "data"}, {"valore", DataIso::testo(v)}};
        }
        json operator()(const std::vector<std::int64_t>& v) const {
            return {{"tipo", "interi"}, {"valore", v}};
        }
    };
    return std::visit(Codifica{}, valore);
}

std::optional<Valore> valorePerVoce(const json& voce) {
    if (!voce.is_object() || !voce.contains("tipo") || !voce.contains("valore"))
        return std::nullopt;
    const json& tipo = voce["tipo"];
    const json& valore = voce["valore"];
    if (tipo == "bool" && valore.is_boolean()) return Valore{valore.get<bool>()};
    if (tipo == "intero") {
        if (auto intero = interoDaJson(valore)) return Valore{*intero};
    }
    if (tipo == "decimale") {
        if (auto decimale = decimaleDaJson(valore)) return Valore{*decimale};
    }
    if (tipo == "testo" && valore.is_string()) return Valore{valore.get<std::string>()};
    if (tipo == "byte" && valore.is_string()) {
        if (auto byte = Base64::decodifica(valore.get<std::string>())) return Valore{*byte};
    }
    if (tipo == "data" && valore.is_string()) {
        if (auto data = DataIso::daTesto(valore.get<std::string>())) return Valore{*data};
    }
    if (tipo == "interi" && valore.is_array()) {
        std::vector<std::int64_t> interi;
        for (const json& elemento : valore) {
            const auto intero = interoDaJson(elemento);
            if (!intero) return std::nullopt;
            interi.push_back(*intero);
        }
        return Valore{std::move(interi)};
    }
    return std::nullopt;
}

struct Letto {
    std::map<std::string, Valore> valori;
    bool vociScartate = false;
};

// None when the text is not a store at all.
std::optional<Letto> leggi(const std::string& testo) {
    const json documento = json::parse(testo, nullptr, /*allow_exceptions=*/false);
    if (!documento.is_object()) return std::nullopt;
    Letto letto;
    for (const auto& [chiave, voce] : documento.items()) {
        if (auto valore = valorePerVoce(voce)) {
            letto.valori.emplace(chiave, std::move(*valore));
        } else {
            letto.vociScartate = true;
        }
    }
    return letto;
}

// A free name beside `percorso` for keeping a bad file: the system date, since the name is
// only for people looking at the folder.
fs::path percorsoDaParte(const fs::path& percorso) {
    std::string ora = DataIso::testo(std::chrono::system_clock::now());
    for (char& c : ora) {
        if (c == ':') c = '-';
    }
    const fs::path base = percorso.string() + ".corrotto-" + ora;
    fs::path candidato = base;
    std::error_code errore;
    for (int n = 2; fs::exists(candidato, errore); ++n) {
        candidato = base.string() + "-" + std::to_string(n);
    }
    return candidato;
}

}  // namespace

ImpostazioniFile::ImpostazioniFile(fs::path percorso) : percorso_(std::move(percorso)) {
    std::error_code errore;
    if (!fs::exists(percorso_, errore)) return;
    const auto testo = leggiFile(percorso_);
    const auto letto = testo ? leggi(*testo) : std::nullopt;
    if (!letto) {
        fs::rename(percorso_, percorsoDaParte(percorso_), errore);
        return;
    }
    if (letto->vociScartate) fs::copy_file(percorso_, percorsoDaParte(percorso_), errore);
    carica(letto->valori);
}

fs::path ImpostazioniFile::percorsoPredefinito(const Ambiente& ambiente) {
    return cartellaConfigurazione(ambiente) / "velarco" / "preferenze.json";
}

std::string ImpostazioniFile::testoJson(const std::map<std::string, Valore>& valori) {
    nlohmann::json documento = nlohmann::json::object();
    for (const auto& [chiave, valore] : valori) documento[chiave] = vocePerValore(valore);
    // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole write.
    return documento.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void ImpostazioniFile::salva(const std::map<std::string, Valore>& tutte) {
    scriviAtomico(percorso_, testoJson(tutte));
}

}  // namespace velarco
