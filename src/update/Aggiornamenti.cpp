/*
 * Runs the update from the periodic check to the exit of the process. A check fetches the
 * announcement in the background and posts it to the main queue, where it becomes the state that
 * the other steps look at. Only from the available state can an install start; it marks itself
 * busy at once, then downloads the archive and its signature, prepares the new copy and hands it
 * over in one background task. That task works on copied values and posts each change of state
 * back, so the state is written on the main queue alone. Any failed step removes the working
 * folder and ends in the error state.
 */
#include "update/Aggiornamenti.h"

#include <unistd.h>

#include <charconv>
#include <system_error>
#include <vector>

#include "base/L.h"
#include "base/Uuid.h"
#include "mondo/Mondo.h"
#include "platform/Piattaforma.h"
#include "update/Annuncio.h"
#include "update/Preparazione.h"
#include "update/Sostituzione.h"

namespace velarco {

namespace {

using Tipo = Aggiornamenti::Stato::Tipo;

// Splits a version at its dots, skipping empty pieces. A piece that is not wholly a number, or is
// too large, counts as 0: "1.10" gives 1 and 10, "1.2-beta" gives 1 and 0.
std::vector<unsigned long long> numeri(std::string_view versione) {
    std::vector<unsigned long long> pezzi;
    while (!versione.empty()) {
        const std::size_t punto = versione.find('.');
        const std::string_view pezzo = versione.substr(0, punto);
        if (!pezzo.empty()) {
            unsigned long long n = 0;
            const auto [fine, errore] =
                std::from_chars(pezzo.data(), pezzo.data() + pezzo.size(), n);
            pezzi.push_back(errore == std::errc{} && fine == pezzo.data() + pezzo.size() ? n : 0);
        }
        if (punto == std::string_view::npos) break;
        versione.remove_prefix(punto + 1);
    }
    return pezzi;
}

// The archive's file name as the address ends, for the working folder.
std::string nomeArchivio(const std::string& url) {
    std::string percorso = url.substr(0, url.find_first_of("?#"));
    std::string nome = percorso.substr(percorso.find_last_of('/') + 1);
    // These names would stand for the working folder itself or its parent, not for a file in it.
    if (nome.empty() || nome == "." || nome == "..") nome = "velarco.tar.xz";
    return nome;
}

}  // namespace

Aggiornamenti::Errore::Errore(std::string_view codice)
    : messaggio(codice == "download" ? L("Download non riuscito: riprova più tardi.")
                : codice == "firma"
                    ? L("La firma dell'aggiornamento non è valida: installazione annullata.")
                    : L("Il file scaricato non è un aggiornamento valido di Velarco.")) {}

Aggiornamenti::Aggiornamenti(Mondo& mondo)
    : mondo_(mondo), configurazione_(configurazioneDiBuild()) {}

Aggiornamenti::~Aggiornamenti() {
    // The pending timer's callback holds `this`, so it is cancelled before the object goes.
    if (prossimoTimer_) mondo_.orologio().annulla(*prossimoTimer_);
}

Aggiornamenti& Aggiornamenti::shared() {
    return Mondo::corrente().sottosistema<Aggiornamenti>();
}

Aggiornamenti::Configurazione Aggiornamenti::configurazioneDiBuild() {
    return {.api = std::string("https://") + VELARCO_AGGIORNAMENTI_HOST + "/api/versione/velarco",
            .chiavePubblica = VELARCO_CHIAVE_RILASCIO,
            .attuale = VELARCO_VERSIONE};
}

bool Aggiornamenti::piuNuova(std::string_view a, std::string_view di) {
    const std::vector<unsigned long long> x = numeri(a);
    const std::vector<unsigned long long> y = numeri(di);
    // Compared as numbers from the left, the shorter version filled up with zeros: "1.10" is newer
    // than "1.9", while "1.2" and "1.2.0" are equal and neither is newer.
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const unsigned long long u = i < x.size() ? x[i] : 0;
        const unsigned long long v = i < y.size() ? y[i] : 0;
        if (u != v) return u > v;
    }
    return false;
}

std::optional<std::string> Aggiornamenti::nuova() const {
    if (stato_.tipo != Tipo::disponibile) return std::nullopt;
    return stato_.testo;
}

// A running check does not count as busy. An install may therefore start while a silent check
// waits for its answer, and esitoControllo() then drops that answer.
bool Aggiornamenti::occupato() const {
    return stato_.tipo == Tipo::scaricamento || stato_.tipo == Tipo::installazione;
}

std::optional<std::string> Aggiornamenti::comeSiAggiorna() const {
    switch (configurazione_.installazione.tipo) {
        case Installazione::Tipo::sostituibile:
            return std::nullopt;
        case Installazione::Tipo::gestorePacchetti:
            return L("Aggiornato dal gestore dei pacchetti");
        case Installazione::Tipo::sviluppo:
            break;
    }
    return L("build di sviluppo");
}

