#include "macpc/Collegamenti.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Fnv.h"
#include "finestre/Disposizione.h"
#include "macpc/Commutazioni.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/DDC.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

using json = nlohmann::json;

// A read value of VCP 0xF7 from this on means split screen is on.
constexpr std::uint8_t vcpStatoDiviso = 0xF7;
constexpr int divisoAcceso = 1024;
constexpr int tentativiAllinea = 4;

// Dates are stored as seconds from the reference date of the platform's own date type.
constexpr std::chrono::sys_seconds riferimento{std::chrono::sys_days{std::chrono::year{2001} / 1 / 1}};
// Beyond this the date does not fit the clock's representation (about 1747 to 2254).
constexpr double secondiMassimi = 8e9;

struct Richiesta {
    std::string modo;
    std::optional<int> ingresso;
    std::function<void(bool)> fatto;
};

// The process-wide state: the record and its companions under one lock `l`, and the
// switching requests. Created on first use, when the record is loaded.
struct StatoCollegamenti {
    explicit StatoCollegamenti(Mondo& m)
        : mondo(m), coda(m.code().seriale("collegamenti.cambi")) {
        if (std::optional<Valore> memorizzato = m.impostazioni().valore(std::string(Collegamenti::chiave))) {
            std::optional<Collegamenti::Stato> letto;
            if (const auto* testo = std::get_if<std::string>(&*memorizzato)) {
                letto = Collegamenti::Stato::decodifica(*testo);
            } else if (const auto* byte = std::get_if<Bytes>(&*memorizzato)) {
                letto = Collegamenti::Stato::decodifica(
                    std::string_view(reinterpret_cast<const char*>(byte->data()), byte->size()));
            }
            if (letto) {
                stato = std::move(*letto);
            } else {
                illeggibile = std::move(memorizzato);
            }
        }
    }

    Mondo& mondo;
    Coda& coda;

    std::mutex l;
    Collegamenti::Stato stato;            // guarded by `l`
    std::optional<std::string> messaggio;  // guarded by `l`
    bool daAllineare = true;               // guarded by `l`
    std::optional<Richiesta> prossima;     // guarded by `l`
    bool lavoro = false;                   // guarded by `l`
    std::uint64_t generazione = 0;         // guarded by `l`: one more at every change

    // Saving, one at a time, never an older record over a newer one.
    std::mutex salvataggio;
    std::uint64_t salvata = 0;           // guarded by `salvataggio`
    std::optional<Valore> illeggibile;  // guarded by `salvataggio`: what did not decode
};

StatoCollegamenti& s() {
    return Mondo::corrente().sottosistema<StatoCollegamenti>();
}

void togli(std::vector<int>& elenco, int x) {
    std::erase(elenco, x);
}

void aggiungi(std::vector<int>& elenco, int x) {
    if (std::ranges::find(elenco, x) == elenco.end()) elenco.push_back(x);
}

bool contiene(const std::vector<int>& elenco, int x) {
    return std::ranges::find(elenco, x) != elenco.end();
}

// Writes the inputs file for the user's script, when the script is installed.
void scriviPerScript(const Collegamenti::Stato& record) {
    if (!Schermo::scriptPresenti()) return;
    Schermo::scriviIngressi(record.mac, Collegamenti::altroDi(record));
}

void salva(StatoCollegamenti& x, const Collegamenti::Stato& record, std::uint64_t generazione) {
    std::lock_guard tenuto(x.salvataggio);
    if (generazione <= x.salvata) return;  // a newer record is saved already
    x.salvata = generazione;
    Impostazioni& impostazioni = x.mondo.impostazioni();
    if (x.illeggibile) {
        // What could not be read is kept for a person to look at, not silently lost.
        impostazioni.imposta(std::string(Collegamenti::chiaveIlleggibile), std::move(*x.illeggibile));
        x.illeggibile.reset();
    }
    impostazioni.imposta(std::string(Collegamenti::chiave), record.codifica());
    scriviPerScript(record);
}

