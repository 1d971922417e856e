/*
 * Finds which system shortcut already uses a combination and returns its display name. uso() asks
 * for the desktop's own list first, and where there is one its answer is final. Otherwise it walks
 * the settings entries, whose keys go through identificatore() and whose contents go through
 * parametri(), and the first match that is switched on is named by nomeDi(). The built-in table
 * answers last. The settings are asked for again at each call; what lasts between calls is the
 * table of names.
 */
#include "shortcuts/ScorciatoieSistema.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/L.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco::ScorciatoieSistema {

namespace {

// Links the settings entry with this identifier to the ⌘Space row of the built-in table, the one
// built-in combination that uso() lets the settings free.
constexpr std::int64_t idSpotlight = 64;
constexpr std::uint32_t tastoSpazio = 49;

// The names of the settings' identifiers, Italian, shown through L.
const std::map<std::int64_t, std::string>& nomi() {
    // Filled once, at the first call, and constant afterwards; the language makes that
    // initialisation run once even with several threads.
    static const std::map<std::int64_t, std::string> tabella = [] {
        std::map<std::int64_t, std::string> t;
        // Gives several identifiers one name. emplace() keeps an existing entry, so if an
        // identifier were listed twice its first name would stay.
        const auto nomina = [&t](std::initializer_list<std::int64_t> id, const char* nome) {
            for (const std::int64_t i : id) t.emplace(i, nome);
        };
        nomina({7, 8, 9, 10, 11, 12, 13, 51, 57}, "Spostamento della tastiera");
        nomina({15, 17, 19, 23}, "Zoom");
        nomina({21}, "Inverti i colori");
        nomina({25, 26}, "Contrasto");
        nomina({27}, "Finestra successiva");
        nomina({28}, "Istantanea dello schermo");
        nomina({29}, "Istantanea dello schermo negli appunti");
        nomina({30}, "Istantanea di una porzione");
        nomina({31}, "Istantanea di una porzione negli appunti");
        nomina({32, 34}, "Mission Control");
        nomina({33, 35}, "Finestre dell'app");
        nomina({36, 37}, "Mostra la scrivania");
        nomina({52}, "Mostra/nascondi il Dock");
        nomina({59}, "VoiceOver");
        nomina({60}, "Sorgente di input precedente");
        nomina({61}, "Sorgente di input successiva");
        nomina({64}, "Spotlight");
        nomina({65}, "Ricerca nel Finder");
        nomina({79, 80}, "Spazio a sinistra");
        nomina({81, 82}, "Spazio a destra");
        nomina({98}, "Mostra il menu Aiuto");
        nomina({160}, "Launchpad");
        nomina({162, 163}, "Centro notifiche");
        nomina({175}, "Non disturbare");
        nomina({184}, "Istantanea e registrazione");
        nomina({190}, "Nota rapida");
        nomina({222}, "Stage Manager");
        // Sixteen consecutive identifiers: 118 gives desktop 1 and 133 gives desktop 16. The
        // number is part of the text handed to L.
        for (std::int64_t i = 118; i <= 133; ++i) {
            t.emplace(i, "Passa alla scrivania " + std::to_string(i - 117));
        }
        return t;
    }();
    return tabella;
}

// `modificatori` is compared unmasked with flags(), so a row may use just the four modifiers; any
// other bit would keep it from ever matching. `nome` is the Italian text, passed through L when
// the row matches.
struct Predefinita {
    std::uint32_t tasto;
    std::uint64_t modificatori;
    const char* nome;
};

constexpr std::uint64_t S = Combinazione::shift;
constexpr std::uint64_t C = Combinazione::control;
constexpr std::uint64_t O = Combinazione::option;
constexpr std::uint64_t K = Combinazione::command;

// Built into the system whatever the settings say, in the order they are looked up.
constexpr std::array<Predefinita, 14> predefinite{{
    {48, K, "Cambia app"},
    {49, K, "Spotlight"},
    {12, C | K, "Blocca lo schermo"},
    {12, S | K, "Esci dall'account"},
    {53, O | K, "Uscita forzata"},
    {3, C | K, "Tutto schermo"},
    {49, C | K, "Emoji e simboli"},
    {2, O | K, "Mostra/nascondi il Dock"},
    {20, S | K, "Istantanea dello schermo"},
    {21, S | K, "Istantanea di una porzione"},
    {23, S | K, "Istantanea e registrazione"},
    {4, O | K, "Nascondi le altre app"},
    {46, O | K, "Riduci tutte le finestre"},
    {13, O | K, "Chiudi tutte le finestre"},
}};

// A settings key: a decimal integer, nothing else around it.
std::optional<std::int64_t> identificatore(std::string_view chiave) {
    // from_chars() does not accept a leading plus, so it is taken off here: "+64" reads as 64.
    if (!chiave.empty() && chiave.front() == '+') chiave.remove_prefix(1);
    std::int64_t id = 0;
    const auto [fine, errore] = std::from_chars(chiave.data(), chiave.data() + chiave.size(), id);
    // The number must reach the end of the key: "64a" stops at the letter and gives none. A value
    // beyond 64 bits or an empty key gives none as well.
    if (errore != std::errc{} || fine != chiave.data() + chiave.size() || chiave.empty())
        return std::nullopt;
    return id;
}

// A non-negative integer may be held as signed or unsigned in the JSON value, and both are taken.
// Negative numbers, fractions, booleans and strings give none.
std::optional<std::uint64_t> senzaSegno(const nlohmann::ordered_json& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>();
    if (j.is_number_integer() && j.get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(j.get<std::int64_t>());
    return std::nullopt;
}

// The key code and modifiers of an entry's "value" → "parameters"; none unless it holds
// exactly three non-negative integers, the key code in 32 bits.
std::optional<Combinazione> parametri(const nlohmann::ordered_json& voce) {
    const auto valore = voce.find("value");
    if (valore == voce.end() || !valore->is_object()) return std::nullopt;
    const auto p = valore->find("parameters");
    if (p == valore->end() || !p->is_array() || p->size() != 3) return std::nullopt;
    // The first parameter must be well formed for the entry to count, but its value is not used:
    // matching goes by key code and modifiers.
    const std::optional<std::uint64_t> carattere = senzaSegno((*p)[0]);
    const std::optional<std::uint64_t> tasto = senzaSegno((*p)[1]);
    const std::optional<std::uint64_t> modificatori = senzaSegno((*p)[2]);
    // The range is tested before narrowing; 4294967296 cut to 32 bits would become key 0 and match
    // the wrong key.
    if (!carattere || !tasto || !modificatori || *tasto > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    // The modifiers are kept as read, extra bits included, so callers must compare through flags()
    // and not with ==.
    return Combinazione{static_cast<std::uint32_t>(*tasto), *modificatori};
}

// An identifier without a name still means the combination is taken, so it is shown by number, as
// in "abbreviazione di sistema n. 200".
std::string nomeDi(std::int64_t id) {
    const auto nome = nomi().find(id);
    if (nome != nomi().end()) return L(nome->second);
    return L("abbreviazione di sistema n. " + std::to_string(id));
}

}  // namespace

std::optional<std::string> uso(const Combinazione& combinazione) {
    AbbreviazioniDiSistema& abbreviazioni = *Mondo::corrente().piattaforma().abbreviazioni;
    // The test is on the list's presence, not its content: an empty list means that nothing is
    // used, and neither the settings nor the built-in table is consulted.
    if (const std::optional<std::vector<AbbreviazioneDesktop>> desktop =
            abbreviazioni.delDesktop()) {
        for (const AbbreviazioneDesktop& a : *desktop) {
            // Both sides are cut to the four modifiers, so an extra bit in the desktop's entry
            // does not hide a match.
            if (a.tasto == combinazione.tasto &&
                (a.modificatori & Combinazione::maschera) == combinazione.flags()) {
                return a.nome;
            }
        }
        return std::nullopt;
    }
    std::set<std::int64_t> spente;
    const std::optional<nlohmann::ordered_json> impostazioni = abbreviazioni.leggi();
    if (impostazioni && impostazioni->is_object()) {
        // One malformed entry is passed over without giving up the rest. If two entries match, the
        // one met first supplies the name.
        for (const auto& [chiave, voce] : impostazioni->items()) {
            const std::optional<std::int64_t> id = identificatore(chiave);
            if (!id || !voce.is_object()) continue;
            const auto acceso = voce.find("enabled");
            // An entry is off just when "enabled" is the boolean false; without that field it
            // counts as on. Switched-off ones are remembered because the Spotlight test has to
            // wait until the loop has seen them all.
            if (acceso != voce.end() && *acceso == false) {
                spente.insert(*id);
                continue;
            }
            const std::optional<Combinazione> usata = parametri(voce);
            if (usata && usata->tasto == combinazione.tasto &&
                usata->flags() == combinazione.flags()) {
                return nomeDi(*id);
            }
        }
    }
    // Must come before the table, whose ⌘Space row would otherwise claim the combination the user
    // has freed. Had another active entry taken ⌘Space, the loop would already have returned its
    // name.
    if (spente.contains(idSpotlight) && combinazione.tasto == tastoSpazio &&
        combinazione.flags() == Combinazione::command) {
        return std::nullopt;
    }
    // Reached also when the settings were read correctly, since these combinations may have no
    // entry there. A settings match takes precedence because it returns earlier.
    for (const Predefinita& p : predefinite) {
        if (p.tasto == combinazione.tasto && p.modificatori == combinazione.flags())
            return L(p.nome);
    }
    return std::nullopt;
}

}  // namespace velarco::ScorciatoieSistema