void Aggiornamenti::avvia() {
    if (avviato_) return;
    avviato_ = true;
    // The subscription is kept in a member for as long as this object lives. The event is passed
    // on to the main queue, where the timer and the due time are handled.
    risveglio_ = mondo_.piattaforma().areaDiLavoro->suRiposo([this](EventoRiposo evento) {
        if (evento == EventoRiposo::sistemaSveglio) {
            mondo_.code().principale().esegui([this] { dopoIlRisveglio(); });
        }
    });
    programmaControllo(primoControllo);
}

void Aggiornamenti::programmaControllo(Durata tra) {
    // One timer at a time, always the next run's: nothing wakes in between.
    Orologio& orologio = mondo_.orologio();
    if (prossimoTimer_) orologio.annulla(*prossimoTimer_);
    // The due time is kept on the clock that counts sleep, while the timer runs on adesso();
    // dopoIlRisveglio() uses the first to correct the second.
    dovutoDallAvvio_ = orologio.dallAvvio() + tra;
    prossimoTimer_ = orologio.programma(orologio.adesso() + tra, [this] {
        mondo_.code().principale().esegui([this] { controlloPeriodico(); });
    });
}

void Aggiornamenti::controlloPeriodico() {
    controlla(false);
    // Armed without waiting for the answer, so the series goes on even when the check fails or is
    // refused.
    programmaControllo(intervallo);
}

void Aggiornamenti::dopoIlRisveglio() {
    // With 12 hours to go, 2 hours awake and 5 asleep leave 5, and the timer is set again for
    // those. With 11 asleep the rest is -1 hour, so the check runs now and the next is due 12
    // hours later.
    const Durata resta = dovutoDallAvvio_ - mondo_.orologio().dallAvvio();
    if (resta <= Durata{0}) {
        controlloPeriodico();
    } else {
        programmaControllo(resta);
    }
}

void Aggiornamenti::controlla(bool manuale, std::function<void()> fatto) {
    if (occupato()) {
        // A refused check calls `fatto` directly, before controlla() returns; otherwise it runs
        // later from the main queue.
        if (fatto) fatto();
        return;
    }
    // Only a user's check shows itself. A silent one leaves the state alone until its answer
    // comes, so a version already on offer stays on offer meanwhile.
    if (manuale) stato_ = {Tipo::controllo};
    // Built here on the main queue, so the background task does not read the configuration.
    RichiestaHttp richiesta{.url = configurazione_.api,
                            .scadenza = scadenzaControllo,
                            .intestazioni = {{"User-Agent", "Velarco/" + attuale()}},
                            .senzaCache = true};
    mondo_.code().sfondo().esegui([this, richiesta = std::move(richiesta), manuale,
                                   fatto = std::move(fatto)]() mutable {
        std::optional<Annuncio> annuncio = Annuncio::da(mondo_.piattaforma().http->get(richiesta));
        mondo_.code().principale().esegui(
            [this, annuncio = std::move(annuncio), manuale, fatto = std::move(fatto)] {
                esitoControllo(
                    manuale, annuncio ? std::optional(std::pair(annuncio->versione, annuncio->url))
                                      : std::nullopt);
                if (fatto) fatto();
            });
    });
}

void Aggiornamenti::esitoControllo(bool manuale,
                                   std::optional<std::pair<std::string, std::string>> annuncio) {
    // An install started meanwhile is never disturbed by a check's answer.
    if (occupato()) return;
    // Without a usable answer, a silent check leaves an available version and its address in
    // place, whereas a user's check replaces the state with the error.
    if (!annuncio) {
        if (manuale) {
            stato_ = {Tipo::errore,
                      L("Impossibile controllare gli aggiornamenti: verifica la connessione.")};
        } else if (stato_.tipo == Tipo::controllo) {
            stato_ = {};
        }
        return;
    }
    // Stored even when the version is not newer: installa() uses it only in the available state,
    // which is set below from the same announcement.
    indirizzo_ = annuncio->second;
    ultimoControllo_ = mondo_.orologio().data();
    stato_ = piuNuova(annuncio->first, attuale()) ? Stato{Tipo::disponibile, annuncio->first}
                                                  : Stato{Tipo::aggiornata};
}

void Aggiornamenti::proponi() {
    if (stato_.tipo != Tipo::disponibile || !sostituibile()) return;
    // Copied, as the state may change while the dialog is open.
    const std::string versione = stato_.testo;
    const std::optional<std::size_t> scelta = mondo_.piattaforma().dialoghi->avviso(
        {.messaggio = L("Aggiornare Velarco alla versione %@?", versione),
         .dettaglio =
             L("Versione installata: %@. L'app si chiude, si aggiorna e si riapre da sola.",
               attuale()),
         .pulsanti = {L("Aggiorna"), L("Annulla")}});
    // Button 0 is "Aggiorna"; no choice at all compares unequal to 0 and counts as a refusal.
    // installa() checks the state again when its turn comes.
    if (scelta == 0) mondo_.code().principale().esegui([this] { installa(); });
}

