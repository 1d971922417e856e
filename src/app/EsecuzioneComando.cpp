#include "app/EsecuzioneComando.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/SceltaMonitor.h"
#include "base/L.h"
#include "descrizioni/AvvisiPiattaforma.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/DDC.h"
#include "monitor/MonitorASUS.h"
#include "platform/IdentitaDisplay.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace EsecuzioneComando {

namespace {

using json = nlohmann::ordered_json;

// "0x10" for a code or a byte, "0x05FF" for a wider value.
std::string esadecimale(int valore) {
    char testo[8];
    std::snprintf(testo, sizeof testo, valore > 0xFF ? "0x%04X" : "0x%02X", valore);
    return testo;
}

Risposta fatto(json dati, std::string testo) {
    return {ComandoMonitor::ok, std::move(dati), std::move(testo)};
}

Risposta nessunMonitorASUS() {
    return errore(ComandoMonitor::nessunMonitor, L("Nessun monitor ASUS collegato"));
}

// Another DDC/CI program kept the bus: the command can be given again once it is done.
Risposta usatoDaAltri() {
    return errore(ComandoMonitor::occupato, L("Un altro programma sta usando il monitor"));
}

// A transfer about `codice` that failed: a code the monitor says it lacks is a refusal, a
// monitor that acknowledged nothing did not answer, the rest says what came instead.
Risposta fallito(ErroreDDC motivo, std::uint8_t codice) {
    switch (motivo) {
        case ErroreDDC::usatoDaAltri:
            return usatoDaAltri();
        case ErroreDDC::nonSupportato:
            return errore(ComandoMonitor::rifiutato,
                          L("il monitor non supporta il codice %@", esadecimale(codice)));
        case ErroreDDC::nessunaRisposta:
            return errore(ComandoMonitor::guasto,
                          L("nessuna risposta del monitor per VCP %@", esadecimale(codice)));
        default:
            return errore(ComandoMonitor::guasto,
                          L("nessuna risposta valida del monitor per VCP %1$@: %2$@",
                            esadecimale(codice), descrizione(motivo)));
    }
}

// The EDID identity of the display MonitorASUS identified.
std::optional<IdentitaDisplay> identitaIdentificato() {
    const std::optional<IdDisplay> id = MonitorASUS::shared().displayID();
    if (!id) return std::nullopt;
    const std::optional<InfoDisplay> info = Mondo::corrente().piattaforma().display->info(*id);
    if (!info) return std::nullopt;
    return IdentitaDisplay{info->produttore, info->modello, info->seriale};
}

Risposta elenca(const std::vector<SceltaMonitor::Voce>& voci) {
    const MonitorASUS& monitor = MonitorASUS::shared();
    const std::optional<IdentitaDisplay> identificato = identitaIdentificato();
    json elenco = json::array();
    std::string testo;
    for (const SceltaMonitor::Voce& v : voci) {
        const VoceServizioAV& voce = v.voce;
        json riga{{"numero", v.numero},
                  {"id", voce.id},
                  {"bus", voce.bus.empty() ? json() : json(voce.bus)},
                  {"nome", v.nome.empty() ? json() : json(v.nome)}};
        const std::optional<IdentitaDisplay>& d = voce.display;
        riga["produttore"] = d ? json(lettereProduttore(d->produttore)) : json();
        riga["prodotto"] = d ? json(d->prodotto) : json();
        // 0: the display gives no serial.
        riga["seriale"] = d && d->seriale != 0 ? json(d->seriale) : json();
        std::string descrizione = SceltaMonitor::riga(v);
        const bool guidato = identificato && d == identificato;
        riga["guidato"] = guidato;
        if (guidato) {
            riga["modello"] = monitor.modello();
            descrizione += " · " + L("guidato: %@", monitor.nomeCompleto());
        }
        elenco.push_back(std::move(riga));
        testo += (testo.empty() ? "" : "\n") + descrizione;
    }
    if (elenco.empty()) {
        const std::string motivo = L("nessun monitor trovato");
        return {ComandoMonitor::nessunMonitor, json{{"monitor", elenco}, {"errore", motivo}},
                motivo};
    }
    return fatto(json{{"monitor", std::move(elenco)}}, std::move(testo));
}

Risposta capacita() {
    const EsitoDDC<DDC::TestoCapacita> letto = DDC::capabilities();
    if (!letto && letto.errore() == ErroreDDC::usatoDaAltri) return usatoDaAltri();
    if (!letto) {
        return errore(ComandoMonitor::guasto,
                      L("il monitor non ha dato la sua stringa delle capacità: %@",
                        descrizione(letto.errore())));
    }
    json codici = json::object();
    std::string testo = letto->testo;
    for (const auto& [codice, valori] : MonitorASUS::analizza(letto->testo).value_or(MappaVCP{})) {
        codici[esadecimale(codice)] = valori;
        testo += "\n" + esadecimale(codice);
        for (std::size_t i = 0; i < valori.size(); ++i) {
            testo += (i == 0 ? ": " : " ") + esadecimale(valori[i]);
        }
    }
    return fatto(json{{"testo", letto->testo}, {"vcp", std::move(codici)}}, std::move(testo));
}

Risposta leggi(std::uint8_t codice) {
    const EsitoDDC<ValoreVCP> letto = DDC::get(codice);
    if (!letto) return fallito(letto.errore(), codice);
    return fatto(
        json{{"codice", esadecimale(codice)}, {"cur", letto->cur}, {"max", letto->max}},
        L("VCP %1$@: attuale %2$d, massimo %3$d", esadecimale(codice), letto->cur, letto->max));
}

// Whether a declared value allows writing `valore`. Gamma and the ProArt mode carry their
// choice in the high byte (a read-back confirms them whatever its low byte), and a byte their
// list declares is such a choice.
bool consentito(std::uint8_t codice, int dichiarato, int valore) {
    const bool sceltaNelByteAlto = DDC::corrisponde(codice, 0x00, 0xFF);
    if (sceltaNelByteAlto && dichiarato <= 0xFF) return dichiarato == valore >> 8;
    return DDC::corrisponde(codice, dichiarato, valore);
}

// Why the monitor refuses the write, when its capabilities are known and say so.
std::optional<std::string> rifiuto(std::uint8_t codice, int valore) {
    const MonitorASUS& monitor = MonitorASUS::shared();
    // Unknown capabilities: every code counts as supported, as in the app.
    if (!monitor.capacitaLette()) return std::nullopt;
    if (!monitor.supporta(codice)) {
        return L("%1$@ non dichiara VCP %2$@", monitor.nomeCompleto(), esadecimale(codice));
    }
    const std::optional<std::vector<int>> dichiarati = monitor.valori(codice);
    if (!dichiarati || std::any_of(dichiarati->begin(), dichiarati->end(),
                                   [&](int d) { return consentito(codice, d, valore); })) {
        return std::nullopt;
    }
    std::string elenco;
    for (const int d : *dichiarati) elenco += (elenco.empty() ? "" : " ") + esadecimale(d);
    return L("%1$@ non dichiara il valore %2$@ per VCP %3$@ (dichiarati: %4$@)",
             monitor.nomeCompleto(), esadecimale(valore), esadecimale(codice), elenco);
}

Risposta scrivi(std::uint8_t codice, int valore, const std::function<void()>& pompaCode) {
    attendiCapacita(pompaCode);
    if (const std::optional<std::string> motivo = rifiuto(codice, valore)) {
        return errore(ComandoMonitor::rifiutato, *motivo);
    }
    if (const EsitoDDC<Fatto> scritto = DDC::set(codice, valore); !scritto) {
        if (scritto.errore() != ErroreDDC::nonConfermato) return fallito(scritto.errore(), codice);
        return errore(ComandoMonitor::guasto, L("il monitor non ha preso %1$@ per VCP %2$@",
                                                esadecimale(valore), esadecimale(codice)));
    }
    const EsitoDDC<ValoreVCP> letto = DDC::get(codice);
    if (!letto) return fallito(letto.errore(), codice);
    return fatto(json{{"codice", esadecimale(codice)},
                      {"valore", valore},
                      {"cur", letto->cur},
                      {"max", letto->max}},
                 L("VCP %1$@ portato a %2$d: attuale %3$d, massimo %4$d", esadecimale(codice),
                   valore, letto->cur, letto->max));
}

Risposta modo(const ModoProArt& modo, const std::function<void()>& pompaCode) {
    attendiCapacita(pompaCode);
    const MonitorASUS& monitor = MonitorASUS::shared();
    if (!monitor.haModiProArt()) {
        return errore(ComandoMonitor::rifiutato,
                      L("%@ non ha modi ProArt", monitor.nomeCompleto()));
    }
    const std::vector<ModoProArt> dichiarati = monitor.modiProArt();
    if (std::find(dichiarati.begin(), dichiarati.end(), modo) == dichiarati.end()) {
        return errore(ComandoMonitor::rifiutato,
                      L("%1$@ non dichiara il modo %2$@", monitor.nomeCompleto(), modo.nome));
    }
    if (const EsitoDDC<Fatto> scritto = DDC::set(Ctrl::modo, modo.valoreVCP()); !scritto) {
        if (scritto.errore() != ErroreDDC::nonConfermato) {
            return fallito(scritto.errore(), Ctrl::modo);
        }
        return errore(ComandoMonitor::guasto, L("il monitor non ha preso il modo %@", modo.nome));
    }
    const EsitoDDC<ValoreVCP> letto = DDC::get(Ctrl::modo);
    if (!letto) return fallito(letto.errore(), Ctrl::modo);
    const std::optional<ModoProArt> attuale = ModoProArt::da(letto->cur);
    const std::string nome = attuale ? attuale->nome : esadecimale(letto->cur);
    return fatto(json{{"modo", nome}, {"cur", letto->cur}, {"max", letto->max}},
                 L("Modo ProArt: %@", nome));
}

}  // namespace

