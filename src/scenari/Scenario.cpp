/*
 * Turns the JSON text of a scenario into a Scenario value, or into one message saying where and
 * why it failed. Control runs from leggi to analizza, which parses under a depth limit, and then
 * down a tree of small readers, one for each kind of object. Each starts from built-in defaults
 * and overwrites the fields that are written. The readers report problems by throwing Errore,
 * which analizza turns into the returned message. Order matters: a monitor's model is settled
 * before its inputs and values, and the monitor and applications before the timeline, whose events
 * are read against the scenario built so far.
 */
#include "scenari/Scenario.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/File.h"
#include "monitor/Ctrl.h"
#include "monitor/MonitorASUS.h"
#include "scenari/LettoreJson.h"

namespace velarco {

namespace {

using Voce = ModelloMonitor::VoceVcp;
using Errore = LettoreJson::Errore;

constexpr std::uint8_t usbC = 0x1A;
constexpr std::uint8_t hdmi = 0x11;
constexpr std::uint8_t vcpIngresso = 0x60;
// The largest value 16 bits can hold, so the casts to std::uint16_t after a check against it lose
// nothing.
constexpr std::int64_t massimoVcp = 0xFFFF;
// The full 64-bit range, for integers that have no narrower limit of their own.
constexpr std::int64_t interoMinimo = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t interoMassimo = std::numeric_limits<std::int64_t>::max();

// The range check comes before the cast: 0xFF fits in the byte, while 0x100 would otherwise wrap
// to 0.
std::uint8_t leggiCodice(const LettoreJson& valore) {
    return static_cast<std::uint8_t>(valore.intero(0, 0xFF));
}

// A VCP code given as an object key: "0x10" or "16".
std::uint8_t codiceDaChiave(const std::string& chiave, const LettoreJson& dove) {
    // The text may hold no number at all, so the empty result is tested before the range. errore
    // throws, which is what makes the dereference in the return valid.
    const std::optional<std::int64_t> codice = LettoreJson::interoDaTesto(chiave);
    if (!codice || *codice < 0 || *codice > 0xFF) dove.errore("not a VCP code (write \"0x10\")");
    return static_cast<std::uint8_t>(*codice);
}

// An empty array gives an empty list; one element out of range fails the whole reading.
std::vector<std::uint16_t> leggiValori(const LettoreJson& elenco) {
    std::vector<std::uint16_t> valori;
    for (const LettoreJson& v : elenco.elementi()) {
        valori.push_back(static_cast<std::uint16_t>(v.intero(0, massimoVcp)));
    }
    return valori;
}

// One VCP table entry; fields not written keep `voce`'s.
Voce leggiVoce(const LettoreJson& l, Voce voce) {
    // Each key read below also stands in this list, as in the other readers, so a new field has to
    // be added in both places.
    l.oggetto({"tipo", "massimo", "corrente", "valori", "solaLettura", "sceltaNelByteAlto",
               "bassoLetto"});
    if (auto c = l.campo("tipo")) {
        // scelta returns the position of the text in the list it is given, so 0 stands for
        // "impostazione" and the order of the two names matters.
        voce.tipo = c->scelta({"impostazione", "momentaneo"}) == 0 ? Voce::Tipo::impostazione
                                                                   : Voce::Tipo::momentaneo;
    }
    if (auto c = l.campo("massimo"))
        voce.massimo = static_cast<std::uint16_t>(c->intero(0, massimoVcp));
    if (auto c = l.campo("corrente"))
        voce.corrente = static_cast<std::uint16_t>(c->intero(0, massimoVcp));
    // The written list replaces the base's list as a whole; the two are not merged.
    if (auto c = l.campo("valori")) voce.valori = leggiValori(*c);
    if (auto c = l.campo("solaLettura")) voce.solaLettura = c->booleano();
    if (auto c = l.campo("sceltaNelByteAlto")) voce.sceltaNelByteAlto = c->booleano();
    // Three cases: a missing key keeps the base's value, null clears it, and a number from 0 to
    // 255 sets it.
    if (auto c = l.campo("bassoLetto")) {
        voce.bassoLetto.reset();
        if (!c->nullo()) voce.bassoLetto = static_cast<std::uint8_t>(c->intero(0, 0xFF));
    }
    // Checked after all fields are merged, because either one may come from the base. With a base
    // entry at 70 of 100, writing only "massimo": 50 fails here, since 70 is above 50.
    if (voce.corrente > voce.massimo) l.errore("\"corrente\" is above \"massimo\"");
    return voce;
}

void leggiRitardi(const LettoreJson& l, ModelloMonitor::Ritardi& r) {
    l.oggetto({"risposta", "scrittura", "scritturaLenta", "aggancioIngresso", "ricadutaIngresso",
               "accensioneDiviso", "ripristino"});
    // Pairs each key with the address of the field it fills, so a single loop reads them all. The
    // pointers lead into the caller's object, and a delay that is not written keeps the value it
    // had there.
    const std::pair<const char*, Durata*> campi[] = {
        {"risposta", &r.risposta},
        {"scrittura", &r.scrittura},
        {"scritturaLenta", &r.scritturaLenta},
        {"aggancioIngresso", &r.aggancioIngresso},
        {"ricadutaIngresso", &r.ricadutaIngresso},
        {"accensioneDiviso", &r.accensioneDiviso},
        {"ripristino", &r.ripristino},
    };
    for (const auto& [nome, durata] : campi) {
        if (auto c = l.campo(nome)) *durata = c->secondi();
    }
}

// Each name is preceded by a space and quoted, so the result can follow "built in:" in the error
// message without further trimming.
std::string elencoProfili() {
    std::string testo;
    for (const std::string& nome : ModelloMonitor::nomiProfili()) testo += " \"" + nome + "\"";
    return testo;
}

// An unknown name throws with the list of valid ones, so the dereference at the end is reached
// only with a model in hand.
ModelloMonitor profilo(const LettoreJson& nome) {
    const std::string testo = nome.testo();
    std::optional<ModelloMonitor> modello = ModelloMonitor::profilo(testo);
    if (!modello)
        nome.errore("no built-in model \"" + testo + "\" (built in:" + elencoProfili() + ")");
    return *modello;
}

// A built-in model by name, or one defined here, possibly on the basis of a built-in one.
ModelloMonitor leggiModello(const LettoreJson& l) {
    if (l.json().is_string()) return profilo(l);
    l.oggetto({"base", "nome", "capacita", "vcp", "ingressi", "rispondeSuAltroIngresso",
               "ignoraValoriNonDichiarati", "nulloPerCodiciAssenti", "rispondeCapacita",
               "pezzoConSommaErrata", "ritardi", "codiciLenti"});
    // Without "base" the definition starts from the PA27JCV; with "base": null it starts from an
    // empty ModelloMonitor; with a name, from that built-in model. Everything below edits this
    // starting point.
    ModelloMonitor m = ModelloMonitor::pa27jcv();
    if (auto c = l.campo("base")) m = c->nullo() ? ModelloMonitor{} : profilo(*c);
    if (auto c = l.campo("nome")) m.nome = c->testo();
    // The name has to be settled before the VCP table is read, because componiCapacita takes it to
    // build the capabilities string.
    if (m.nome.empty()) l.errore("a model without \"base\" needs a \"nome\"");
    if (auto c = l.campo("vcp")) {
        for (const auto& [chiave, voce] : c->membri()) {
            const std::uint8_t codice = codiceDaChiave(chiave, voce);
            // Null removes a code inherited from the base. Anything else is merged over the
            // existing entry, or over a blank Voce when the code is new to the table.
            if (voce.nullo()) {
                m.vcp.erase(codice);
            } else {
                m.vcp[codice] = leggiVoce(voce, m.vcp.contains(codice) ? m.vcp[codice] : Voce{});
            }
        }
        // The declared codes follow the table unless the string is given as it stands.
        m.capacita = ModelloMonitor::componiCapacita(m.nome, m.vcp);
    }
    // Read after the table so that a string written out in the scenario replaces the one just
    // composed from the codes.
    if (auto c = l.campo("capacita")) m.capacita = c->testo();
    if (auto c = l.campo("ingressi")) {
        // The written inputs replace the inherited ones. Their order is kept and matters later:
        // leggiMonitor puts the Mac on the first one when there is no USB-C.
        m.ingressi.clear();
        for (const LettoreJson& i : c->elementi()) m.ingressi.push_back(Scenario::leggiIngresso(i));
    }
    if (auto c = l.campo("rispondeSuAltroIngresso")) m.rispondeSuAltroIngresso = c->booleano();
    if (auto c = l.campo("ignoraValoriNonDichiarati")) m.ignoraValoriNonDichiarati = c->booleano();
    if (auto c = l.campo("nulloPerCodiciAssenti")) m.nulloPerCodiciAssenti = c->booleano();
    if (auto c = l.campo("rispondeCapacita")) m.rispondeCapacita = c->booleano();
    if (auto c = l.campo("pezzoConSommaErrata")) {
        // Null switches the setting off even when the base model has it on.
        if (c->nullo()) {
            m.pezzoConSommaErrata.reset();
        } else {
            m.pezzoConSommaErrata = static_cast<std::size_t>(c->intero(0, 0xFFFF));
        }
    }
    if (auto c = l.campo("ritardi")) leggiRitardi(*c, m.ritardi);
    if (auto c = l.campo("codiciLenti")) {
        // Cleared first, so an empty array means no slow codes at all rather than the base's.
        m.codiciLenti.clear();
        for (const LettoreJson& codice : c->elementi()) m.codiciLenti.insert(leggiCodice(codice));
    }
    return m;
}

// Joins the names with commas, as in "USB-C, HDMI", for the message of leggiIngressoDi. A code
// without a name appears in its "0x1B" form.
std::string nomiIngressi(const ModelloMonitor& m) {
    std::string testo;
    for (std::uint8_t i : m.ingressi)
        testo += (testo.empty() ? "" : ", ") + Scenario::nomeIngresso(i);
    return testo.empty() ? "none" : testo;
}

// Works in layers, each relying on the one before: the model, then the Mac's input, then the
// inputs with a computer on, then the current VCP values. Moving a step up would check it against
// a model or an input that is not final yet.
Scenario::Monitor leggiMonitor(const LettoreJson& l) {
    l.oggetto(
        {"modello", "valori", "ingressoMac", "computerAccesi", "orientamento", "acceso", "guasti"});
    Scenario::Monitor monitor;
    if (auto c = l.campo("modello")) monitor.modello = leggiModello(*c);
    // A reference, not a copy: the current values set further down must end up in the monitor that
    // is returned.
    ModelloMonitor& m = monitor.modello;
    // Also guards the call to front() below, which needs at least one input.
    if (m.ingressi.empty()) l.errore("the monitor has no inputs");

    // The Mac sits on USB-C when there is one, else on the first input; a PC on HDMI when
    // there is one and the Mac is elsewhere.
    const bool haUsbC = std::find(m.ingressi.begin(), m.ingressi.end(), usbC) != m.ingressi.end();
    const bool haHdmi = std::find(m.ingressi.begin(), m.ingressi.end(), hdmi) != m.ingressi.end();
    // With inputs 0x0F and 0x11, for instance, there is no 0x1A, so the Mac goes on 0x0F. An
    // "ingressoMac" in the scenario then overrides this choice, provided the model has that input.
    monitor.ingressoMac = haUsbC ? usbC : m.ingressi.front();
    if (auto c = l.campo("ingressoMac")) monitor.ingressoMac = Scenario::leggiIngressoDi(*c, m);
    monitor.computerAccesi = {monitor.ingressoMac};
    // The set absorbs the duplicate when the Mac itself is on HDMI, leaving a single computer.
    if (haHdmi) monitor.computerAccesi.insert(hdmi);
    if (auto c = l.campo("computerAccesi")) {
        // A written list replaces the default PC but not the Mac, which is put back first. An
        // empty array therefore leaves the Mac as the only computer switched on.
        monitor.computerAccesi = {monitor.ingressoMac};
        for (const LettoreJson& i : c->elementi())
            monitor.computerAccesi.insert(Scenario::leggiIngressoDi(i, m));
    }
    // At power-up the monitor shows the Mac, unless the values say otherwise.
    if (auto voce = m.vcp.find(vcpIngresso); voce != m.vcp.end())
        voce->second.corrente = monitor.ingressoMac;

    // Applied after the input code was set to the Mac's, so an entry for 0x60 here has the last
    // word on what the monitor shows.
    if (auto c = l.campo("valori")) {
        for (const auto& [chiave, valore] : c->membri()) {
            // The key is tried as a control name first and read as a numeric code only when no
            // control has that name.
            const std::optional<Ctrl> ctrl = Ctrl::daNome(chiave);
            const std::uint8_t codice = ctrl ? ctrl->rawValue() : codiceDaChiave(chiave, valore);
            const auto voce = m.vcp.find(codice);
            // Values can only be given to codes the model has; nothing is added to the table here.
            // The limit below is the entry's own maximum, so 80 is refused for a code whose
            // "massimo" is 50.
            if (voce == m.vcp.end())
                valore.errore("the monitor has no VCP code " + Scenario::codiceVcp(codice));
            voce->second.corrente =
                static_cast<std::uint16_t>(valore.intero(0, voce->second.massimo));
        }
    }
    if (auto c = l.campo("orientamento"))
        monitor.orientamento = static_cast<int>(c->intero(0, massimoVcp));
    if (auto c = l.campo("acceso")) monitor.acceso = c->booleano();
    if (auto c = l.campo("guasti")) monitor.guasti = Scenario::leggiGuasti(*c);
    return monitor;
}

ComputerSimulato::FinestraSimulata leggiFinestra(const LettoreJson& l) {
    l.oggetto({"titolo", "x", "y", "larghezza", "altezza", "ridotta", "alpha"});
    // Bounds positions on both sides of zero, while width and height run from 0 up to it.
    constexpr double lato = 100000;
    ComputerSimulato::FinestraSimulata f;
    if (auto c = l.campo("titolo")) f.titolo = c->testo();
    if (auto c = l.campo("x")) f.posizione.x = c->numero(-lato, lato);
    if (auto c = l.campo("y")) f.posizione.y = c->numero(-lato, lato);
    // Set before the two sizes are read, so each can be given alone: "larghezza": 1000 by itself
    // makes a window of 1000 by 600.
    f.dimensione = {800, 600};
    if (auto c = l.campo("larghezza")) f.dimensione.larghezza = c->numero(0, lato);
    if (auto c = l.campo("altezza")) f.dimensione.altezza = c->numero(0, lato);
    if (auto c = l.campo("ridotta")) f.ridotta = c->booleano();
    if (auto c = l.campo("alpha")) f.alpha = c->numero(0, 1);
    return f;
}

ComputerSimulato::AppSimulata leggiApp(const LettoreJson& l) {
    l.oggetto({"nome", "bundle", "percorso", "politica", "accessibile", "finestre"});
    ComputerSimulato::AppSimulata app;
    // The one field of an application that must be written; "primoPiano" later finds the
    // application by it.
    app.info.nome = l.richiesto("nome").testo();
    if (auto c = l.campo("bundle")) app.info.bundle = c->testo();
    if (auto c = l.campo("percorso")) app.info.percorso = c->testo();
    if (auto c = l.campo("politica")) {
        // Indexed by the position scelta returns, so this table and the list of names below must
        // keep the same order.
        static const PoliticaAttivazione politiche[] = {PoliticaAttivazione::normale,
                                                        PoliticaAttivazione::accessoria,
                                                        PoliticaAttivazione::proibita};
        app.info.politica = politiche[c->scelta({"normale", "accessoria", "proibita"})];
    }
    if (auto c = l.campo("accessibile")) app.accessibile = c->booleano();
    if (auto c = l.campo("finestre")) {
        for (const LettoreJson& f : c->elementi()) app.finestre.push_back(leggiFinestra(f));
    }
    return app;
}

// A path inside the home folder: relative, and never climbing out of it.
std::filesystem::path percorsoInHome(const std::string& testo, const LettoreJson& dove) {
    // Normalising first makes the tests see where the path really leads: "a/../b" becomes "b" and
    // passes, while "a/../../b" becomes "../b" and is refused.
    const std::filesystem::path percorso = std::filesystem::path(testo).lexically_normal();
    // The empty test has to come first, as dereferencing begin() of an empty path is undefined. A
    // path ending in a slash has no file name and is refused, and so is "a/..", which normalises
    // to ".".
    const bool fuori = percorso.empty() || percorso.is_absolute() || *percorso.begin() == ".." ||
                       !percorso.has_filename() || percorso == ".";
    // The NUL is looked for in the original text, since a system call taking a C string would stop
    // at it and use a shorter path.
    if (fuori || testo.find('\0') != std::string::npos) {
        dove.errore("not a path inside the home folder");
    }
    return percorso;
}

Valore leggiImpostazione(const LettoreJson& l) {
    const nlohmann::json& v = l.json();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return l.intero(interoMinimo, interoMassimo);
    if (v.is_number_float()) return v.get<double>();
    if (v.is_string()) return v.get<std::string>();
    // Only an array made entirely of integers becomes a list of integers. An empty array passes
    // too, because all_of is true for no elements, whereas [1, 2.5] falls through and is stored as
    // the text "[1,2.5]".
    if (v.is_array() &&
        std::all_of(v.begin(), v.end(), [](const auto& e) { return e.is_number_integer(); })) {
        std::vector<std::int64_t> interi;
        for (const LettoreJson& e : l.elementi())
            interi.push_back(e.intero(interoMinimo, interoMassimo));
        return interi;
    }
    // Structured settings are stored as JSON text.
    if (v.is_object() || v.is_array()) return v.dump();
    // Reached only by null. atteso does not return, which is why no value follows.
    l.atteso("a setting value (not null)");
}

// Starts from a default Scenario, so an empty object gives the built-in one. The applications are
// read before "primoPiano", which is checked against them, and the timeline comes last because its
// events receive the scenario as filled in so far.
Scenario leggiScenario(const LettoreJson& radice) {
    radice.oggetto({"nome", "fino", "monitor", "display", "displayWidgetCenter", "app",
                    "primoPiano", "file", "tastiAltrui", "impostazioni", "impostazioniSuFile",
                    "aggiornamenti", "cronologia"});
    Scenario s;
    if (auto c = radice.campo("nome")) s.nome = c->testo();
    if (auto c = radice.campo("fino")) s.fino = c->secondi();
    if (auto c = radice.campo("monitor")) {
        // Null means no monitor, which differs from leaving the key out: that keeps the default
        // monitor.
        s.monitor.reset();
        if (!c->nullo()) s.monitor = leggiMonitor(*c);
    }
    if (auto c = radice.campo("display")) {
        c->oggetto({"laptop", "studioDisplay", "luminositaStudio"});
        if (auto d = c->campo("laptop")) s.laptop = d->booleano();
        if (auto d = c->campo("studioDisplay")) s.studioDisplay = d->booleano();
        if (auto d = c->campo("luminositaStudio")) s.luminositaStudio = d->numero(0, 1);
    }
    if (auto c = radice.campo("displayWidgetCenter")) s.displayWidgetCenter = c->booleano();
    if (auto c = radice.campo("app")) {
        for (const LettoreJson& a : c->elementi()) s.app.push_back(leggiApp(a));
    }
    if (auto c = radice.campo("primoPiano")) {
        s.primoPiano = c->testo();
        const bool nota = std::any_of(s.app.begin(), s.app.end(),
                                      [&](const auto& a) { return a.info.nome == *s.primoPiano; });
        // Finder is accepted without being listed, because the computer starts it on its own.
        if (!nota && *s.primoPiano != "Finder") c->errore("no such application in \"app\"");
    }
    if (auto c = radice.campo("file")) {
        for (const auto& [nome, contenuto] : c->membri()) {
            // A JSON string is the file's content as it stands. Any other value is written out as
            // JSON indented by two spaces, with a newline at the end.
            const std::string testo =
                contenuto.json().is_string() ? contenuto.testo() : contenuto.json().dump(2) + "\n";
            s.file.push_back({percorsoInHome(nome, contenuto), testo});
        }
    }
    if (auto c = radice.campo("tastiAltrui")) {
        for (const LettoreJson& t : c->elementi()) s.tastiAltrui.push_back(t.testo());
    }
    if (auto c = radice.campo("impostazioni")) {
        for (const auto& [chiave, valore] : c->membri())
            s.impostazioni[chiave] = leggiImpostazione(valore);
    }
    if (auto c = radice.campo("impostazioniSuFile")) s.impostazioniSuFile = c->booleano();
    if (auto c = radice.campo("aggiornamenti")) {
        c->oggetto({"versione", "guasto"});
        // Even an empty object creates a server, with its default version and fault; leaving out
        // "aggiornamenti" leaves none.
        ServerAggiornamentiSimulato server;
        if (auto d = c->campo("versione")) server.versione = d->testo();
        if (auto d = c->campo("guasto")) {
            using G = ServerAggiornamentiSimulato::Guasto;
            // Matched by position with the names on the next line, so both lists must keep the
            // same order.
            constexpr G guasti[] = {G::nessuno, G::feed, G::download, G::firma, G::dmg};
            server.guasto = guasti[d->scelta({"nessuno", "feed", "download", "firma", "dmg"})];
        }
        s.aggiornamenti = server;
    }
    if (auto c = radice.campo("cronologia")) {
        for (const LettoreJson& voce : c->elementi())
            s.cronologia.push_back(EventoScenario::leggi(voce, s));
        // Events may be written in any order. The stable sort keeps those at the same instant as
        // written, and durataPredefinita relies on the last element being the latest.
        std::stable_sort(s.cronologia.begin(), s.cronologia.end(),
                         [](const auto& a, const auto& b) { return a.quando < b.quando; });
    }
    return s;
}

}  // namespace

LetturaScenario Scenario::analizza(std::string_view testo) {
    // Deeper nesting than any scenario needs would only make the recursive parts of reading
    // and writing JSON run out of stack; the parser itself takes any depth.
    constexpr int profonditaMassima = 64;
    bool troppoProfondo = false;
    // The flag is captured by reference because the parser works on its own copy of the callback.
    // Depth 64 passes and 65 sets the flag, after which every value is discarded, so no deep tree
    // is built.
    const auto misura = [&](int profondita, nlohmann::json::parse_event_t, nlohmann::json&) {
        troppoProfondo = troppoProfondo || profondita > profonditaMassima;
        return !troppoProfondo;
    };
    nlohmann::json documento;
    try {
        documento = nlohmann::json::parse(testo, misura);
    } catch (const nlohmann::json::exception& e) {
        // Not only parse_error: a number beyond a double's range (1e400) is out_of_range.
        return {std::nullopt, std::string("$: not JSON: ") + e.what()};
    }
    // A discarded document raises no exception, so the flag has to be tested before the readers
    // see the result. Text that is both malformed and too deep is reported as malformed, by the
    // catch above.
    if (troppoProfondo) {
        return {std::nullopt,
                "$: nested more than " + std::to_string(profonditaMassima) + " levels deep"};
    }
    try {
        return {leggiScenario(LettoreJson(documento, "$")), ""};
    } catch (const Errore& e) {
        return {std::nullopt, e.messaggio};
    } catch (const nlohmann::json::exception& e) {
        // Every value is checked for its type before it is taken; this is the last guard.
        return {std::nullopt, std::string("$: ") + e.what()};
    }
}

LetturaScenario Scenario::leggi(const std::filesystem::path& percorso) {
    const std::optional<std::string> testo = leggiFile(percorso);
    if (!testo) return {std::nullopt, percorso.string() + ": cannot read the file"};
    LetturaScenario lettura = analizza(*testo);
    // Puts the file's path before the position inside the JSON, giving messages such as
    // "prova.json: $.monitor: ...".
    if (!lettura.scenario) lettura.errore = percorso.string() + ": " + lettura.errore;
    return lettura;
}

// Needs the timeline in time order, as leggiScenario leaves it. A last event at 12 s gives 17 s.
// `fino` is not consulted here, so a caller has to look at it first.
Durata Scenario::durataPredefinita() const {
    if (cronologia.empty()) return 10s;
    return cronologia.back().quando + 5s;
}

std::string Scenario::codiceVcp(std::uint8_t codice) {
    // Four characters and the terminating NUL take five of the eight bytes; a one-digit code is
    // padded, so 5 gives "0x05".
    char testo[8];
    std::snprintf(testo, sizeof testo, "0x%02X", codice);
    return testo;
}

// The match is exact, including upper and lower case; text that is a number and not a name gives
// nothing here and is left to leggiIngresso.
std::optional<std::uint8_t> Scenario::ingressoDaNome(std::string_view nome) {
    for (const Opzione& o : MonitorASUS::tuttiGliIngressi()) {
        if (o.nome == nome) return static_cast<std::uint8_t>(o.valore);
    }
    return std::nullopt;
}

std::string Scenario::nomeIngresso(std::uint8_t codice) {
    for (const Opzione& o : MonitorASUS::tuttiGliIngressi()) {
        if (o.valore == codice) return o.nome;
    }
    return Scenario::codiceVcp(codice);
}

// Tries a name first, then a number, written either as a JSON integer or as text. What
// nomeIngresso produces can therefore be read back, "0x1B" included.
std::uint8_t Scenario::leggiIngresso(const LettoreJson& valore) {
    if (valore.json().is_string()) {
        if (auto codice = ingressoDaNome(valore.json().get<std::string>())) return *codice;
    }
    if (valore.json().is_number_integer() ||
        (valore.json().is_string() &&
         LettoreJson::interoDaTesto(valore.json().get<std::string>()))) {
        return leggiCodice(valore);
    }
    std::string nomi;
    // Each name adds a leading space, and substr(1) drops the first one in the message. atteso
    // throws, so the function has no return after it.
    for (const Opzione& o : MonitorASUS::tuttiGliIngressi()) nomi += " \"" + o.nome + "\"";
    valore.atteso("an input (" + nomi.substr(1) + " or a VCP 0x60 code)");
}

std::uint8_t Scenario::leggiIngressoDi(const LettoreJson& valore, const ModelloMonitor& modello) {
    const std::uint8_t ingresso = leggiIngresso(valore);
    // An input may be well formed and still missing from this model, so the message lists the ones
    // it does have.
    if (std::find(modello.ingressi.begin(), modello.ingressi.end(), ingresso) ==
        modello.ingressi.end()) {
        valore.errore("the monitor has no input " + nomeIngresso(ingresso) + " (it has " +
                      nomiIngressi(modello) + ")");
    }
    return ingresso;
}

MonitorSimulato::Guasti Scenario::leggiGuasti(const LettoreJson& l) {
    l.oggetto({"nak", "byteCorrotto", "codiceSbagliato", "rispostaInRitardo", "scritturaIgnorata",
               "seme"});
    MonitorSimulato::Guasti g;
    // Same scheme as leggiRitardi: each key is paired with the field it fills. The rates are
    // fractions from 0 to 1, and those not written keep their defaults.
    const std::pair<const char*, double*> tassi[] = {
        {"nak", &g.nak},
        {"byteCorrotto", &g.byteCorrotto},
        {"codiceSbagliato", &g.codiceSbagliato},
        {"rispostaInRitardo", &g.rispostaInRitardo},
        {"scritturaIgnorata", &g.scritturaIgnorata},
    };
    for (const auto& [nome, tasso] : tassi) {
        if (auto c = l.campo(nome)) *tasso = c->numero(0, 1);
    }
    // The lower limit of 0 keeps a negative seed from turning into a huge unsigned one in the
    // cast.
    if (auto c = l.campo("seme")) g.seme = static_cast<std::uint64_t>(c->intero(0, interoMassimo));
    return g;
}

}  // namespace velarco
