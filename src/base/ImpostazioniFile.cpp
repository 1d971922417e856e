#include "base/ImpostazioniFile.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>

#include "base/Base64.h"
#include "base/DataIso.h"
#include "base/File.h"
#include "base/L.h"
#include "base/Testo.h"
#include "base/Utf8.h"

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

// Whether `testo` is a whole JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool numeroJson(std::string_view testo) {
    std::size_t i = 0;
    const auto cifre = [&] {
        const std::size_t inizio = i;
        while (i < testo.size() && cifra(testo[i])) ++i;
        return i > inizio;
    };
    if (i < testo.size() && testo[i] == '-') ++i;
    if (i < testo.size() && testo[i] == '0') {
        ++i;
    } else if (!cifre()) {
        return false;
    }
    if (i < testo.size() && testo[i] == '.' && (++i, !cifre())) return false;
    if (i < testo.size() && (testo[i] == 'e' || testo[i] == 'E')) {
        ++i;
        if (i < testo.size() && (testo[i] == '+' || testo[i] == '-')) ++i;
        if (!cifre()) return false;
    }
    return i == testo.size();
}

// Whether the parser would reject this number as beyond a double's range. It reads numbers
// with strtod and refuses the infinite results; the C locale gives the same reading whatever
// locale the process runs in.
bool fuoriScala(std::string_view numero) {
    static const locale_t localeC = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copia(numero);
    const double valore = localeC != locale_t{} ? ::strtod_l(copia.c_str(), nullptr, localeC)
                                                : std::strtod(copia.c_str(), nullptr);
    return !std::isfinite(valore);
}

// The end of the string whose opening quote is at `inizio`: the index of its closing quote, or
// the text's size when it never closes.
std::size_t fineStringa(std::string_view testo, std::size_t inizio) {
    std::size_t i = inizio + 1;
    while (i < testo.size() && testo[i] != '"') i += testo[i] == '\\' ? 2 : 1;
    return std::min(i, testo.size());
}

// Whether the string ending at `fine` is a key: the next thing after it is a colon.
bool chiaveJson(std::string_view testo, std::size_t fine) {
    const std::size_t dopo = testo.find_first_not_of(" \t\r\n", fine + 1);
    return dopo != std::string_view::npos && testo[dopo] == ':';
}

// Stands for a key that was no UTF-8: JSON text can spell it, but no setting is named so.
constexpr std::string_view chiaveIllegibile = "\"\\u0000\"";

// nlohmann::json cannot hold a number beyond a double's range (1e400) nor a string that is not
// UTF-8: without exceptions it discards the whole document, with them it throws. Each such
// number or text becomes null here, so that only the entry holding it is unusable; null is
// valid wherever a number or a text value is and, unlike a string, not as a key, so a document
// broken in its shape stays broken. A key that is no UTF-8 becomes chiaveIllegibile, which
// leggi refuses.
std::string perIlParser(std::string_view testo) {
    std::string risultato;
    std::size_t copiati = 0;
    const auto sostituisci = [&](std::size_t inizio, std::size_t fine, std::string_view con) {
        risultato.append(testo.substr(copiati, inizio - copiati));
        risultato += con;
        copiati = fine;
    };
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '"') {
            const std::size_t chiusa = fineStringa(testo, i);
            if (chiusa < testo.size() && !Utf8::utf16(testo.substr(i + 1, chiusa - i - 1))) {
                sostituisci(i, chiusa + 1, chiaveJson(testo, chiusa) ? chiaveIllegibile : "null");
            }
            i = chiusa;
            continue;
        }
        if (c != '-' && !cifra(c)) continue;
        std::size_t fine = i;
        while (fine < testo.size() &&
               std::string_view("0123456789+-.eE").find(testo[fine]) != std::string_view::npos) {
            ++fine;
        }
        const std::string_view numero = testo.substr(i, fine - i);
        if (numeroJson(numero) && fuoriScala(numero)) sostituisci(i, fine, "null");
        i = fine - 1;
    }
    risultato.append(testo.substr(copiati));
    return risultato;
}

