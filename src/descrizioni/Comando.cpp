/*
 * Maps commands to their case names and back through one constexpr table whose order is checked at
 * compile time. nome() indexes the table with the enumeration value, daNome() searches it by text,
 * and allCases is built from the same rows. A new case therefore needs its row here, at the place
 * where the enumeration declares it.
 */
#include "descrizioni/Comando.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace velarco {

namespace {

using C = Comando;

// The case is stored next to its text so that the check below can compare it with the row's
// position and daNome() can return it.
struct Riga {
    C comando;
    std::string_view nome;
};

// Declaration order: a case's row is found by its value.
constexpr std::array<Riga, C::numeroCasi> tabella{{
    {C::showPannello, "showPannello"},
    {C::scegliPrincipale, "scegliPrincipale"},
    {C::scegliMonitor, "scegliMonitor"},
    {C::setMode, "setMode"},
    {C::rilevaCollegamenti, "rilevaCollegamenti"},
    {C::resetMouse, "resetMouse"},
    {C::toggleAcquisizione, "toggleAcquisizione"},
    {C::scegli, "scegli"},
    {C::openDisplaySettings, "openDisplaySettings"},
    {C::applicaProfiloStudio, "applicaProfiloStudio"},
    {C::apriAbbina, "apriAbbina"},
    {C::disponi, "disponi"},
    {C::toggleAuto, "toggleAuto"},
    {C::manual, "manual"},
    {C::showPrefs, "showPrefs"},
    {C::aggiorna, "aggiorna"},
    {C::verificaAggiornamenti, "verificaAggiornamenti"},
    {C::esci, "esci"},
    {C::mostraMonitorSimulato, "mostraMonitorSimulato"},
    {C::imposta, "imposta"},
    {C::modalitaSchermo, "modalitaSchermo"},
    {C::modoSchermo, "modoSchermo"},
    {C::ingresso, "ingresso"},
    {C::autorizzaAccessibilita, "autorizzaAccessibilita"},
    {C::ripristinaFabbrica, "ripristinaFabbrica"},
    {C::ruota, "ruota"},
    {C::rotazioneAuto, "rotazioneAuto"},
    {C::rendiPrincipale, "rendiPrincipale"},
    {C::acquisizione, "acquisizione"},
    {C::finestraOBS, "finestraOBS"},
    {C::impostaMac, "impostaMac"},
    {C::scheda, "scheda"},
    {C::sezione, "sezione"},
    {C::lingua, "lingua"},
    {C::layout, "layout"},
    {C::zona, "zona"},
    {C::presetAppAttivo, "presetAppAttivo"},
    {C::aggiungiApp, "aggiungiApp"},
    {C::presetAppTogli, "presetAppTogli"},
    {C::presetAppModo, "presetAppModo"},
    {C::abbinaBianco, "abbinaBianco"},
    {C::profiloAutomatico, "profiloAutomatico"},
    {C::controllaAggiornamenti, "controllaAggiornamenti"},
    {C::installaAggiornamento, "installaAggiornamento"},
    {C::pagina, "pagina"},
    {C::indietro, "indietro"},
    {C::home, "home"},
    {C::link, "link"},
    {C::campitura, "campitura"},
    {C::studio, "studio"},
    {C::pareggiaLuminosita, "pareggiaLuminosita"},
    {C::guadagniNeutri, "guadagniNeutri"},
    {C::salvaCorrezione, "salvaCorrezione"},
    {C::chiudi, "chiudi"},
    {C::registra, "registra"},
    {C::togli, "togli"},
}};

// Swapping the rows of scegliMonitor (2) and setMode (3) would make nome() give each the other's
// text; here it stops the build.
static_assert(
    [] {
        for (std::size_t i = 0; i < tabella.size(); ++i) {
            if (static_cast<std::size_t>(tabella[i].comando) != i) return false;
        }
        return true;
    }(),
    "the rows follow the declaration order");

// Expands the indices 0 to numeroCasi - 1 into one initialiser list, because Comando has no
// default constructor and an array of it cannot be filled afterwards.
template <std::size_t... I>
constexpr std::array<C, sizeof...(I)> casiDellaTabella(std::index_sequence<I...>) {
    return {tabella[I].comando...};
}

}  // namespace

const std::array<C, C::numeroCasi> Comando::allCases =
    casiDellaTabella(std::make_index_sequence<C::numeroCasi>{});

// caso_ is the index, so it must hold a declared case. The view points at a string literal and
// never expires.
std::string_view Comando::nome() const {
    return tabella[caso_].nome;
}

// The match is exact and case-sensitive: "Scegli" gives none.
std::optional<C> Comando::daNome(std::string_view nome) {
    const auto riga = std::ranges::find(tabella, nome, &Riga::nome);
    if (riga == tabella.end()) return std::nullopt;
    return riga->comando;
}

}  // namespace velarco