std::optional<int> intero(const json& j) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(v);
        }
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// An optional field: absent (or null) gives true with nothing set; a wrong value gives false.
template <class T, class Leggi>
bool facoltativo(const json& oggetto, const char* nome, std::optional<T>& campo, Leggi leggi) {
    const auto it = oggetto.find(nome);
    if (it == oggetto.end() || it->is_null()) return true;
    campo = leggi(*it);
    return campo.has_value();
}

std::optional<std::vector<int>> elenco(const json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<int> valori;
    for (const json& voce : j) {
        const std::optional<int> v = intero(voce);
        if (!v) return std::nullopt;
        aggiungi(valori, *v);
    }
    return valori;
}

std::optional<Istante> data(const json& j) {
    if (!j.is_number()) return std::nullopt;
    const double secondi = j.get<double>();
    if (!std::isfinite(secondi) || std::abs(secondi) > secondiMassimi) return std::nullopt;
    return Istante(riferimento) + std::chrono::duration_cast<Istante::duration>(
                                      std::chrono::duration<double>(secondi));
}

bool ingressoDelMonitor(int x) {
    return std::ranges::any_of(MonitorASUS::shared().ingressi(),
                               [x](const Opzione& o) { return o.valore == x; });
}

// The worker of the switching queue: runs the pending request, then the one that replaced it
// meanwhile, until none is left.
void lavora() {
    StatoCollegamenti& x = s();
    for (;;) {
        std::optional<Richiesta> richiesta;
        {
            std::lock_guard tenuto(x.l);
            richiesta = std::move(x.prossima);
            x.prossima.reset();
            if (!richiesta) {
                x.lavoro = false;
                return;
            }
        }
        const bool riuscito = Commutazioni::esegui(richiesta->modo, richiesta->ingresso);
        Mondo& mondo = x.mondo;
        mondo.code().principale().esegui(
            [&mondo, riuscito, fatto = std::move(richiesta->fatto)] {
                if (!riuscito) mondo.piattaforma().dialoghi->suonoAvviso();
                if (fatto) fatto(riuscito);
            });
    }
}

}  // namespace