// None when the text is not a store at all.
std::optional<Letto> leggi(const std::string& testo) {
    const json documento = json::parse(perIlParser(testo), nullptr, /*allow_exceptions=*/false);
    if (!documento.is_object()) return std::nullopt;
    Letto letto;
    for (const auto& [chiave, voce] : documento.items()) {
        if (auto valore =
                chiave.find('\0') == std::string::npos ? valorePerVoce(voce) : std::nullopt) {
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

// A copy kept aside earlier of `percorso` holding exactly `testo`: a file whose bad entries
// are left as they are is then kept once, however often it is opened.
std::optional<fs::path> copiaUguale(const fs::path& percorso, const std::string& testo) {
    const std::string prefisso = percorso.filename().string() + ".corrotto-";
    std::error_code errore;
    for (const auto& voce : fs::directory_iterator(percorso.parent_path(), errore)) {
        if (!voce.path().filename().string().starts_with(prefisso)) continue;
        if (!voce.is_regular_file(errore) || voce.file_size(errore) != testo.size()) continue;
        if (leggiFile(voce.path(), errore) == testo) return voce.path();
    }
    return std::nullopt;
}

}  // namespace

std::map<std::string, Valore> ImpostazioniFile::leggiSoltanto(const fs::path& percorso) {
    const std::optional<std::string> testo = leggiFile(percorso);
    if (!testo) return {};
    std::optional<Letto> letto = leggi(*testo);
    return letto ? std::move(letto->valori) : std::map<std::string, Valore>{};
}

ImpostazioniFile::ImpostazioniFile(fs::path percorso, Lettore lettore)
    : percorso_(std::move(percorso)) {
    apri(lettore);
}

void ImpostazioniFile::apri(Lettore lettore) {
    rimuoviTemporaneiAbbandonati(percorso_);
    std::error_code errore;
    const fs::file_status stato = fs::status(percorso_, errore);
    if (stato.type() == fs::file_type::not_found) return;
    if (errore) return nonLetto(errore.message());
    // Reading a pipe or a device could block or never end.
    if (!fs::is_regular_file(stato)) return nonLetto("not a regular file");
    const std::optional<std::string> testo = lettore(percorso_, errore);
    if (!testo) {
        if (errore == std::errc::no_such_file_or_directory) return;
        return nonLetto(errore.message());
    }
    const std::optional<Letto> letto = leggi(*testo);
    // Kept beside the real file: a link stays a link for the next write to go through.
    const fs::path reale = fs::canonical(percorso_, errore);
    if (errore) return nonLetto(errore.message());
    if (!letto) {
        const fs::path daParte = percorsoDaParte(reale);
        fs::rename(reale, daParte, errore);
        if (errore) {
            return nonLetto("not a settings file, and it cannot be moved aside: " +
                            errore.message());
        }
        return avvisa({.tipo = Avviso::Tipo::spostato, .percorso = percorso_, .copia = daParte});
    }
    carica(letto->valori);
    if (!letto->vociScartate) return;
    if (auto copia = copiaUguale(reale, *testo)) {
        return avvisa({.tipo = Avviso::Tipo::copiato, .percorso = percorso_, .copia = *copia});
    }
    const fs::path daParte = percorsoDaParte(reale);
    fs::copy_file(reale, daParte, errore);
    if (errore) {
        return nonLetto("some entries are not usable, and no copy of the file can be kept: " +
                        errore.message());
    }
    avvisa({.tipo = Avviso::Tipo::copiato, .percorso = percorso_, .copia = daParte});
}

void ImpostazioniFile::nonLetto(std::string motivo) {
    scrivibile_ = false;
    avvisa({.tipo = Avviso::Tipo::nonLetto, .percorso = percorso_, .motivo = std::move(motivo)});
}

void ImpostazioniFile::avvisa(Avviso avviso) {
    std::lock_guard blocco(mutexAvvisi_);
    if (osservatore_) {
        osservatore_(avviso);
    } else {
        avvisi_.push_back(std::move(avviso));
    }
}

void ImpostazioniFile::osserva(Osservatore osservatore) {
    std::lock_guard blocco(mutexAvvisi_);
    osservatore_ = std::move(osservatore);
    if (!osservatore_) return;
    for (const Avviso& avviso : avvisi_) osservatore_(avviso);
    avvisi_.clear();
}

std::string ImpostazioniFile::Avviso::testo() const {
    switch (tipo) {
        case Tipo::nonLetto:
            return L(
                "Impossibile leggere le impostazioni da %@ (%@): Velarco usa i valori "
                "predefiniti e lascia il file com'è.",
                percorso.string(), motivo);
        case Tipo::nonScritto:
            return L(
                "Impossibile salvare le impostazioni in %@ (%@): le modifiche valgono fino "
                "all'uscita e Velarco riprova alla prossima.",
                percorso.string(), motivo);
        case Tipo::spostato:
            return L(
                "Le impostazioni in %@ erano illeggibili: il file è stato spostato in %@ e "
                "Velarco riparte dai valori predefiniti.",
                percorso.string(), copia.string());
        case Tipo::copiato:
            return L(
                "Alcune impostazioni in %@ non erano valide e sono state ignorate; il file "
                "com'era è conservato in %@.",
                percorso.string(), copia.string());
    }
    return {};
}

fs::path ImpostazioniFile::percorsoPredefinito(const fs::path& configurazione) {
    return configurazione / "velarco" / "preferenze.json";
}

std::string ImpostazioniFile::testoJson(const std::map<std::string, Valore>& valori) {
    nlohmann::json documento = nlohmann::json::object();
    for (const auto& [chiave, valore] : valori) documento[chiave] = vocePerValore(valore);
    // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole write.
    return documento.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void ImpostazioniFile::salva(const std::map<std::string, Valore>& tutte) {
    if (!scrivibile_) return;
    std::error_code errore;
    if (scriviAtomico(percorso_, testoJson(tutte), errore)) {
        scritturaFallita_ = false;
        return;
    }
    if (scritturaFallita_) return;
    scritturaFallita_ = true;
    avvisa({.tipo = Avviso::Tipo::nonScritto, .percorso = percorso_, .motivo = errore.message()});
}

}  // namespace velarco
