#include "macpc/Commutazioni.h"

#include <algorithm>
#include <vector>

#include "base/L.h"
#include "finestre/Disposizione.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/DDC.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

// The split-screen controls: its state (1024 or more reads as on; 2 turns it off), its
// sources (the Mac's input × 256 + the other) and its layout (5 turns it on, side by side).
constexpr std::uint8_t vcpStatoDiviso = 0xF7;
constexpr std::uint8_t vcpSorgentiDiviso = 0xF5;
constexpr std::uint8_t vcpLayoutDiviso = 0xF4;
constexpr int sogliaDiviso = 1024;
constexpr int spegniDiviso = 2;
constexpr int affiancato = 5;

// Reads during a switch give up sooner than the polling's: the checks repeat anyway.
constexpr int tentativi = 2;
constexpr int tentativiRilevamento = 4;

constexpr int giriMostra = 3;
constexpr int lettureMostra = 6;
constexpr Durata intervalloMostra = 500ms;
constexpr Durata dopoSpegniDiviso = 5s;
constexpr Durata passoDiviso = 1s;
constexpr int lettureDiviso = 14;
constexpr Durata primaDiConfermare = 2s;
constexpr Durata primaDiDeskflow = 2s;

void attendi(Durata durata) {
    Mondo::corrente().orologio().attendi(durata);
}

std::optional<int> leggi(std::uint8_t code, int prove = tentativi) {
    const std::optional<ValoreVCP> letto = DDC::get(code, prove).valore();
    if (!letto) return std::nullopt;
    return letto->cur;
}

void scrivi(std::uint8_t code, int valore) {
    DDC::set(code, valore, false);
}

// Split screen reads as on. A monitor that does not declare its state is not asked.
bool divisoAcceso(int prove = tentativi) {
    if (!MonitorASUS::shared().supporta(vcpStatoDiviso)) return false;
    const std::optional<int> valore = leggi(vcpStatoDiviso, prove);
    return valore && *valore >= sogliaDiviso;
}

std::vector<int> codiciIngressi() {
    std::vector<int> codici;
    for (const Opzione& o : Collegamenti::ingressi()) codici.push_back(o.valore);
    return codici;
}

bool contiene(const std::vector<int>& elenco, int x) {
    return std::ranges::find(elenco, x) != elenco.end();
}

// Candidates in order without absent values, the Mac's own input and repeats; with the
// monitor's inputs known, only those (nothing else is ever written to the input control).
std::vector<int> candidati(const std::vector<std::optional<int>>& proposti, int mac,
                           const std::vector<int>& ingressi) {
    std::vector<int> scelti;
    for (const std::optional<int>& x : proposti) {
        if (!x || *x == mac || contiene(scelti, *x)) continue;
        if (!ingressi.empty() && !contiene(ingressi, *x)) continue;
        scelti.push_back(*x);
    }
    return scelti;
}

void messaggio(std::string testo) {
    Collegamenti::impostaMessaggio(std::move(testo));
}

// For the messages that name this computer.
ParoleDiSistema& parole() {
    return *Mondo::corrente().piattaforma().parole;
}

bool fallito() {
    Schermo::segnaOccupato(false);
    return false;
}

bool riuscito(const std::string& modo) {
    Collegamenti::impostaMessaggio(std::nullopt);
    Schermo::scriviModo(modo);
    Disposizione::adatta(modo);
    // Mirroring takes a moment to settle before Deskflow is told where the screens are.
    if (Disposizione::dueSchermi()) attendi(primaDiDeskflow);
    Schermo::deskflow(modo);
    Schermo::segnaOccupato(false);
    return true;
}

bool schermoDiviso(int mac, std::optional<int> ingresso, const Collegamenti::Stato& record,
                   const std::vector<int>& ingressi) {
    if (divisoAcceso()) return riuscito("pbp");
    std::vector<std::optional<int>> proposti = {record.diviso, ingresso,
                                                Collegamenti::altroDi(record)};
    proposti.insert(proposti.end(), record.presenti.begin(), record.presenti.end());
    for (int x : candidati(proposti, mac, ingressi)) {
        scrivi(vcpSorgentiDiviso, mac * 256 + x);
        attendi(passoDiviso);
        scrivi(vcpLayoutDiviso, affiancato);
        attendi(passoDiviso);
        bool acceso = false;
        for (int i = 0; i < lettureDiviso && !acceso; ++i) {
            if (i > 0) attendi(passoDiviso);
            acceso = divisoAcceso();
        }
        if (acceso) {
            // Some firmwares settle the sources only once the layout is up.
            attendi(primaDiConfermare);
            scrivi(vcpSorgentiDiviso, mac * 256 + x);
            Collegamenti::modifica([x](Collegamenti::Stato& r) { r.diviso = x; });
            return riuscito("pbp");
        }
        scrivi(vcpStatoDiviso, spegniDiviso);
        attendi(dopoSpegniDiviso);
        Commutazioni::mostra(mac);
    }
    messaggio(parole().testo(
        "Lo schermo diviso non si è acceso con questi ingressi: il monitor resta sul Mac."));
    Schermo::scriviModo("mac");
    const std::optional<std::string> deskflow = Schermo::deskflowMode();
    if (deskflow == "pbp" || deskflow == "pc") Schermo::deskflow("mac");
    return fallito();
}

}  // namespace

