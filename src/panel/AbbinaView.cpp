/*
 * Describes the white-matching controls as Blocco data and carries out the actions those blocks
 * send back. The patch level, the Studio Display's brightness and the saved flag live in this
 * object, while gains and ASUS brightness are read from the panel model for each description, so
 * descrivi() shows what esegui() and the model last left. Level and brightness are held as
 * fractions, 1.0 being 100%, and turned into percent for display. appare() belongs to the moment
 * the controls show, since it starts the model.
 */
#include "panel/AbbinaView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "base/L.h"
#include "colour/Profili.h"
#include "colour/StudioDisplay.h"
#include "descrizioni/Blocchi.h"
#include "monitor/MonitorASUS.h"
#include "panel/AzioniPannello.h"
#include "panel/CursoriPannello.h"
#include "panel/PannelloModel.h"
#include "panel/RigaGuadagno.h"

namespace velarco {

namespace {

struct Campitura {
    const char* nome;
    int valore;
};

constexpr std::array<Campitura, 4> campiture{{
    {"Bianco", 100},
    {"Grigio 75%", 75},
    {"Grigio 50%", 50},
    {"Grigio 25%", 25},
}};

constexpr Ctrl guadagni[] = {Ctrl::gainR, Ctrl::gainG, Ctrl::gainB};
constexpr int guadagnoNeutro = 200;

// A slider or patch sends one whole percent; another count of numbers, or one outside 0 to 100,
// gives none and esegui() then changes nothing. The range test comes before the narrowing to int,
// so a huge number cannot wrap into range.
std::optional<int> percentuale(const Azione& azione) {
    if (azione.numeri.size() != 1 || azione.numeri[0] < 0 || azione.numeri[0] > 100) {
        return std::nullopt;
    }
    return static_cast<int>(azione.numeri[0]);
}

}  // namespace

// An unreadable Studio Display brightness counts as full, 1.0, until a later reading or setting
// replaces it.
AbbinaView::AbbinaView(PannelloModel& m, std::function<void(double)> livello,
                       std::function<void()> chiudi)
    : m_(m),
      suLivello_(std::move(livello)),
      suChiudi_(std::move(chiudi)),
      studio_(Profili::luminositaStudio().value_or(1.0)) {}

void AbbinaView::appare() {
    m_.avvia();
    if (const std::optional<double> letta = Profili::luminositaStudio()) studio_ = *letta;
}

std::vector<Blocco> AbbinaView::descrivi() const {
    const bool studioDisplay = StudioDisplay::schermo().has_value();
    std::vector<Blocco> blocchi;

    blocchi.push_back(Blocchi::testo("titolo", L("Abbina il bianco"), Blocco::Stile::titolo));
    blocchi.push_back(Blocchi::testo(
        "spiegazione",
        L("Guarda insieme i due monitor e correggi il ProArt finché i due bianchi sembrano "
          "uguali. Se il ProArt è più caldo abbassa il Rosso o alza il Blu; se tende al verde o "
          "al magenta regola il Verde.")));

    blocchi.push_back(Blocchi::etichetta("etichetta.campiture", "Campiture"));
    // Marks the option whose percent equals the level: 0.75 gives 75 and selects "Grigio 75%". The
    // four patch fractions are exact in binary, so dropping the decimals loses nothing for them.
    const int scelto = static_cast<int>(livello_ * 100);
    std::vector<Blocco::Opzione> opzioni;
    for (const Campitura& c : campiture) opzioni.push_back({c.nome, c.valore, c.valore == scelto});
    blocchi.push_back(
        Blocchi::scelte("campiture", std::move(opzioni), true, Azione{Comando::campitura}, 4));

    blocchi.push_back(Blocchi::etichetta("etichetta.guadagno", "Bianco del monitor · guadagno"));
    blocchi.push_back(RigaGuadagno::descrivi(m_, "Rosso", Ctrl::gainR, Tema::red));
    blocchi.push_back(RigaGuadagno::descrivi(m_, "Verde", Ctrl::gainG, Tema::green));
    blocchi.push_back(RigaGuadagno::descrivi(m_, "Blu", Ctrl::gainB, Tema::control));

    blocchi.push_back(Blocchi::etichetta("etichetta.luminosita", "Luminosità"));
    blocchi.push_back(CursoriPannello::cursore(m_, MonitorASUS::shared().modello(), Ctrl::luminosita));

    Blocco studio;
    studio.tipo = Blocco::Tipo::cursore;
    studio.chiave = "studio";
    studio.testo = "Studio Display";
    studio.valore = std::to_string(static_cast<int>(studio_ * 100)) + "% · ~" +
                    std::to_string(static_cast<int>(studio_ * Profili::nitStudio)) + " nit";
    studio.cur = static_cast<int>(std::lround(studio_ * 100));
    studio.max = 100;
    // Without a Studio Display the slider still shows the last known brightness, but cannot be
    // used.
    studio.abilitato = studioDisplay;
    studio.azione = Azione{Comando::studio};
    blocchi.push_back(std::move(studio));
    Blocco pareggia = Blocchi::pulsante("pareggiaLuminosita", "Pareggia la luminosità (stessi nit)",
                                        studioDisplay, Azione{Comando::pareggiaLuminosita});
    pareggia.icona = "equal.circle";
    blocchi.push_back(std::move(pareggia));

    blocchi.push_back(Blocchi::divisore("divisore"));

    std::vector<Blocco> fondo;
    fondo.push_back(Blocchi::pulsante("guadagniNeutri", "Guadagni neutri (200)", true,
                                      Azione{Comando::guadagniNeutri}));
    if (salvato_) {
        Blocco fatto = Blocchi::testo("salvato", L("Salvato"));
        fatto.colore = Tema::green;
        fondo.push_back(std::move(fatto));
    }
    Blocco salva = Blocchi::pulsante("salvaCorrezione", "Salva nel profilo", true,
                                     Azione{Comando::salvaCorrezione});
    salva.colore = Tema::control;
    salva.principale = true;
    fondo.push_back(std::move(salva));
    // Index 1 is whatever follows the neutral gains button: the "Salvato" note when present,
    // otherwise the save button.
    fondo[1].spazio = true;
    fondo.push_back(Blocchi::pulsante("chiudi", "Chiudi", true, Azione{Comando::chiudi}));
    blocchi.push_back(Blocchi::riga("fondo", std::move(fondo)));
    return blocchi;
}

void AbbinaView::esegui(const Azione& azione) {
    switch (azione.comando) {
        case Comando::imposta:
            AzioniPannello::shared().esegui(azione);
            break;
        case Comando::campitura: {
            const std::optional<int> valore = percentuale(azione);
            if (!valore) return;
            livello_ = *valore / 100.0;
            // Calling an empty std::function throws, so a view built without this listener still
            // works.
            if (suLivello_) suLivello_(livello_);
            break;
        }
        case Comando::studio:
            if (const std::optional<int> valore = percentuale(azione))
                impostaStudio(*valore / 100.0);
            break;
        case Comando::pareggiaLuminosita: {
            // An unknown ASUS brightness counts as 100.
            const int asus = CursoriPannello::valore(m_, Ctrl::luminosita).value_or(100);
            // The ASUS fraction times its nits, divided by the Studio Display's, gives the same
            // light on both. At ASUS 50 the target is half of nitProArt over nitStudio; the cap at
            // 1.0 covers a ProArt brighter than the Studio Display can match.
            impostaStudio(std::min(asus / 100.0 * Profili::nitProArt / Profili::nitStudio, 1.0));
            break;
        }
        case Comando::guadagniNeutri:
            for (const Ctrl c : guadagni) m_.imposta(c, guadagnoNeutro);
            break;
        case Comando::salvaCorrezione: {
            const std::optional<int> r = CursoriPannello::valore(m_, Ctrl::gainR);
            const std::optional<int> g = CursoriPannello::valore(m_, Ctrl::gainG);
            const std::optional<int> b = CursoriPannello::valore(m_, Ctrl::gainB);
            Profili::salvaCorrezione(r, g, b);
            // The "Salvato" note appears when all three gains were known at the time of saving.
            if (r && g && b) salvato_ = true;
            break;
        }
        case Comando::chiudi:
            if (suChiudi_) suChiudi_();
            break;
        default:  // no white-matching control carries another view's command
            break;
    }
}

// Records the wanted value and sends it on without reading it back, so the next description shows
// what was asked for.
void AbbinaView::impostaStudio(double valore) {
    studio_ = valore;
    StudioDisplay::impostaLuminosita(studio_);
}

}  // namespace velarco
