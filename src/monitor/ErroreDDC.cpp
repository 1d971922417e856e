/*
 * Sorts the reasons a DDC/CI operation failed into those the monitor itself gave and the rest, and
 * turns each reason into a short localised text.
 */
#include "monitor/ErroreDDC.h"

#include "base/L.h"

namespace velarco {

// The test is a closed list: a reason added to the enum counts as no answer from the monitor until
// it is named here.
bool rispostaDelMonitor(ErroreDDC errore) {
    return errore == ErroreDDC::messaggioNullo || errore == ErroreDDC::nonSupportato ||
           errore == ErroreDDC::capacitaSenzaVcp;
}

std::string descrizione(ErroreDDC errore) {
    // There is no default case, so a compiler with switch warnings on can point out an enumerator
    // left without a text.
    switch (errore) {
        case ErroreDDC::nessunMonitor:
            return L("nessun collegamento DDC/CI");
        case ErroreDDC::occupato:
            return L("il bus è occupato");
        case ErroreDDC::usatoDaAltri:
            return L("un altro programma sta usando il monitor");
        case ErroreDDC::nessunaRisposta:
            return L("nessun riscontro sul bus (NAK)");
        case ErroreDDC::letturaCorta:
            return L("risposta troncata");
        case ErroreDDC::guastoBus:
            return L("errore del bus I2C");
        case ErroreDDC::messaggioNullo:
            return L("solo il messaggio nullo, niente da dire");
        case ErroreDDC::checksumErrato:
            return L("checksum errato");
        case ErroreDDC::codiceSbagliato:
            return L("risposta per un altro codice");
        case ErroreDDC::rispostaNonValida:
            return L("risposta non valida");
        case ErroreDDC::nonSupportato:
            return L("codice non supportato");
        case ErroreDDC::capacitaSenzaVcp:
            return L("stringa delle capacità senza codici VCP");
        case ErroreDDC::nonConfermato:
            return L("valore non confermato dalla rilettura");
        case ErroreDDC::superato:
            return L("sostituito da un valore più recente");
        case ErroreDDC::fuoriIntervallo:
            return L("valore fuori intervallo");
    }
    // Reached only when `errore` holds a number that is none of the enumerators; the caller then
    // gets an empty string.
    return {};
}

}  // namespace velarco
