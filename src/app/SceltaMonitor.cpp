/*
 * Builds the numbered list of external monitors and finds the one a user's text refers to.
 * elenco() filters and numbers the platform's entries, and risolvi() runs the text through the
 * ordered tests from criteri(), stopping at the first that matches anything. riga() formats an
 * entry, also for the candidates in error messages. There is no state between calls, so numbers
 * hold for the list they came from.
 */
#include "app/SceltaMonitor.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "base/L.h"
#include "base/Testo.h"
#include "platform/IdentitaDisplay.h"

namespace velarco {

namespace SceltaMonitor {

namespace {

bool soloCifre(std::string_view testo) {
    return !testo.empty() && std::all_of(testo.begin(), testo.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

bool ugualiSenzaMaiuscole(std::string_view a, std::string_view b) {
    // The form of std::equal with both ends also compares lengths, so a prefix does not count as
    // equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// "DP-1" of "card0-DP-1": the connector without its card.
std::string_view senzaScheda(std::string_view id) {
    if (!id.starts_with("card")) return id;
    const std::size_t trattino = id.find('-');
    // For "card0-DP-1" the dash is at 5, the text between "card" and it is "0", and "DP-1" is
    // returned. If that part is not all digits, the id stays whole.
    if (trattino == std::string_view::npos || !soloCifre(id.substr(4, trattino - 4))) return id;
    return id.substr(trattino + 1);
}

std::string nomeDi(const VoceServizioAV& voce) {
    if (!voce.nome.empty()) return voce.nome;
    if (!voce.display) return {};
    return lettereProduttore(voce.display->produttore) + " " +
           std::to_string(voce.display->prodotto);
}

using Criterio = std::function<bool(const Voce&)>;

std::vector<Criterio> criteri(std::string_view quale, std::size_t quante) {
    // The lambdas capture copies of this string, so they do not depend on the caller's view.
    const std::string testo(quale);
    return {
        [=](const Voce& v) {
            // The order matters: digits and length are checked before the conversions, which would
            // throw on other text or on huge numbers. With two monitors, "4" fails here and can
            // still match a bus or a serial.
            return soloCifre(testo) && testo.size() <= 3 && std::stoul(testo) <= quante &&
                   v.numero == std::stoi(testo);
        },
        [=](const Voce& v) { return v.voce.id == testo || senzaScheda(v.voce.id) == testo; },
        [=](const Voce& v) {
            // Without the check for an empty bus, an empty text would match every entry that has
            // none.
            return !v.voce.bus.empty() && (v.voce.bus == testo || v.voce.bus == "/dev/" + testo ||
                                           (soloCifre(testo) && v.voce.bus == "/dev/i2c-" + testo));
        },
        [=](const Voce& v) {
            // A serial of 0 means the display gave none. The comparison is on text, so "007" does
            // not match serial 7.
            return v.voce.display && v.voce.display->seriale != 0 &&
                   std::to_string(v.voce.display->seriale) == testo;
        },
        [=](const Voce& v) {
            constexpr std::string_view prefisso = "ASUS ";
            std::string_view nome = v.nome;
            if (ugualiSenzaMaiuscole(nome, testo)) return true;
            // The name must be longer than the prefix, so that something is left to compare once
            // it is removed.
            if (nome.size() > prefisso.size() && ugualiSenzaMaiuscole(nome.substr(0, 5), prefisso))
                nome.remove_prefix(prefisso.size());
            return ugualiSenzaMaiuscole(nome, testo);
        },
    };
}

std::string righe(const std::vector<Voce>& voci) {
    std::string testo;
    for (const Voce& v : voci) testo += "\n  " + riga(v);
    return testo;
}

}  // namespace

std::vector<Voce> elenco(const std::vector<VoceServizioAV>& voci) {
    std::vector<Voce> esterne;
    for (const VoceServizioAV& voce : voci) {
        if (voce.posizione != "External") continue;
        // Numbered by position among the external entries, not in the input: the first external
        // one is 1 even if others came before it.
        esterne.push_back({static_cast<int>(esterne.size()) + 1, voce, nomeDi(voce)});
    }
    return esterne;
}

std::string riga(const Voce& v) {
    std::string testo = std::to_string(v.numero) + "  " +
                        (v.nome.empty() ? L("display sconosciuto") : v.nome) + " · " + v.voce.id;
    if (!v.voce.bus.empty()) testo += " · " + L("bus %@", v.voce.bus);
    const std::optional<IdentitaDisplay>& d = v.voce.display;
    if (!d) return testo;
    return testo + " · " +
           (d->seriale != 0
                ? L("%1$@, prodotto %2$d, seriale %3$d", lettereProduttore(d->produttore),
                    d->prodotto, d->seriale)
                : L("%1$@, prodotto %2$d", lettereProduttore(d->produttore), d->prodotto));
}

Esito risolvi(std::string_view quale, const std::vector<Voce>& voci) {
    for (const Criterio& criterio : criteri(quale, voci.size())) {
        std::vector<Voce> trovate;
        // Scans the whole list instead of stopping at the first hit, since a second match must be
        // noticed.
        std::copy_if(voci.begin(), voci.end(), std::back_inserter(trovate), criterio);
        if (trovate.size() == 1) return {trovate.front(), {}};
        // Ambiguity ends the search; later criteria are not used to break the tie.
        if (trovate.size() > 1) {
            return {std::nullopt, L("%@ indica più monitor:", citato(quale)) + righe(trovate)};
        }
    }
    if (voci.empty()) return {std::nullopt, L("nessun monitor trovato")};
    return {std::nullopt,
            L("nessun monitor è %@; i monitor collegati:", citato(quale)) + righe(voci)};
}

}  // namespace SceltaMonitor

}  // namespace velarco
