/*
 * Builds the updates card from the values handed in and keeps no state of its own. The first row
 * holds the installed version; the second is filled by one switch on the updater's state and
 * closed by one button; a line on how the copy is updated follows when there is one.
 */
#include "panel/AggiornamentiRiga.h"

#include <cstdio>
#include <string>
#include <utility>

#include "base/L.h"
#include "descrizioni/Blocchi.h"

namespace velarco::AggiornamentiRiga {

namespace {

using Tipo = Aggiornamenti::Stato::Tipo;

// Decimal megabytes, a million bytes each, to one place: 12345678 gives "12.3 MB". The largest
// 64-bit count takes 19 characters, well inside the buffer.
std::string megabyte(std::uint64_t byte) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%.1f MB", static_cast<double>(byte) / 1e6);
    return testo;
}

Blocco testoStato(std::string testo, Blocco::Stile stile = Blocco::Stile::attenuato) {
    return Blocchi::testo("stato", std::move(testo), stile);
}

}  // namespace

std::vector<Blocco> blocchi(const Aggiornamenti::Stato& stato,
                            const Aggiornamenti::Avanzamento& avanzamento,
                            const std::string& attuale, const std::optional<std::string>& come) {
    Blocco versione = Blocchi::testo("versione", attuale, Blocco::Stile::normale);
    versione.cifre = true;
    versione.spazio = true;
    std::vector<Blocco> elenco{Blocchi::riga(
        "installata",
        {Blocchi::testo("etichetta", L("Versione installata")), std::move(versione)})};

    std::vector<Blocco> seconda;
    // Appends to seconda by reference, the waiting element first and its text after.
    const auto conAttesa = [&](std::string testo) {
        seconda.push_back(Blocchi::attesa("attesa"));
        seconda.push_back(testoStato(std::move(testo)));
    };
    switch (stato.tipo) {
        case Tipo::nessuno:
            break;
        case Tipo::controllo:
            conAttesa(L("Controllo in corso…"));
            break;
        case Tipo::aggiornata:
            seconda.push_back(testoStato(L("È l'ultima versione")));
            break;
        case Tipo::disponibile: {
            Blocco testo =
                testoStato(L("Disponibile la versione %@", stato.testo), Blocco::Stile::normale);
            testo.colore = Tema::control;
            seconda.push_back(std::move(testo));
            break;
        }
        case Tipo::scaricamento: {
            Blocco attesa = Blocchi::attesa("attesa");
            std::string testo = L("Scaricamento…");
            // Without a known total, or with a total of zero that could not be divided by, the
            // waiting element gets no share and the text no amounts.
            if (avanzamento.totale && *avanzamento.totale > 0) {
                // A bar at the share received, in thousandths.
                attesa.max = 1000;
                // Multiplied before dividing, since whole-number division first would give 0 until
                // the end: 5 MB of 20 MB becomes 250. The cap keeps cur at 1000 at most even if
                // more bytes arrive than announced.
                attesa.cur = static_cast<int>(
                    std::min<std::uint64_t>(avanzamento.ricevuti, *avanzamento.totale) * 1000 /
                    *avanzamento.totale);
                testo += " " + L("%@ di %@", megabyte(avanzamento.ricevuti),
                                 megabyte(*avanzamento.totale));
            }
            seconda.push_back(std::move(attesa));
            seconda.push_back(testoStato(std::move(testo)));
            break;
        }
        case Tipo::installazione:
            conAttesa(L("Installazione: l'app si riaprirà da sola…"));
            break;
        case Tipo::errore: {
            Blocco testo = testoStato(stato.testo, Blocco::Stile::normale);
            testo.colore = Tema::red;
            seconda.push_back(std::move(testo));
            break;
        }
    }
    // A copy with its own way of updating takes the other branch even when a version is available,
    // and so gets an enabled check button.
    if (stato.tipo == Tipo::disponibile && !come) {
        Blocco installa = Blocchi::pulsante("pulsante", L("Aggiorna alla %@", stato.testo), true,
                                            Azione{Comando::installaAggiornamento});
        installa.colore = Tema::control;
        installa.principale = true;
        installa.spazio = true;
        seconda.push_back(std::move(installa));
    } else {
        // Disabled while a check, download or installation is under way, so that this button
        // cannot start another check meanwhile.
        Blocco controlla =
            Blocchi::pulsante("pulsante", "Verifica aggiornamenti",
                              stato.tipo != Tipo::controllo && stato.tipo != Tipo::scaricamento &&
                                  stato.tipo != Tipo::installazione,
                              Azione{Comando::controllaAggiornamenti});
        controlla.spazio = true;
        seconda.push_back(std::move(controlla));
    }
    elenco.push_back(Blocchi::riga("stato", std::move(seconda)));
    if (come) elenco.push_back(Blocchi::testo("come", *come));
    return elenco;
}

}  // namespace velarco::AggiornamentiRiga
