/*
 * Searches folders of JSON scene files for the picture size of a capture source and stops at the
 * first one found. risoluzioneIn filters the files and hands their text to risoluzione, which
 * parses it and passes the entries of the sources array to daFonte; there the source's id decides
 * whether the size is read from text by dimensioneIn or unpacked from a number. A step that finds
 * nothing returns an empty result, which lets the search go on with the next candidate.
 */
#include "macpc/ScenaOBS.h"

#include <cstdint>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/File.h"

namespace velarco::ScenaOBS {

namespace {

using json = nlohmann::json;

// Scene collections nest a few levels; anything deeper is not one.
constexpr int profonditaMassima = 64;

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

std::size_t cifreDa(std::string_view testo, std::size_t i) {
    std::size_t n = 0;
    while (i + n < testo.size() && cifra(testo[i + n])) ++n;
    return n;
}

double numero(std::string_view cifre) {
    double valore = 0;
    for (const char c : cifre) valore = valore * 10 + (c - '0');
    return valore;
}

std::optional<Dimensione> daTesto(const json& impostazioni, const char* chiave) {
    const auto voce = impostazioni.find(chiave);
    // The type is checked first because get_ref throws on a mismatch, and this runs outside the
    // try block in risoluzione.
    if (voce == impostazioni.end() || !voce->is_string()) return std::nullopt;
    return dimensioneIn(voce->get_ref<const std::string&>());
}

// V4L2's packed size: width in the high 16 bits, height in the low 16.
std::optional<Dimensione> daNumeroV4l2(const json& impostazioni) {
    const auto voce = impostazioni.find("resolution");
    if (voce == impostazioni.end() || !voce->is_number_integer()) return std::nullopt;
    const std::int64_t valore = voce->get<std::int64_t>();
    if (valore <= 0 || valore > 0xFFFFFFFF) return std::nullopt;
    // 1920x1080 is stored as 125830200: shifted right by 16 bits it gives 1920, and its low 16
    // bits give 1080.
    const auto larghezza = static_cast<double>(valore >> 16);
    const auto altezza = static_cast<double>(valore & 0xFFFF);
    if (larghezza <= 0 || altezza <= 0) return std::nullopt;
    return Dimensione{larghezza, altezza};
}

std::optional<Dimensione> daFonte(const json& fonte) {
    if (!fonte.is_object()) return std::nullopt;
    const auto id = fonte.find("id");
    const auto impostazioni = fonte.find("settings");
    if (id == fonte.end() || !id->is_string() || impostazioni == fonte.end() ||
        !impostazioni->is_object())
        return std::nullopt;
    const std::string& genere = id->get_ref<const std::string&>();
    if (genere == "av_capture_input") {
        // A preset whose text holds no size does not end the matter: resolution is tried next.
        if (auto d = daTesto(*impostazioni, "preset")) return d;
        return daTesto(*impostazioni, "resolution");
    }
    if (genere == "v4l2_input") return daNumeroV4l2(*impostazioni);
    return std::nullopt;
}

}  // namespace

std::optional<Dimensione> dimensioneIn(std::string_view testo) {
    // In "1234567x1080" the first two starts fail, since more than five digits precede the x; the
    // third gives 34567x1080.
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const std::size_t prime = cifreDa(testo, i);
        // As a pattern would: the leftmost start, the longest first number that an "x" follows.
        for (std::size_t n = std::min<std::size_t>(prime, 5); n >= 3; --n) {
            if (i + n >= testo.size() || testo[i + n] != 'x') continue;
            // The second number ends at its fifth digit or at the first other character, so
            // "1920x1080p60" gives 1920x1080.
            const std::size_t seconde = std::min<std::size_t>(cifreDa(testo, i + n + 1), 5);
            if (seconde < 3) continue;
            const double larghezza = numero(testo.substr(i, n));
            const double altezza = numero(testo.substr(i + n + 1, seconde));
            if (larghezza > 0 && altezza > 0) return Dimensione{larghezza, altezza};
        }
    }
    return std::nullopt;
}

std::optional<Dimensione> risoluzione(std::string_view testo) {
    bool troppoProfondo = false;
    const auto misura = [&](int profondita, json::parse_event_t, json&) {
        // The flag stays set once raised. Returning false merely drops values from the document,
        // which could then pass for a shallow one, so the flag is tested again after the parse.
        troppoProfondo = troppoProfondo || profondita > profonditaMassima;
        return !troppoProfondo;
    };
    json documento;
    try {
        documento = json::parse(testo, misura);
    } catch (const json::exception&) {
        // Malformed, or a number beyond a double's range.
        return std::nullopt;
    }
    if (troppoProfondo || !documento.is_object()) return std::nullopt;
    const auto fonti = documento.find("sources");
    if (fonti == documento.end() || !fonti->is_array()) return std::nullopt;
    for (const json& fonte : *fonti) {
        if (auto d = daFonte(fonte)) return d;
    }
    return std::nullopt;
}

std::optional<Dimensione> risoluzioneIn(const std::vector<std::filesystem::path>& cartelle) {
    for (const std::filesystem::path& cartella : cartelle) {
        std::error_code errore;
        // The error_code forms keep file system errors from being thrown: a folder that cannot be
        // opened ends its loop at once and the next folder is tried.
        for (std::filesystem::directory_iterator it(cartella, errore), fine; !errore && it != fine;
             it.increment(errore)) {
            const std::filesystem::path& file = it->path();
            if (file.extension() != ".json") continue;
            std::error_code e;
            if (!std::filesystem::is_regular_file(file, e)) continue;
            const std::uintmax_t dimensione = std::filesystem::file_size(file, e);
            if (e || dimensione > massimaDimensione) continue;
            const std::optional<std::string> testo = leggiFile(file);
            if (!testo) continue;
            if (auto d = risoluzione(*testo)) return d;
        }
    }
    return std::nullopt;
}

}  // namespace velarco::ScenaOBS
