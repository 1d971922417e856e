/*
 * Keeps one constant table of controls and names; the code and name lookups scan it, and the full
 * list is generated from it, so a new control needs a row there and higher counts.
 */
#include "monitor/Ctrl.h"

#include <algorithm>
#include <utility>

namespace velarco {

namespace {

struct Riga {
    Ctrl ctrl;
    std::string_view nome;
};

// Declaration order, which is the polling order.
constexpr std::array<Riga, 20> tabella{{
    {Ctrl::modo, "modo"},           {Ctrl::luminosita, "luminosita"},
    {Ctrl::contrasto, "contrasto"}, {Ctrl::saturazione, "saturazione"},
    {Ctrl::tinta, "tinta"},         {Ctrl::nitidezza, "nitidezza"},
    {Ctrl::gamma, "gamma"},         {Ctrl::temperatura, "temperatura"},
    {Ctrl::lucBlu, "lucBlu"},       {Ctrl::volume, "volume"},
    {Ctrl::gainR, "gainR"},         {Ctrl::gainG, "gainG"},
    {Ctrl::gainB, "gainB"},         {Ctrl::offR, "offR"},
    {Ctrl::offG, "offG"},           {Ctrl::offB, "offB"},
    {Ctrl::ingresso, "ingresso"},   {Ctrl::risparmio, "risparmio"},
    {Ctrl::lingua, "lingua"},       {Ctrl::ore, "ore"},
}};

template <std::size_t... I>
constexpr std::array<Ctrl, sizeof...(I)> casiDellaTabella(std::index_sequence<I...>) {
    // Ctrl has no default constructor, so every element must come from the initialiser:
    // tabella[0].ctrl, tabella[1].ctrl and so on, in row order.
    return {tabella[I].ctrl...};
}

}  // namespace

const std::array<Ctrl, 20> Ctrl::allCases = casiDellaTabella(std::make_index_sequence<20>{});

const std::array<Ctrl, 5> Ctrl::sempre{Ctrl::volume, Ctrl::ingresso, Ctrl::risparmio, Ctrl::lingua,
                                       Ctrl::ore};

// 0x10 gives luminosita; 0xAA has no row and gives none.
std::optional<Ctrl> Ctrl::daRawValue(std::uint8_t codice) {
    for (const Riga& riga : tabella) {
        if (riga.ctrl.rawValue() == codice) return riga.ctrl;
    }
    return std::nullopt;
}

std::string_view Ctrl::nome() const {
    for (const Riga& riga : tabella) {
        if (riga.ctrl == *this) return riga.nome;
    }
    // Every enumerator has a row, so only a value cast to Caso gets here.
    return {};
}

// The match is exact, case included: "lucBlu" is found, "lucblu" is not.
std::optional<Ctrl> Ctrl::daNome(std::string_view nome) {
    for (const Riga& riga : tabella) {
        if (riga.nome == nome) return riga.ctrl;
    }
    return std::nullopt;
}

bool Ctrl::inSempre() const {
    // Both sides convert to Caso, so the codes are compared.
    return std::find(sempre.begin(), sempre.end(), *this) != sempre.end();
}

}  // namespace velarco
