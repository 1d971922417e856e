/*
 * Builds one gain row from the model's cached value: dot, name, value, then a button per entry of
 * passi. Each button's action holds the finished target value, not the step, so the row has to be
 * described again after a change before a second press can move further.
 */
#include "panel/RigaGuadagno.h"

#include <algorithm>
#include <string>

#include "base/L.h"
#include "descrizioni/Blocchi.h"
#include "panel/CursoriPannello.h"
#include "panel/PannelloModel.h"

namespace velarco {

namespace {

// Widths in points that keep the three rows' names, values and steps in columns.
constexpr int larghezzaNome = 60;
constexpr int larghezzaValore = 36;
constexpr int larghezzaPasso = 44;

}  // namespace

Blocco RigaGuadagno::descrivi(const PannelloModel& m, std::string_view nome, Ctrl c,
                              Tema::Colore colore) {
    const std::string chiave(c.nome());
    const auto trovato = m.valori().find(c);
    const bool noto = trovato != m.valori().end();
    const bool abilitato = noto && m.collegato();

    Blocco punto = Blocchi::testo(chiave + ".punto", {}, Blocco::Stile::normale, "circle.fill");
    punto.colore = colore;
    Blocco etichetta = Blocchi::testo(chiave + ".nome", L(nome), Blocco::Stile::normale);
    etichetta.larghezzaFissa = larghezzaNome;
    Blocco valore =
        Blocchi::testo(chiave + ".valore", noto ? std::to_string(trovato->second.cur) : "\u2014");
    valore.larghezzaFissa = larghezzaValore;
    valore.cifre = true;
    std::vector<Blocco> figli{std::move(punto), std::move(etichetta), std::move(valore)};
    for (const int passo : passi) {
        // The text also ends the button's key, so two equal steps would share one key.
        const std::string testo = (passo > 0 ? "+" : "-") + std::to_string(std::abs(passo));
        Azione azione = CursoriPannello::imposta(c);
        // An unknown value adds no target number to the action; the button is locked in that case,
        // since abilitato requires noto.
        if (noto) {
            // A maximum not read yet bounds nothing.
            const int massimo = trovato->second.max > 0 ? trovato->second.max : 0xFFFF;
            // With a value of 95 and a maximum of 100, the step +10 gives 100; with a value of 5,
            // the step -10 gives 0.
            azione.numeri.push_back(std::clamp(trovato->second.cur + passo, 0, massimo));
        }
        Blocco pulsante =
            Blocchi::pulsante(chiave + "." + testo, testo, abilitato, std::move(azione));
        pulsante.larghezzaFissa = larghezzaPasso;
        figli.push_back(std::move(pulsante));
    }
    return Blocchi::riga(chiave, std::move(figli));
}

}  // namespace velarco