void Aggiornamenti::aggiornaSubito() {
    // installa() needs no test of the outcome here: after a failed check, with no newer version or
    // with an install already running, it returns without doing anything.
    controlla(true, [this] { installa(); });
}

void Aggiornamenti::fallita(const std::string& messaggio) {
    stato_ = {Tipo::errore, messaggio};
}

void Aggiornamenti::notaAvanzamento(Avanzamento avanzamento) {
    // A progress note that arrives once the download state is over is dropped.
    if (stato_.tipo == Tipo::scaricamento) avanzamento_ = avanzamento;
}

void Aggiornamenti::installa() {
    if (stato_.tipo != Tipo::disponibile || !indirizzo_ || occupato() || !sostituibile()) return;
    const std::string versione = stato_.testo;
    const std::string url = *indirizzo_;
    // Set before the task is queued, so a second installa() or a check finds the updater busy. The
    // version was copied above because this clears it.
    stato_ = {Tipo::scaricamento};
    avanzamento_ = {};
    // What the background work needs of the main queue's state, taken now.
    const std::string chiave = configurazione_.chiavePubblica;
    const std::filesystem::path prefisso = configurazione_.installazione.prefisso;
    mondo_.code().sfondo().esegui([this, versione, url, chiave, prefisso] {
        Coda& principale = mondo_.code().principale();
        const auto fallisci = [&](const std::string& messaggio,
                                  const std::filesystem::path& lavoro) {
            // The error code overload does not throw, and a folder that cannot be removed does not
            // hide the failure being reported.
            std::error_code ignorato;
            std::filesystem::remove_all(lavoro, ignorato);
            principale.esegui([this, messaggio] { fallita(messaggio); });
        };
        std::error_code errore;
        const std::filesystem::path lavoro = mondo_.piattaforma().cartelle->temporanea() /
                                             ("Velarco-aggiornamento-" + Uuid::casuale().testo());
        // False also when the folder already existed, so the work goes on only in one created
        // here.
        if (!std::filesystem::create_directories(lavoro, errore)) {
            fallisci(Errore("download").messaggio, lavoro);
            return;
        }
        const std::filesystem::path archivio = lavoro / nomeArchivio(url);
        Http& http = *mondo_.piattaforma().http;
        RichiestaHttp richiesta{.url = url, .scadenza = scadenzaScaricamento};
        Durata ultimoAvanzamento = mondo_.orologio().adesso();
        richiesta.avanzamento = [this, &principale, &ultimoAvanzamento](
                                    std::uint64_t ricevuti, std::optional<std::uint64_t> totale) {
            const Durata ora = mondo_.orologio().adesso();
            // Notes closer than 250 ms to the last are skipped, except the one that completes the
            // file: 3 of 10 MB after 100 ms is dropped, 10 of 10 is passed on. With no total the
            // comparison is always unequal, so time alone decides.
            if (ora - ultimoAvanzamento < passoAvanzamento && totale != ricevuti) return;
            ultimoAvanzamento = ora;
            principale.esegui([this, a = Avanzamento{ricevuti, totale}] { notaAvanzamento(a); });
        };
        if (http.scarica(richiesta, archivio) != 200) {
            fallisci(Errore("download").messaggio, lavoro);
            return;
        }
        std::filesystem::path firma = archivio;
        // Appended to the file name itself, giving "velarco.tar.xz.minisig" beside the archive;
        // `/=` would make it a path below the archive.
        firma += ".minisig";
        if (http.scarica({.url = url + ".minisig", .scadenza = scadenzaControllo}, firma) != 200) {
            fallisci(Errore("download").messaggio, lavoro);
            return;
        }
        // Follows the download state directly, so occupato() stays true through the whole install.
        principale.esegui([this] { stato_ = {Tipo::installazione}; });
        Processi& processi = *mondo_.piattaforma().processi;
        const Preparazione::Esito pronta = Preparazione::prepara(
            archivio, firma, versione, chiave, processi);
        if (!pronta.copia) {
            fallisci(Errore(pronta.errore).messaggio, lavoro);
            return;
        }
        // The process id tells the replacement which process has to end first. Administrator
        // rights are asked for only when the prefix cannot be written.
        const Sostituzione::Parti parti{.destinazione = prefisso,
                                        .nuova = *pronta.copia,
                                        .lavoro = lavoro,
                                        .pid = static_cast<long>(::getpid()),
                                        .amministratore = !Sostituzione::scrivibile(prefisso)};
        if (!Sostituzione::sostituisci(parti, processi)) {
            fallisci(Errore("download").messaggio, lavoro);
            return;
        }
        // On success the working folder stays, as it was handed over with the new copy in `parti`,
        // and the state remains "installazione" until the process ends.
        principale.esegui([this] {
            if (uscita_) uscita_();
        });
    });
}

}  // namespace velarco
