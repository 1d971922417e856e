#include "app/EseguiScorciatoia.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "app/MenuBarra.h"
#include "descrizioni/Azione.h"
#include "finestre/Finestre.h"
#include "finestre/Schermi.h"
#include "macpc/Schermo.h"
#include "monitor/Ctrl.h"
#include "monitor/Immagine.h"

namespace velarco {

namespace {

using A = AzioneScorciatoia;

void passoLuminosita(int passo) {
    Immagine& immagine = Immagine::shared();
    const std::optional<ValoreVCP> attuale = immagine.valore(Ctrl::luminosita);
    if (!attuale) return;
    immagine.imposta(Ctrl::luminosita,
                     std::clamp(attuale->cur + passo, 0, std::max(attuale->max, 1)));
}

// The display to make the main one after the current main; none with fewer than two displays
// or none marked main.
std::optional<IdDisplay> successivoDelPrincipale() {
    std::vector<SchermoCollegato> schermi = Schermi::elenco();
    if (schermi.size() < 2) return std::nullopt;
    // The desktop lists the main display first, so "the one after the main" in its order would
    // only ever swap the first two: the turn goes by display identifier, which stays put.
    std::ranges::sort(schermi, {}, &SchermoCollegato::id);
    const auto principale = std::ranges::find(schermi, true, &SchermoCollegato::principale);
    if (principale == schermi.end()) return std::nullopt;
    const auto successivo =
        std::next(principale) == schermi.end() ? schermi.begin() : std::next(principale);
    return successivo->id;
}

}  // namespace

void eseguiScorciatoia(AzioneScorciatoia azione) {
    // Where the menu has the same command the shortcut is that command: a mode choice, for
    // one, brings the full re-read and the colour profile's alignment along with the write.
    MenuBarra& menu = MenuBarra::shared();
    switch (azione) {
        case A::pannello:
            menu.esegui(Azione{Comando::showPannello});
            break;
        case A::tuttoMac:
            menu.esegui(Azione{Comando::setMode, "mac"});
            break;
        case A::tuttoPC:
            menu.esegui(Azione{Comando::setMode, "pc"});
            break;
        case A::diviso:
            menu.esegui(Azione{Comando::setMode, Schermo::mode() == "pbp" ? "mac" : "pbp"});
            break;
        case A::luminositaSu:
            passoLuminosita(10);
            break;
        case A::luminositaGiu:
            passoLuminosita(-10);
            break;
        case A::modoNative:
        case A::modoSRGB:
        case A::modoAdobe:
        case A::modoP3:
            menu.esegui(
                Azione{Comando::scegli, {}, {Ctrl::modo, *azione.codiceModo() * 256 + 0xFF}});
            break;
        case A::copiaStudio:
            menu.esegui(Azione{Comando::applicaProfiloStudio});
            break;
        case A::ruota0:
            menu.esegui(Azione{Comando::manual, {}, {0}});
            break;
        case A::ruota90:
            menu.esegui(Azione{Comando::manual, {}, {90}});
            break;
        case A::ruota270:
            menu.esegui(Azione{Comando::manual, {}, {270}});
            break;
        case A::zona1:
        case A::zona2:
        case A::zona3:
        case A::zona4:
            // At once, unlike the menu's zones: no menu is closing over the front window.
            if (const Finestre::Zona* zona = azione.zona()) Finestre::sposta(zona->r);
            break;
        case A::principaleSuccessivo:
            if (const std::optional<IdDisplay> display = successivoDelPrincipale())
                menu.esegui(Azione{Comando::scegliPrincipale, {}, {*display}});
            break;
    }
}

}  // namespace velarco
