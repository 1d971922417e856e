/*
 * Checks the elements AggiornamentiRiga::blocchi describes for the app's updates, given the
 * updater's state, the download progress, the installed version and an optional note. A table
 * pairs states with the text, indicator and button expected on the second line, under the
 * installed version. A second test passes a note and expects it as a third element, with the
 * button offering a check where it would otherwise offer the update.
 */
#include "panel/AggiornamentiRiga.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"

namespace velarco {
namespace {

using TipoStato = Aggiornamenti::Stato::Tipo;

// The second line's parts: the state's text, its style and colour, the indicator, the button.
struct Attesi {
    // The defaults describe a line at rest, with no text and a button that checks for updates, so
    // each case names just what differs. An empty text stands for a line without a text element.
    std::string testo;
    Blocco::Stile stile = Blocco::Stile::attenuato;
    std::optional<Tema::Colore> colore{};
    bool attesa = false;
    // Empty while the length of the work is unknown; the indicator is then shown without a
    // position.
    std::optional<int> posizione{};
    std::string pulsante = "Verifica aggiornamenti";
    bool abilitato = true;
    Comando comando = Comando::controllaAggiornamenti;
};

TEST(AggiornamentiRiga, OgniStatoHaIlSuoTestoESulPulsante) {
    MondoSimulato mondo;  // the interface language
    // In the case with a known total, 12'500'000 of 50'000'000 is a quarter and the position is
    // 250, so positions run in thousandths. The text counts a megabyte as a million: 12.5 MB of
    // 50.0 MB.
    const struct Caso {
        Aggiornamenti::Stato stato;
        Aggiornamenti::Avanzamento avanzamento;
        Attesi attesi;
    } casi[] = {
        {{TipoStato::nessuno}, {}, {}},
        {{TipoStato::controllo},
         {},
         {.testo = "Controllo in corso…", .attesa = true, .abilitato = false}},
        {{TipoStato::aggiornata}, {}, {.testo = "È l'ultima versione"}},
        {{TipoStato::disponibile, "2.1"},
         {},
         {.testo = "Disponibile la versione 2.1",
          .stile = Blocco::Stile::normale,
          .colore = Tema::control,
          .pulsante = "Aggiorna alla 2.1",
          .comando = Comando::installaAggiornamento}},
        {{TipoStato::scaricamento},
         {},
         {.testo = "Scaricamento…", .attesa = true, .abilitato = false}},
        {{TipoStato::scaricamento},
         {.ricevuti = 12'500'000, .totale = 50'000'000},
         {.testo = "Scaricamento… 12.5 MB di 50.0 MB",
          .attesa = true,
          .posizione = 250,
          .abilitato = false}},
        {{TipoStato::installazione},
         {},
         {.testo = "Installazione: l'app si riaprirà da sola…",
          .attesa = true,
          .abilitato = false}},
        {{TipoStato::errore, "Download non riuscito: riprova più tardi."},
         {},
         {.testo = "Download non riuscito: riprova più tardi.",
          .stile = Blocco::Stile::normale,
          .colore = Tema::red}},
    };
    for (const Caso& caso : casi) {
        const std::vector<Blocco> blocchi =
            AggiornamentiRiga::blocchi(caso.stato, caso.avanzamento, "1.9", std::nullopt);
        SCOPED_TRACE(caso.attesi.testo);
        // Stops here on a wrong count, because the checks below index both lines.
        ASSERT_EQ(blocchi.size(), 2u);
        EXPECT_EQ(blocchi[0].figli.at(0).testo, "Versione installata");
        EXPECT_EQ(blocchi[0].figli.at(1).testo, "1.9");
        EXPECT_TRUE(blocchi[0].figli.at(1).cifre);
        const std::vector<Blocco>& riga = blocchi[1].figli;
        // Finds the first child of a type, or null when there is none. The pointer leads into
        // `blocchi` and is good only as long as that lives.
        const auto trova = [&](Blocco::Tipo tipo) -> const Blocco* {
            for (const Blocco& b : riga) {
                if (b.tipo == tipo) return &b;
            }
            return nullptr;
        };
        const Blocco* testo = trova(Blocco::Tipo::testo);
        EXPECT_EQ(testo ? testo->testo : "", caso.attesi.testo);
        if (testo) {
            EXPECT_EQ(testo->stile, caso.attesi.stile);
            EXPECT_EQ(testo->colore, caso.attesi.colore);
        }
        const Blocco* attesa = trova(Blocco::Tipo::attesa);
        EXPECT_EQ(attesa != nullptr, caso.attesi.attesa);
        if (attesa) {
            EXPECT_EQ(attesa->cur, caso.attesi.posizione);
        }
        const Blocco* pulsante = trova(Blocco::Tipo::pulsante);
        ASSERT_NE(pulsante, nullptr);
        EXPECT_EQ(pulsante->testo, caso.attesi.pulsante);
        EXPECT_EQ(pulsante->abilitato, caso.attesi.abilitato);
        // The whole action is compared, so an argument slipped into it would fail as well.
        EXPECT_EQ(pulsante->azione, Azione{caso.attesi.comando});
        // The button stands out as the main one only when it offers an update.
        EXPECT_EQ(pulsante->principale, caso.attesi.comando == Comando::installaAggiornamento);
    }
}

TEST(AggiornamentiRiga, UnaCopiaCheNonSiSostituisceDiceComeSiAggiornaSenzaOffrirlo) {
    MondoSimulato mondo;
    const std::vector<Blocco> blocchi = AggiornamentiRiga::blocchi(
        {TipoStato::disponibile, "2.1"}, {}, "1.9", "Aggiornato dal gestore dei pacchetti");
    ASSERT_EQ(blocchi.size(), 3u);
    // Version 2.1 is available, yet the button, last on its line, still only checks: a copy with a
    // note is not offered the installation.
    EXPECT_EQ(blocchi[1].figli.back().azione, Azione{Comando::controllaAggiornamenti});
    EXPECT_EQ(blocchi[2].testo, "Aggiornato dal gestore dei pacchetti");
}

}  // namespace
}  // namespace velarco
