/*
 * Converts a key combination between its forms: key code with modifier flags, Carbon mask,
 * readable text and JSON. `testo` and `daTesto` go through the same two helpers,
 * `modificatoriScritti` and `nomeTasto`, so reading follows whatever words and keyboard layout the
 * system has at that moment. JSON holds the plain numbers and depends on neither.
 */
#include "shortcuts/Combinazione.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "base/L.h"
#include "base/Utf8.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

// F1 to F20, in that order.
constexpr std::array<std::uint32_t, 20> tastiFunzione{
    122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90};

// Keys that print nothing, named once and for every layout. F20 is not here: its name comes
// from the layout like any other key's.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 33> nomi{{
    {49, "Spazio"}, {36, "↩"},    {48, "⇥"},    {53, "⎋"},    {51, "⌫"},    {117, "⌦"},
    {123, "←"},     {124, "→"},   {126, "↑"},   {125, "↓"},   {115, "↖"},   {119, "↘"},
    {116, "⇞"},     {121, "⇟"},   {122, "F1"},  {120, "F2"},  {99, "F3"},   {118, "F4"},
    {96, "F5"},     {97, "F6"},   {98, "F7"},   {100, "F8"},  {101, "F9"},  {109, "F10"},
    {103, "F11"},   {111, "F12"}, {105, "F13"}, {107, "F14"}, {113, "F15"}, {106, "F16"},
    {64, "F17"},    {79, "F18"},  {80, "F19"},
}};

ParoleDiSistema& paroleDelSistema() {
    return *Mondo::corrente().piattaforma().parole;
}

// The four modifiers as the system writes them, each with its separator, in the order they
// are written.
std::array<std::pair<std::string, std::uint64_t>, 4> modificatoriScritti() {
    // The separator is part of each symbol: with "Ctrl" and "+" the text to write, and to look for
    // when reading, is "Ctrl+".
    const ParoleDiSistema::Modificatori m = paroleDelSistema().modificatori();
    return {{{m.control + m.separatore, Combinazione::control},
             {m.option + m.separatore, Combinazione::option},
             {m.shift + m.separatore, Combinazione::shift},
             {m.command + m.separatore, Combinazione::command}}};
}

// The library keeps signed and unsigned integers apart, and a number set from an int in code is
// signed even when positive, so both kinds are accepted. -1, 1.5 and "3" give none.
std::optional<std::uint64_t> senzaSegno(const nlohmann::json& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>();
    if (j.is_number_integer() && j.get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(j.get<std::int64_t>());
    return std::nullopt;
}

}  // namespace

std::uint32_t Combinazione::carbon() const {
    // Each flag is mapped by itself to Carbon's own bit: command with shift gives 0x100 | 0x200 =
    // 0x300. Other flags leave no trace.
    const std::uint64_t f = flags();
    std::uint32_t c = 0;
    if (f & shift) c |= 0x200;
    if (f & control) c |= 0x1000;
    if (f & option) c |= 0x800;
    if (f & command) c |= 0x100;
    return c;
}

std::string Combinazione::testo() const {
    std::string t;
    for (const auto& [nome, bit] : modificatoriScritti()) {
        if (flags() & bit) t += nome;
    }
    return t + nomeTasto(tasto);
}

bool Combinazione::eTastoFunzione() const {
    // F20 (code 90) counts as a function key here although `nomi` has no name for it.
    return std::ranges::find(tastiFunzione, tasto) != tastiFunzione.end();
}

std::string Combinazione::nomeTasto(std::uint32_t tasto) {
    // The first source with an answer wins: the system's own name, the fixed table, the character
    // the layout gives, capitalised, and last the bare code, as "#200". An empty character counts
    // as no answer.
    if (std::optional<std::string> delSistema = paroleDelSistema().nomeTasto(tasto))
        return *delSistema;
    const auto voce =
        std::ranges::find(nomi, tasto, &std::pair<std::uint32_t, std::string_view>::first);
    // Only the space bar (49) has a word to translate; the other names are symbols or F numbers.
    if (voce != nomi.end()) return voce->first == 49 ? L(voce->second) : std::string(voce->second);
    if (const std::optional<std::string> carattere =
            Mondo::corrente().piattaforma().layoutTastiera->carattere(tasto);
        carattere && !carattere->empty()) {
        return Utf8::maiuscolo(*carattere);
    }
    return "#" + std::to_string(tasto);
}

std::optional<Combinazione> Combinazione::daTesto(std::string_view testo) {
    const auto simboli = modificatoriScritti();
    std::uint64_t modificatori = 0;
    // Passes repeat until one removes nothing, so modifiers are accepted in any order, and a
    // repeated one only sets its bit again.
    for (bool letto = true; letto;) {
        letto = false;
        for (const auto& [simbolo, bit] : simboli) {
            // An empty symbol matches any text and removes nothing, so without this test the loop
            // would never end.
            if (simbolo.empty() || !testo.starts_with(simbolo)) continue;
            modificatori |= bit;
            testo.remove_prefix(simbolo.size());
            letto = true;
        }
    }
    if (testo.empty()) return std::nullopt;
    // Keys beyond 127 are on no Apple keyboard: such a key is only ever written by its code.
    for (std::uint32_t tasto = 0; tasto < 128; ++tasto) {
        // If two keys share a name, the lower code is taken.
        if (nomeTasto(tasto) == testo) return Combinazione{tasto, modificatori};
    }
    // Tested after the names, so that on a layout where a key prints "#" that text is read as the
    // key and not as a broken code.
    if (testo.front() != '#') return std::nullopt;
    std::uint32_t tasto = 0;
    const auto [fine, errore] =
        std::from_chars(testo.data() + 1, testo.data() + testo.size(), tasto);
    // The number must fill the rest of the text: "#200" is accepted, while "#", "#12x" and a value
    // too large for 32 bits are refused.
    if (errore != std::errc{} || fine != testo.data() + testo.size() || testo.size() == 1)
        return std::nullopt;
    return Combinazione{tasto, modificatori};
}

nlohmann::json Combinazione::json() const {
    return {{"tasto", tasto}, {"modificatori", modificatori}};
}

std::optional<Combinazione> Combinazione::daJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto t = j.find("tasto");
    const auto m = j.find("modificatori");
    if (t == j.end() || m == j.end()) return std::nullopt;
    const std::optional<std::uint64_t> tasto = senzaSegno(*t);
    const std::optional<std::uint64_t> modificatori = senzaSegno(*m);
    // The range is checked before narrowing: 4294967296 would otherwise turn into key 0. Modifier
    // bits outside `maschera` do not refuse the combination; they are dropped below.
    if (!tasto || !modificatori || *tasto > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return Combinazione{static_cast<std::uint32_t>(*tasto), *modificatori & maschera};
}

}  // namespace velarco
