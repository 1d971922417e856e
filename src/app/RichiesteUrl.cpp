/*
 * Turns incoming URLs into detection runs or input switches. apri() gives each string to
 * analizza(), which peels it from the outside in: scheme, fragment, query, host, then path. What
 * comes out is a Richiesta that apri() passes to Collegamenti, or nothing, which becomes a notice
 * to the user. The helpers split the raw text first and decode the pieces afterwards, so an
 * escaped separator stays part of its piece.
 */
#include "app/RichiesteUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "base/L.h"
#include "base/Testo.h"
#include "macpc/Collegamenti.h"
#include "monitor/UltimoAvviso.h"

namespace velarco {

namespace {

constexpr std::string_view schema = "velarco:";

char minuscola(char c) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char holding a non-ASCII byte can have.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool ugualeSenzaMaiuscole(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return minuscola(x) == minuscola(y); });
}

// Returns 0 to 15, or -1 for a character that is no hex digit, which decodifica() uses to leave
// the text alone.
int cifraEsadecimale(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = minuscola(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "%XX" escapes decoded; a "%" that starts none stays as it is.
std::string decodifica(std::string_view testo) {
    std::string uscita;
    uscita.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size(); ++i) {
        // Two characters must follow the percent sign, so a trailing "%4" is copied unchanged and
        // the reads below stay in range.
        if (testo[i] == '%' && i + 2 < testo.size()) {
            const int alta = cifraEsadecimale(testo[i + 1]);
            const int bassa = cifraEsadecimale(testo[i + 2]);
            if (alta >= 0 && bassa >= 0) {
                // For "%2F" this is 2 * 16 + 15 = 47, the slash. The index then skips the two
                // digits, so decoded output is not decoded a second time.
                uscita.push_back(static_cast<char>(alta * 16 + bassa));
                i += 2;
                continue;
            }
        }
        uscita.push_back(testo[i]);
    }
    return uscita;
}

// The path's last component, trailing slashes ignored.
std::string ultimaComponente(std::string_view percorso) {
    while (percorso.size() > 1 && percorso.back() == '/') percorso.remove_suffix(1);
    const std::size_t barra = percorso.rfind('/');
    // "/pc/" has been trimmed to "/pc" by now and yields "pc". A lone "/" stays as it is, and an
    // empty path stays empty; analizza() refuses both as a mode.
    if (barra != std::string_view::npos && percorso.size() > 1) percorso.remove_prefix(barra + 1);
    return decodifica(percorso);
}

// A decimal integer: an optional sign, then digits and nothing else.
bool intero(std::string_view testo) {
    // Drops one sign at most, so "+-5" still has a "-" in front and fails the digit test.
    if (!testo.empty() && (testo.front() == '+' || testo.front() == '-')) testo.remove_prefix(1);
    return !testo.empty() &&
           std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Its value; none when it is no integer or does not fit 32 bits.
std::optional<int> numero(std::string_view testo) {
    if (!intero(testo)) return std::nullopt;
    // from_chars accepts a leading minus but not a plus, hence the removal here.
    if (testo.front() == '+') testo.remove_prefix(1);
    long long valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    // Parsing into a long long lets values just outside int be seen and refused. Those too large
    // even for long long come back as an error from from_chars.
    if (errore != std::errc() || fine != testo.data() + testo.size() ||
        valore < std::numeric_limits<int>::min() || valore > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(valore);
}

// The value of the first query item named `nome`; none when no item has that name.
std::optional<std::string> voce(std::string_view query, std::string_view nome) {
    while (true) {
        const std::size_t e = query.find('&');
        // When no "&" is left, e is npos and substr takes the whole rest. For "a=1&ingresso=15"
        // the first round sees "a=1", the second "ingresso=15".
        const std::string_view coppia = query.substr(0, e);
        const std::size_t uguale = coppia.find('=');
        if (decodifica(coppia.substr(0, uguale)) == nome) {
            // An item without "=" counts as found with an empty value, which differs from none,
            // the answer for an absent name.
            return uguale == std::string_view::npos ? std::string()
                                                    : decodifica(coppia.substr(uguale + 1));
        }
        if (e == std::string_view::npos) return std::nullopt;
        query.remove_prefix(e + 1);
    }
}

}  // namespace

namespace RichiesteUrl {

bool eVelarco(std::string_view url) {
    return url.size() >= schema.size() && ugualeSenzaMaiuscole(url.substr(0, schema.size()), schema);
}

std::optional<Richiesta> analizza(std::string_view url) {
    if (!eVelarco(url)) return std::nullopt;
    std::string_view resto = url.substr(schema.size());
    // The fragment is cut before the query is looked for, because a "?" after "#" belongs to the
    // fragment.
    if (const std::size_t cancelletto = resto.find('#'); cancelletto != std::string_view::npos)
        resto = resto.substr(0, cancelletto);
    std::string_view query;
    bool conQuery = false;
    if (const std::size_t domanda = resto.find('?'); domanda != std::string_view::npos) {
        query = resto.substr(domanda + 1);
        resto = resto.substr(0, domanda);
        conQuery = true;
    }
    if (!resto.starts_with("//")) return std::nullopt;  // no host
    resto.remove_prefix(2);
    const std::size_t barra = resto.find('/');
    std::string_view host = resto.substr(0, barra);
    const std::string_view percorso =
        barra == std::string_view::npos ? std::string_view() : resto.substr(barra);
    // User information goes before the port: in "user:pw@modo" the first colon belongs to the user
    // part, and cutting there would lose the host.
    if (const std::size_t chiocciola = host.rfind('@'); chiocciola != std::string_view::npos)
        host.remove_prefix(chiocciola + 1);
    if (const std::size_t duePunti = host.find(':'); duePunti != std::string_view::npos)
        host = host.substr(0, duePunti);

    if (ugualeSenzaMaiuscole(host, "rileva")) return Richiesta{.rileva = true};
    if (!ugualeSenzaMaiuscole(host, "modo")) return std::nullopt;
    const std::string modo = ultimaComponente(percorso);
    if (modo != "mac" && modo != "pc" && modo != "pbp") return std::nullopt;
    Richiesta richiesta{.modo = modo};
    if (conQuery) {
        if (const std::optional<std::string> valore = voce(query, "ingresso")) {
            // "15" gives 15. "abc" gives none and the switch goes ahead without an input, whereas
            // "99999999999" is an integer that does not fit and refuses the whole URL.
            richiesta.ingresso = numero(*valore);
            // A number that fits no input code is no request anybody meant.
            if (!richiesta.ingresso && intero(*valore)) return std::nullopt;
        }
    }
    return richiesta;
}

std::string rigaNonCompreso(std::string_view url) {
    return L("Link non compreso, nulla è cambiato: %@", citato(url));
}

void apri(const std::vector<std::string>& url) {
    for (const std::string& u : url) {
        const std::optional<Richiesta> richiesta = analizza(u);
        if (!richiesta) {
            // The lambda holds its own copy of the URL, so it can still build the text after the
            // batch is gone. One refused URL does not stop those after it.
            UltimoAvviso::shared().segnala([u] { return rigaNonCompreso(u); });
            continue;
        }
        if (richiesta->rileva) {
            Collegamenti::rileva();
        } else {
            Collegamenti::passa(richiesta->modo, richiesta->ingresso);
        }
    }
}

}  // namespace RichiesteUrl

}  // namespace velarco