namespace Collegamenti {

void Stato::segnaPresente(int x) {
    aggiungi(presenti, x);
    togli(assenti, x);
    altro = x;
}

void Stato::segnaAssente(int x) {
    togli(presenti, x);
    aggiungi(assenti, x);
}

std::string Stato::codifica() const {
    nlohmann::ordered_json j;
    if (mac) j["mac"] = *mac;
    j["macManuale"] = macManuale;
    j["presenti"] = presenti;
    j["assenti"] = assenti;
    if (altro) j["altro"] = *altro;
    if (diviso) j["diviso"] = *diviso;
    if (rilevato) j["rilevato"] = std::chrono::duration<double>(*rilevato - riferimento).count();
    if (cavo) j["cavo"] = *cavo;
    if (perCavo) j["perCavo"] = *perCavo;
    return j.dump();
}

std::optional<Stato> Stato::decodifica(std::string_view testo) {
    const json j = json::parse(testo, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Stato stato;
    const auto manuale = j.find("macManuale");
    const auto presenti = j.find("presenti");
    const auto assenti = j.find("assenti");
    if (manuale == j.end() || !manuale->is_boolean() || presenti == j.end() ||
        assenti == j.end()) {
        return std::nullopt;
    }
    stato.macManuale = manuale->get<bool>();
    std::optional<std::vector<int>> p = elenco(*presenti);
    std::optional<std::vector<int>> a = elenco(*assenti);
    if (!p || !a) return std::nullopt;
    stato.presenti = std::move(*p);
    stato.assenti = std::move(*a);
    const auto testoDi = [](const json& v) -> std::optional<std::string> {
        if (!v.is_string()) return std::nullopt;
        return v.get<std::string>();
    };
    const auto mappa = [](const json& v) -> std::optional<std::map<std::string, int>> {
        if (!v.is_object()) return std::nullopt;
        std::map<std::string, int> m;
        for (const auto& [k, valore] : v.items()) {
            const std::optional<int> code = intero(valore);
            if (!code) return std::nullopt;
            m[k] = *code;
        }
        return m;
    };
    if (!facoltativo(j, "mac", stato.mac, intero) ||
        !facoltativo(j, "altro", stato.altro, intero) ||
        !facoltativo(j, "diviso", stato.diviso, intero) ||
        !facoltativo(j, "rilevato", stato.rilevato, data) ||
        !facoltativo(j, "cavo", stato.cavo, testoDi) ||
        !facoltativo(j, "perCavo", stato.perCavo, mappa)) {
        return std::nullopt;
    }
    return stato;
}

std::optional<int> altroDi(const Stato& stato) {
    std::vector<int> altri = stato.presenti;
    if (stato.mac) togli(altri, *stato.mac);
    if (stato.altro && contiene(altri, *stato.altro)) return stato.altro;
    if (!altri.empty()) return altri.front();
    return std::nullopt;
}

Stato stato() {
    StatoCollegamenti& x = s();
    std::lock_guard tenuto(x.l);
    return x.stato;
}

std::optional<std::string> messaggio() {
    StatoCollegamenti& x = s();
    std::lock_guard tenuto(x.l);
    return x.messaggio;
}

bool daAllineare() {
    StatoCollegamenti& x = s();
    std::lock_guard tenuto(x.l);
    return x.daAllineare;
}

bool pronto() {
    return stato().mac.has_value();
}

std::vector<Opzione> ingressi() {
    return MonitorASUS::shared().ingressi();
}

std::string nome(int code) {
    for (const Opzione& ingresso : ingressi()) {
        if (ingresso.valore == code) return ingresso.nome;
    }
    return "#" + std::to_string(code);
}

std::optional<int> altro() {
    return altroDi(stato());
}

void modifica(const std::function<void(Stato&)>& cambio) {
    StatoCollegamenti& x = s();
    Stato nuovo;
    std::uint64_t generazione = 0;
    {
        std::lock_guard tenuto(x.l);
        nuovo = x.stato;
        cambio(nuovo);
        if (nuovo.cavo && nuovo.mac) {
            if (!nuovo.perCavo) nuovo.perCavo.emplace();
            (*nuovo.perCavo)[*nuovo.cavo] = *nuovo.mac;
        }
        if (nuovo == x.stato) return;
        x.stato = nuovo;
        generazione = ++x.generazione;
    }
    salva(x, nuovo, generazione);
}

void impostaMessaggio(std::optional<std::string> testo) {
    StatoCollegamenti& x = s();
    std::lock_guard tenuto(x.l);
    x.messaggio = std::move(testo);
}

void richiediAllineamento() {
    StatoCollegamenti& x = s();
    std::lock_guard tenuto(x.l);
    x.daAllineare = true;
}

void allinea() {
    StatoCollegamenti& x = s();
    {
        std::lock_guard tenuto(x.l);
        x.daAllineare = false;
    }
    const std::optional<ValoreVCP> letto = DDC::get(Ctrl::ingresso, tentativiAllinea).valore();
    if (!letto) {
        richiediAllineamento();  // the next round tries again
        return;
    }
    // A monitor without split screen is not asked about it.
    const std::optional<ValoreVCP> diviso =
        MonitorASUS::shared().supporta(vcpStatoDiviso)
            ? DDC::get(vcpStatoDiviso, tentativiAllinea).valore()
            : std::nullopt;
    if (diviso && diviso->cur >= divisoAcceso) {
        Schermo::scriviModo("pbp");
        return;
    }
    const int c = letto->cur;
    const std::optional<std::string> k = cavoAttuale();
    const std::optional<std::string> modo = Schermo::mode();
    modifica([&](Stato& r) {
        if (k && k != r.cavo) {
            // A new cable or port: the Mac's input is the one remembered for it, else the one
            // on screen now.
            std::optional<int> ricordato;
            if (r.perCavo) {
                if (const auto it = r.perCavo->find(*k); it != r.perCavo->end()) ricordato = it->second;
            }
            r.cavo = k;
            // While the monitor shows the PC, the input on screen is not the Mac's: without a
            // remembered one the stored input stands, and only the cable is learnt.
            if (!ricordato && modo == "pc") return;
            const int m = ricordato.value_or(c);
            if (r.mac && *r.mac != m) {
                // The old Mac input now counts as another computer.
                togli(r.presenti, *r.mac);
                r.presenti.insert(r.presenti.begin(), *r.mac);
            }
            if (r.mac != m) {
                r.mac = m;
                r.macManuale = false;
                togli(r.presenti, m);
                togli(r.assenti, m);
                if (r.altro == m) r.altro.reset();
                if (r.diviso == m) r.diviso.reset();
            }
        }
        if (!r.mac && modo != "pc") {
            r.mac = c;
            togli(r.presenti, c);
        }
    });
    if (modo == "pbp") {
        // The monitor said split screen is off: the mode follows what it shows.
        const std::optional<int> mac = stato().mac;
        Schermo::scriviModo(mac == c ? "mac" : "pc");
    }
    osserva(c);
    Disposizione::adatta(Schermo::mode().value_or("mac"));
    scriviPerScript(stato());
}

void osserva(int ingresso) {
    if (Schermo::busy() || !ingressoDelMonitor(ingresso)) return;
    const std::optional<std::string> modo = Schermo::mode();
    if (modo == "pbp") return;
    const std::optional<int> mac = stato().mac;
    if (!mac) return;
    if (ingresso != *mac) {
        modifica([ingresso](Stato& r) { r.segnaPresente(ingresso); });
        if (modo != "pc") {
            Schermo::scriviModo("pc");
            Disposizione::adatta("pc");
            Schermo::deskflow("pc");
        }
    } else if (modo == "pc") {
        Schermo::scriviModo("mac");
        Disposizione::adatta("mac");
        if (Schermo::deskflowMode() == "pc") Schermo::deskflow("mac");
    }
}

void impostaMac(int code) {
    modifica([code](Stato& r) {
        r.mac = code;
        r.macManuale = true;
        togli(r.presenti, code);
        if (r.altro == code) r.altro.reset();
    });
}

std::optional<std::string> identitaCavo(const TrasportoDisplayPort& t) {
    constexpr std::size_t edidMinimo = 128;
    if (!t.attivo || t.edid.size() < edidMinimo || t.edid[8] != 0x06 || t.edid[9] != 0xB3) {
        return std::nullopt;
    }
    const auto numero = [](const std::optional<std::int64_t>& n) {
        return n ? std::to_string(*n) : std::string("?");
    };
    char hash[17];
    std::snprintf(hash, sizeof hash, "%llx", static_cast<unsigned long long>(fnv1a64(t.edid)));
    return numero(t.porta) + "-" + (t.tunnel ? "T" : "D") + numero(t.corsie) + "-" + hash;
}

std::optional<std::string> cavoAttuale() {
    for (const TrasportoDisplayPort& t :
         Mondo::corrente().piattaforma().registro->trasportiDisplayPort()) {
        if (std::optional<std::string> identita = identitaCavo(t)) return identita;
    }
    return std::nullopt;
}

void passa(const std::string& modo, std::optional<int> ingresso,
           std::function<void(bool riuscito)> fatto) {
    StatoCollegamenti& x = s();
    bool inCorso = false;
    {
        std::lock_guard tenuto(x.l);
        // A request still waiting is dropped, its completion with it.
        x.prossima = Richiesta{modo, ingresso, std::move(fatto)};
        inCorso = x.lavoro;
        x.lavoro = true;
    }
    if (!inCorso) x.coda.esegui(lavora);
}

void rileva(std::function<void()> fatto) {
    StatoCollegamenti& x = s();
    Mondo& mondo = x.mondo;
    x.coda.esegui([&mondo, fatto = std::move(fatto)]() mutable {
        Commutazioni::rileva();
        if (fatto) mondo.code().principale().esegui(std::move(fatto));
    });
}

}  // namespace Collegamenti

}  // namespace velarco
