/*
 * Makes this process the one running instance, or passes its arguments to the one that already
 * runs. avvia tries the lock: with it, server_ starts listening; without it, consegna talks to the
 * holder, and the two steps repeat until there is an answer or time runs out. messaggio_ carries
 * the text that goes with the outcome. A lock once taken stays in blocco_, so this object has to
 * live as long as the instance does.
 */
#include "ui/IstanzaUnica.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <vector>

#include "base/CartellaRuntime.h"
#include "base/L.h"
#include "base/MessaggioAvvio.h"

namespace velarco {

namespace {
// Between tries while the instance starts listening, or is busy with other launches.
constexpr unsigned long pausaMs = 20;
// The longest answer is one short word.
constexpr qint64 massimoRisposta = 64;
}  // namespace

IstanzaUnica::IstanzaUnica(std::filesystem::path cartella, ServerIstanza::Ricevuti ricevuti,
                           Limiti limiti)
    : cartella_(std::move(cartella)),
      limiti_(limiti),
      server_(std::move(ricevuti), limiti.server) {}

IstanzaUnica::IstanzaUnica(std::filesystem::path cartella, ServerIstanza::Ricevuti ricevuti)
    : IstanzaUnica(std::move(cartella), std::move(ricevuti), Limiti{}) {}

// Blocks the calling thread while it retries, for about limiti_.risposta at the longest, ten
// seconds by default.
IstanzaUnica::Esito IstanzaUnica::avvia(const QStringList& argomenti) {
    std::string errore;
    const std::optional<CartellaRuntime> cartella = CartellaRuntime::apri(cartella_, errore);
    if (!cartella) return rifiuta(errore);
    const std::filesystem::path socket = cartella->percorso() / "velarco.sock";
    const std::filesystem::path blocco = cartella->percorso() / "velarco.lock";

    std::vector<std::string> testi;
    for (const QString& argomento : argomenti) testi.push_back(argomento.toStdString());
    // Encoded once, ahead of the loop. A failure matters only if another instance holds the lock;
    // the first instance starts whatever the length of its arguments.
    const std::optional<std::string> messaggio = MessaggioAvvio::codifica(testi);

    // With no room for the socket's path, the lock alone keeps this user to one instance, and
    // each side says so at once.
    const bool raggiungibile = ServerIstanza::percorsoPossibile(socket);
    // One deadline for all the tries together, not one for each.
    const QDeadlineTimer scadenza(limiti_.risposta);
    for (;;) {
        // Asked again on every try: the instance may have ended meanwhile.
        blocco_.emplace(blocco);
        // From here on this process is the instance, and both outcomes below return with the lock
        // still held.
        if (blocco_->stato() == BloccoEsclusivo::Stato::preso) {
            if (!raggiungibile) {
                messaggio_ =
                    L("Il percorso %@ supera i 107 byte che un socket consente: Velarco funziona, "
                      "ma le aperture successive non possono raggiungerla e si chiudono dicendolo",
                      socket.string());
                return Esito::sola;
            }
            // Listening comes after the lock, so two launches do not compete for the socket. If it
            // fails the process still runs, as sola, with the server's reason.
            if (server_.ascolta(socket, errore)) return Esito::prima;
            messaggio_ = errore;
            return Esito::sola;
        }
        if (blocco_->stato() == BloccoEsclusivo::Stato::errore) return rifiuta(blocco_->errore());
        // Someone else has the lock: the failed attempt is dropped before the wait, and the next
        // turn makes a new one.
        blocco_.reset();
        if (!raggiungibile) {
            return rifiuta(
                L("Velarco è già aperta, ma il percorso %@ supera i 107 byte che un socket "
                  "consente: impossibile passarle gli argomenti",
                  socket.string()));
        }
        if (!messaggio) {
            return rifiuta(L("Argomenti troppo lunghi da passare a Velarco già aperta"));
        }
        // Each try gets only what is left: with 10000 ms allowed and 9990 gone, this one has 10
        // ms.
        const auto resto = std::chrono::milliseconds(scadenza.remainingTime());
        switch (consegna(socket, *messaggio, resto)) {
            case Consegna::presa:
                return Esito::consegnata;
            case Consegna::rifiutata:
                // consegna sets a text for the refusals it can explain; this general one covers
                // the others.
                if (messaggio_.empty())
                    messaggio_ = L("Velarco già aperta ha rifiutato gli argomenti");
                return Esito::rifiutata;
            case Consegna::nessuna:
                break;
        }
        // Tested after the try, so at least one delivery is attempted however short the limit.
        if (scadenza.hasExpired()) {
            return rifiuta(L("Velarco è già aperta ma non risponde: chiudila e riprova"));
        }
        QThread::msleep(pausaMs);
    }
}

// One exchange: connect, send the message, read one line back. The same deadline covers connecting
// and reading. Returning nessuna asks avvia to try again; the other two results end its loop.
IstanzaUnica::Consegna IstanzaUnica::consegna(const std::filesystem::path& socket,
                                              const std::string& messaggio,
                                              std::chrono::milliseconds entro) {
    const QDeadlineTimer scadenza(entro);
    QLocalSocket canale;
    canale.connectToServer(QString::fromStdString(socket.string()));
    // Not listening yet (it has just taken the lock) or any more (it is ending).
    if (!canale.waitForConnected(static_cast<int>(scadenza.remainingTime()))) {
        return Consegna::nessuna;
    }
    canale.write(messaggio.data(), static_cast<qint64>(messaggio.size()));
    QByteArray risposta;
    while (!risposta.contains('\n') && risposta.size() < massimoRisposta) {
        // Bytes already received are read first, because waitForReadyRead waits for new ones and
        // could sit out the deadline with the answer at hand.
        if (canale.bytesAvailable() == 0 &&
            !canale.waitForReadyRead(static_cast<int>(scadenza.remainingTime()))) {
            break;
        }
        // Asking only for what is missing keeps the answer within 64 bytes, even from a peer that
        // never sends a newline.
        risposta += canale.read(massimoRisposta - risposta.size());
    }
    // Closed or silent: it may be ending, or too busy to answer in time.
    if (risposta.isEmpty()) return Consegna::nessuna;
    // Keeps the first line with its newline: one found at index 5 gives left(6). Without a newline
    // indexOf gives -1, so daRiga receives an empty text rather than a cut word.
    const std::optional<MessaggioAvvio::Risposta> detta =
        MessaggioAvvio::daRiga(risposta.left(risposta.indexOf('\n') + 1).toStdString());
    using MessaggioAvvio::Risposta;
    // Cleared so that a text from an earlier try cannot go with this answer.
    messaggio_.clear();
    // An answer that cannot be read is handled as malformato and so ends as a refusal.
    switch (detta.value_or(Risposta::malformato)) {
        case Risposta::presa:
            return Consegna::presa;
        case Risposta::pannello:
            messaggio_ = L("Velarco era già aperta: pannello portato in primo piano");
            return Consegna::presa;
        case Risposta::url:
            messaggio_ = L("Velarco era già aperta: URL consegnato");
            return Consegna::presa;
        case Risposta::urlNonCompreso:
            messaggio_ = L("Velarco già aperta non ha compreso il link: nulla è cambiato");
            return Consegna::rifiutata;
        case Risposta::altroMondo:
            messaggio_ = L("Velarco è già aperta sull'altro computer (simulato o reale): chiudila");
            return Consegna::rifiutata;
        // No text is set for these, so avvia supplies its general one for the refusals; occupata
        // leads to another try instead.
        case Risposta::troppoGrande:
        case Risposta::malformato:
        case Risposta::occupata:
            break;
    }
    // Busy with other launches: its turn comes again.
    if (detta == MessaggioAvvio::Risposta::occupata) return Consegna::nessuna;
    return Consegna::rifiutata;
}

IstanzaUnica::Esito IstanzaUnica::rifiuta(std::string messaggio) {
    messaggio_ = std::move(messaggio);
    return Esito::rifiutata;
}

}  // namespace velarco