Risposta errore(int esito, std::string messaggio) {
    return {esito, json{{"errore", messaggio}}, std::move(messaggio)};
}

// MonitorASUS reads the capabilities on the background queue, its tries some seconds apart on
// the world's clock: the queues are run, and time let pass, until the read is over.
void attendiCapacita(const std::function<void()>& pompaCode) {
    constexpr Durata fetta = 50ms;
    pompaCode();
    while (MonitorASUS::shared().letturaInCorso()) {
        Mondo::corrente().orologio().attendi(fetta);
        pompaCode();
    }
}

namespace {

Risposta eseguiAzione(const ComandoMonitor& comando, const std::function<void()>& pompaCode) {
    using Azione = ComandoMonitor::Azione;
    std::vector<SceltaMonitor::Voce> voci =
        SceltaMonitor::elenco(Mondo::corrente().piattaforma().serviziAV->elenca());
    // Identification only asks the platform; the capability read it may start waits on the
    // queues until a command needs it.
    MonitorASUS& monitor = MonitorASUS::shared();
    if (comando.monitor.empty()) {
        monitor.aggiorna();
    } else {
        SceltaMonitor::Esito scelta = SceltaMonitor::risolvi(comando.monitor, voci);
        if (!scelta.scelta) return errore(ComandoMonitor::uso, std::move(scelta.errore));
        // That monitor and no other, even when it cannot be driven.
        monitor.imponi(scelta.scelta->voce.display.value_or(IdentitaDisplay{}));
        if (comando.azione != Azione::elenca && !monitor.displayID()) {
            return errore(ComandoMonitor::nessunMonitor,
                          L("%@ non è un monitor ASUS che Velarco sa guidare",
                            SceltaMonitor::riga(*scelta.scelta)));
        }
        voci = {*scelta.scelta};
    }
    if (comando.azione != Azione::elenca && !monitor.displayID()) return nessunMonitorASUS();
    switch (comando.azione) {
        case Azione::elenca:
            return elenca(voci);
        case Azione::capacita:
            return capacita();
        case Azione::leggi:
            return leggi(comando.codice);
        case Azione::scrivi:
            return scrivi(comando.codice, comando.valore, pompaCode);
        case Azione::modo:
            return modo(comando.modo, pompaCode);
    }
    return elenca(voci);
}

}  // namespace

Risposta esegui(const ComandoMonitor& comando, const std::function<void()>& pompaCode) {
    Risposta risposta = eseguiAzione(comando, pompaCode);
    if (risposta.esito != ComandoMonitor::guasto && risposta.esito != ComandoMonitor::nessunMonitor)
        return risposta;
    // A bus that could not be opened is why the monitor was silent or missing: say which, and
    // what to do, as the menu does.
    std::string accesso;
    for (const ProblemaAccesso& problema :
         Mondo::corrente().piattaforma().serviziAV->problemiAccesso()) {
        accesso += (accesso.empty() ? "" : "\n") + rigaProblemaAccesso(problema);
    }
    if (accesso.empty()) return risposta;
    risposta.testo = accesso;
    risposta.json["errore"] = std::move(accesso);
    return risposta;
}

std::string uscita(const Risposta& risposta, bool comeJson) {
    if (comeJson) {
        // Names from the platform may not be valid UTF-8; they must not stop the output.
        return risposta.json.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    }
    if (risposta.esito != ComandoMonitor::ok) return "velarco: " + risposta.testo + "\n";
    return risposta.testo + "\n";
}

}  // namespace EsecuzioneComando

}  // namespace velarco
