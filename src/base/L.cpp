#include "base/L.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "base/Lingua.h"
#include "base/TabellaTraduzioni.h"
#include "base/Testo.h"

namespace velarco {

namespace {

// A placeholder as read from the format: the C conversion is rebuilt from checked parts
// only, so what reaches snprintf is always well-formed and matched to its argument's type.
struct Segnaposto {
    std::optional<std::size_t> posizione;  // 1-based, from "%2$@"
    std::string bandiere;
    int larghezza = -1;
    int precisione = -1;
    char conversione = 0;
    std::size_t lunghezza = 0;  // characters of the format it takes
};

constexpr std::string_view conversioni = "@sdiuxXfFeEgG";
// Keeps a malformed width from asking for a huge buffer.
constexpr int massimoNumero = 99;

// Reads digits at `pos`, capped; none when there are none.
std::optional<int> numero(std::string_view testo, std::size_t& pos) {
    if (pos >= testo.size() || !cifra(testo[pos])) return std::nullopt;
    int valore = 0;
    while (pos < testo.size() && cifra(testo[pos])) {
        valore = std::min(valore * 10 + (testo[pos] - '0'), massimoNumero * 10);
        ++pos;
    }
    return std::min(valore, massimoNumero);
}

// Reads the placeholder starting at the "%" at formato[inizio]; none when it starts none.
// A space is not taken as a flag, so "75% di %@" keeps its "% d".
std::optional<Segnaposto> leggiSegnaposto(std::string_view formato, std::size_t inizio) {
    Segnaposto segnaposto;
    std::size_t pos = inizio + 1;
    const std::size_t primaDelNumero = pos;
    if (const auto n = numero(formato, pos); n && pos < formato.size() && formato[pos] == '$') {
        if (*n == 0) return std::nullopt;
        segnaposto.posizione = static_cast<std::size_t>(*n);
        ++pos;
    } else {
        pos = primaDelNumero;
    }
    while (pos < formato.size() &&
           std::string_view("-+0#").find(formato[pos]) != std::string_view::npos) {
        segnaposto.bandiere += formato[pos++];
    }
    if (const auto n = numero(formato, pos)) segnaposto.larghezza = *n;
    if (pos < formato.size() && formato[pos] == '.') {
        ++pos;
        segnaposto.precisione = numero(formato, pos).value_or(0);
    }
    // Length modifiers change nothing here: every integer is 64-bit, every decimal a double.
    while (pos < formato.size() &&
           std::string_view("hlqLzjt").find(formato[pos]) != std::string_view::npos) {
        ++pos;
    }
    if (pos >= formato.size() || conversioni.find(formato[pos]) == std::string_view::npos) {
        return std::nullopt;
    }
    segnaposto.conversione = formato[pos];
    segnaposto.lunghezza = pos + 1 - inizio;
    return segnaposto;
}

template <class T>
std::string conPrintf(const Segnaposto& segnaposto, std::string_view lunghezza, char conversione,
                      T valore) {
    std::string formatoC = "%" + segnaposto.bandiere;
    if (segnaposto.larghezza >= 0) formatoC += std::to_string(segnaposto.larghezza);
    if (segnaposto.precisione >= 0) formatoC += "." + std::to_string(segnaposto.precisione);
    formatoC += lunghezza;
    formatoC += conversione;
    const int necessari = std::snprintf(nullptr, 0, formatoC.c_str(), valore);
    if (necessari <= 0) return {};
    std::string testo(static_cast<std::size_t>(necessari) + 1, '\0');
    std::snprintf(testo.data(), testo.size(), formatoC.c_str(), valore);
    testo.resize(static_cast<std::size_t>(necessari));
    return testo;
}

// A decimal in its shortest exact form, as a text placeholder shows it.
std::string decimaleNaturale(double valore) {
    char spazio[32];
    const auto fine = std::to_chars(spazio, spazio + sizeof spazio, valore).ptr;
    return std::string(spazio, fine);
}

std::int64_t comeIntero(double valore) {
    if (std::isnan(valore)) return 0;
    constexpr double limite = 9.2e18;  // inside the range of int64_t
    return static_cast<std::int64_t>(std::clamp(valore, -limite, limite));
}

std::string riempi(const Segnaposto& segnaposto, const ArgomentoTesto& argomento) {
    const char c = segnaposto.conversione;
    if (const auto* testo = std::get_if<std::string>(&argomento)) return *testo;
    if (c == '@' || c == 's') {
        if (const auto* intero = std::get_if<std::int64_t>(&argomento))
            return std::to_string(*intero);
        return decimaleNaturale(std::get<double>(argomento));
    }
    if (std::string_view("diuxX").find(c) != std::string_view::npos) {
        const auto* intero = std::get_if<std::int64_t>(&argomento);
        const std::int64_t valore = intero ? *intero : comeIntero(std::get<double>(argomento));
        const char conversione = c == 'u' || c == 'i' ? 'd' : c;
        return conPrintf(segnaposto, "ll", conversione, static_cast<long long>(valore));
    }
    const auto* intero = std::get_if<std::int64_t>(&argomento);
    const double valore = intero ? static_cast<double>(*intero) : std::get<double>(argomento);
    return conPrintf(segnaposto, "", c, valore);
}

}  // namespace

std::string formatta(std::string_view formato, std::span<const ArgomentoTesto> argomenti) {
    std::string risultato;
    risultato.reserve(formato.size());
    std::size_t prossimo = 0;  // the next argument for placeholders without a position
    std::size_t pos = 0;
    while (pos < formato.size()) {
        const std::size_t percento = formato.find('%', pos);
        risultato.append(formato.substr(pos, percento - pos));
        if (percento == std::string_view::npos) break;
        if (percento + 1 < formato.size() && formato[percento + 1] == '%') {
            risultato += '%';
            pos = percento + 2;
            continue;
        }
        const auto segnaposto = leggiSegnaposto(formato, percento);
        if (!segnaposto) {
            risultato += '%';
            pos = percento + 1;
            continue;
        }
        const std::size_t indice = segnaposto->posizione ? *segnaposto->posizione - 1 : prossimo++;
        if (indice < argomenti.size()) risultato += riempi(*segnaposto, argomenti[indice]);
        pos = percento + segnaposto->lunghezza;
    }
    return risultato;
}

std::string L(std::string_view testo) {
    return std::string(TabellaTraduzioni::delProgramma().traduci(testo, Lingua::codice()));
}

}  // namespace velarco