namespace Commutazioni {

bool mostra(int x) {
    for (int giro = 0; giro < giriMostra; ++giro) {
        scrivi(Ctrl::ingresso, x);
        for (int i = 0; i < lettureMostra; ++i) {
            attendi(intervalloMostra);
            if (leggi(Ctrl::ingresso) == x) return true;
        }
    }
    return false;
}

bool esegui(const std::string& modo, std::optional<int> ingresso) {
    if (modo != "mac" && modo != "pc" && modo != "pbp") return false;
    const Collegamenti::Stato record = Collegamenti::stato();
    if (!record.mac) {
        messaggio(
            parole().testo("Ingresso del Mac non ancora rilevato: usa «Rileva collegamenti»."));
        return false;
    }
    const int m = *record.mac;
    const std::vector<int> ingressi = codiciIngressi();
    if (ingresso && !contiene(ingressi, *ingresso)) {
        // An input this monitor does not have is never written. Only "pc" would write it;
        // "mac" shows the Mac's own input and split screen tries the others it knows.
        if (modo == "pc") {
            messaggio(L("Nessun segnale su %@: il computer è spento o scollegato.",
                        Collegamenti::nome(*ingresso)));
            return false;
        }
        ingresso.reset();
    }
    const std::optional<int> t = ingresso ? ingresso : Collegamenti::altroDi(record);
    const bool soloMac = std::ranges::all_of(ingressi, [m](int x) { return x == m; });
    if (!t && (modo == "pbp" || (modo == "pc" && soloMac))) {
        messaggio(L("Nessun altro computer rilevato sul monitor: accendilo e usa «Rileva "
                    "collegamenti»."));
        return false;
    }

    Schermo::segnaOccupato(true);
    const bool diviso = Schermo::mode() == "pbp" || divisoAcceso();
    if (modo == "pbp") return schermoDiviso(m, ingresso, record, ingressi);

    bool spento = false;
    if (diviso) {
        scrivi(vcpStatoDiviso, spegniDiviso);
        attendi(dopoSpegniDiviso);
        spento = true;
    }
    std::vector<int> provati;
    if (modo == "mac") {
        // The Mac's input is tried even when the monitor does not list it: it is its own.
        provati = {m};
    } else if (ingresso) {
        provati = {*ingresso};
    } else {
        std::vector<std::optional<int>> proposti = {Collegamenti::altroDi(record)};
        for (int x : ingressi) proposti.push_back(x);
        provati = candidati(proposti, m, ingressi);
    }
    for (int x : provati) {
        if (mostra(x)) {
            if (modo != "mac") Collegamenti::modifica([x](Collegamenti::Stato& r) { r.segnaPresente(x); });
            return riuscito(modo);
        }
        Collegamenti::modifica([x](Collegamenti::Stato& r) { r.segnaAssente(x); });
    }
    const int primo = provati.empty() ? m : provati.front();
    const std::string nome = Collegamenti::nome(primo);
    messaggio(modo == "mac"
                  ? parole().testo("Il monitor non mostra il Mac su %@: controlla il cavo o "
                                   "scegli l'ingresso del Mac.",
                                   nome)
                  : L("Nessun segnale su %@: il computer è spento o scollegato.", nome));
    if (spento && modo != "mac") mostra(m);
    return fallito();
}

void rileva() {
    Schermo::segnaOccupato(true);
    const std::optional<int> letto = leggi(Ctrl::ingresso, tentativiRilevamento);
    if (!letto) {
        messaggio(L("Il monitor non risponde: riprova tra qualche secondo."));
        Schermo::segnaOccupato(false);
        return;
    }
    if (divisoAcceso(tentativiRilevamento)) {
        messaggio(
            parole().testo("Con lo schermo diviso acceso non si possono provare gli "
                           "ingressi: passa a «Tutto Mac» e riprova."));
        Schermo::segnaOccupato(false);
        return;
    }
    const int c = *letto;
    const Collegamenti::Stato record = Collegamenti::stato();
    std::optional<int> m = record.mac;
    // The input on screen is taken to be the Mac's, unless the user chose it or the other
    // computer is known to be showing.
    if ((!m || !record.macManuale) && Schermo::mode() != "pc") m = c;

    std::vector<int> presenti;
    std::vector<int> assenti;
    if (m != c) presenti.push_back(c);
    for (int x : codiciIngressi()) {
        if (x == c) continue;
        if (mostra(x)) {
            if (x != m && !contiene(presenti, x)) presenti.push_back(x);
        } else if (!contiene(assenti, x)) {
            assenti.push_back(x);
        }
    }
    if (leggi(Ctrl::ingresso) != c && !mostra(c)) mostra(c);

    const Istante adesso = Mondo::corrente().orologio().data();
    Collegamenti::modifica([&](Collegamenti::Stato& r) {
        r.mac = m;
        r.presenti = presenti;
        r.assenti = assenti;
        r.rilevato = adesso;
        if (!r.altro || !contiene(presenti, *r.altro)) {
            r.altro = presenti.empty() ? std::nullopt : std::optional<int>(presenti.front());
        }
    });
    if (presenti.empty()) {
        messaggio(L("Nessun altro computer acceso sul monitor."));
    } else {
        Collegamenti::impostaMessaggio(std::nullopt);
    }
    Schermo::segnaOccupato(false);
}

}  // namespace Commutazioni

}  // namespace velarco
