/*
 * Holds the action-to-combination map and keeps the settings, the system's hot keys and the
 * observers in step with it. A change enters through imposta(), which updates the map, writes it
 * whole, registers everything again and ends by telling the observers. A press travels the other
 * way: the identifier given at registration comes back to premuto(), becomes an action and is
 * posted to the main queue. conflitto() belongs before imposta(), which makes no check of its own;
 * it tests a candidate against the same map and then, by a trial registration, against the system.
 */
#include "shortcuts/Scorciatoie.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/L.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"
#include "shortcuts/ScorciatoieSistema.h"

namespace velarco {

namespace {

using json = nlohmann::json;

// The identifier the conflict check registers its probe under, never an action's.
constexpr std::uint32_t idProva = 999;

// Keys of the Mac/PC shortcuts program, which holds them with ⌃⌥⌘.
constexpr std::uint32_t tastoP = 35;
constexpr std::uint32_t tastoI = 34;

// With the error_code overload a path that cannot be examined counts as absent; the plain one
// would throw out of conflitto().
bool programmaMacPC() {
    std::error_code errore;
    return std::filesystem::exists(Schermo::home() / "bin/monitor-hotkeys", errore);
}

}  // namespace

Scorciatoie::Scorciatoie(Mondo& mondo) : mondo_(mondo), tasti_(*mondo.piattaforma().tastiRapidi) {
    std::optional<Valore> memorizzato = mondo.impostazioni().valore(std::string(chiave));
    if (!memorizzato) return;
    std::optional<Assegnate> letto;
    // salva() writes bytes, but a plain string is read too. A value of any other type leaves
    // `letto` empty and is treated like one that does not decode.
    if (const auto* byte = std::get_if<Bytes>(&*memorizzato)) {
        letto =
            decodifica(std::string_view(reinterpret_cast<const char*>(byte->data()), byte->size()));
    } else if (const auto* testo = std::get_if<std::string>(&*memorizzato)) {
        letto = decodifica(*testo);
    }
    if (letto) {
        assegnate_ = std::move(*letto);
    } else {
        // Held in memory just as it was read. Nothing is written here, so the settings stay
        // untouched until the first change reaches salva().
        illeggibile_ = std::move(memorizzato);
    }
}

Scorciatoie& Scorciatoie::shared() {
    return Mondo::corrente().sottosistema<Scorciatoie>();
}

// The executor and the listener are in place before the first registration, so a press arriving
// right after it already finds both.
void Scorciatoie::avvia(Esecutore esegui) {
    esegui_ = std::move(esegui);
    gestore_ = tasti_.suPressione([this](std::uint32_t id) { premuto(id); });
    registraTutte();
}

// An identifier that stands for no action, or a press while no executor is set, is dropped. The
// posted task holds its own copies of executor and action, so it does not read this object when it
// runs.
void Scorciatoie::premuto(std::uint32_t id) {
    const std::optional<AzioneScorciatoia> azione = AzioneScorciatoia::daIndice(id);
    if (!azione || !esegui_) return;
    // Never inside the event's delivery: the action may open windows or wait on the monitor.
    mondo_.code().principale().esegui([esegui = esegui_, a = *azione] { esegui(a); });
}

// The old hot keys go first: a combination moved from one action to another must be free when its
// new owner registers it.
void Scorciatoie::registraTutte() {
    for (const RiferimentoTasto riferimento : riferimenti_) tasti_.annulla(riferimento);
    riferimenti_.clear();
    std::set<AzioneScorciatoia> rifiutate;
    for (const AzioneScorciatoia azione : AzioneScorciatoia::allCases) {
        const auto assegnata = assegnate_.find(azione);
        if (assegnata == assegnate_.end()) continue;
        const Combinazione& c = assegnata->second;
        // The action's index serves as the identifier; premuto() reverses it with daIndice(), so
        // the two must stay inverse.
        const RegistrazioneTasto esito = tasti_.registra(azione.indice(), c.tasto, c.carbon());
        if (esito.riferimento) {
            riferimenti_.push_back(*esito.riferimento);
        } else {
            rifiutate.insert(azione);
        }
    }
    // Replaced in one step, and before notifica(), so observers never read a half-filled set.
    nonRegistrate_ = std::move(rifiutate);
    notifica();
}

// The map is saved before registration. A combination the system then refuses therefore stays
// assigned and stored, and shows up in nonRegistrate().
void Scorciatoie::imposta(std::optional<Combinazione> combinazione, AzioneScorciatoia azione) {
    if (combinazione) {
        assegnate_.insert_or_assign(azione, *combinazione);
    } else {
        assegnate_.erase(azione);
    }
    salva();
    registraTutte();
}

void Scorciatoie::salva() {
    Impostazioni& impostazioni = mondo_.impostazioni();
    if (illeggibile_) {
        // A damaged or newer entry is kept for a person to look at, not silently lost.
        impostazioni.imposta(std::string(chiaveIlleggibile), std::move(*illeggibile_));
        // Moving the content out leaves the optional engaged. Without the reset the next save
        // would overwrite the kept copy with a moved-from value.
        illeggibile_.reset();
    }
    // An empty map is written as "[]", which decodes to no shortcuts rather than to an unreadable
    // value.
    const std::string testo = codifica(assegnate_);
    impostazioni.imposta(std::string(chiave), Bytes(testo.begin(), testo.end()));
}

// The first reason found wins. The tests on the combination itself come first, then the map, and
// the trial registration last, since it is the one that touches the system.
std::optional<std::string> Scorciatoie::conflitto(const Combinazione& combinazione,
                                                  AzioneScorciatoia azione) const {
    ParoleDiSistema& parole = *mondo_.piattaforma().parole;
    const std::uint64_t flags = combinazione.flags();
    const bool funzione = combinazione.eTastoFunzione();
    if (flags == 0 && !funzione) return parole.testo("Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧).");
    constexpr std::uint64_t shift = Combinazione::shift;
    constexpr std::uint64_t command = Combinazione::command;
    // Exact comparison: ⇧⌘K has flags 0x120000 and is refused, ⌃⌘K has 0x140000 and goes on.
    // Function keys skip both this test and the one above.
    if ((flags == shift || flags == command || flags == (shift | command)) && !funzione) {
        return parole.testo("%@ si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥.",
                            combinazione.testo());
    }
    const auto stessa = [&](const Combinazione& c) {
        return c.tasto == combinazione.tasto && c.flags() == flags;
    };
    // The action's own entry is passed over, so recording the same combination again is no
    // conflict.
    for (const auto& [altra, c] : assegnate_) {
        if (altra != azione && stessa(c))
            return L("Già usata in Velarco per «%@».", altra.titolo());
    }
    if (flags == (Combinazione::control | Combinazione::option | command) &&
        (combinazione.tasto == tastoP || combinazione.tasto == tastoI) && programmaMacPC()) {
        return parole.testo(
            "Già usata dal programma delle scorciatoie Mac/PC (⌃⌥⌘P schermo diviso, ⌃⌥⌘I "
            "cambia ingresso).");
    }
    if (const std::optional<std::string> sistema = ScorciatoieSistema::uso(combinazione)) {
        return parole.testo("Già usata da macOS: %@.", *sistema);
    }
    // This combination may already be registered by this very object, and the trial below could
    // then report it as taken. Hence the early return.
    if (const auto propria = assegnate_.find(azione);
        propria != assegnate_.end() && stessa(propria->second)) {
        return std::nullopt;
    }
    // Registered and released at once: a trial left standing would hold the keys against the real
    // registration in imposta().
    const RegistrazioneTasto prova =
        tasti_.registra(idProva, combinazione.tasto, combinazione.carbon());
    if (prova.riferimento) tasti_.annulla(*prova.riferimento);
    // A refusal for another reason is not reported here; if the combination is saved,
    // registraTutte() records the failure.
    if (!prova.riferimento && prova.giaInUso) return L("Già usata da un'altra app.");
    return std::nullopt;
}

// Tokens only grow, so ending one subscription cannot remove a later observer. The handle erases
// through `this`, so it must not be released after this object is gone.
Iscrizione Scorciatoie::osserva(std::function<void()> osservatore) {
    const int token = prossimoOsservatore_++;
    osservatori_.emplace(token, std::move(osservatore));
    return Iscrizione([this, token] { osservatori_.erase(token); });
}

void Scorciatoie::notifica() {
    // A copy: an observer may stop observing while it is told.
    const auto osservatori = osservatori_;
    for (const auto& [_, osservatore] : osservatori) osservatore();
}

// One pair for ⌃⌘ and key 40 gives the id, then an object with "tasto" 40 and "modificatori"
// 1310720 (0x140000). Pairs follow the map's order, so equal maps give equal text.
std::string Scorciatoie::codifica(const Assegnate& assegnate) {
    json elenco = json::array();
    for (const auto& [azione, combinazione] : assegnate) {
        elenco.push_back(std::string(azione.id()));
        elenco.push_back(combinazione.json());
    }
    return elenco.dump();
}

std::optional<Scorciatoie::Assegnate> Scorciatoie::decodifica(std::string_view testo) {
    // With exceptions off, malformed text yields a discarded value, which is no array and fails
    // the next test.
    const json elenco = json::parse(testo, nullptr, false);
    if (!elenco.is_array() || elenco.size() % 2 != 0) return std::nullopt;
    Assegnate assegnate;
    for (std::size_t i = 0; i < elenco.size(); i += 2) {
        if (!elenco[i].is_string()) return std::nullopt;
        const std::optional<AzioneScorciatoia> azione =
            AzioneScorciatoia::daId(elenco[i].get_ref<const std::string&>());
        const std::optional<Combinazione> combinazione = Combinazione::daJson(elenco[i + 1]);
        // One unknown id or bad combination rejects the whole value. The constructor then sets it
        // aside entire, where skipping the pair would lose it at the next save.
        if (!azione || !combinazione) return std::nullopt;
        assegnate.insert_or_assign(*azione, *combinazione);
    }
    return assegnate;
}

}  // namespace velarco
