#include "app/MenuBarra.h"

#include "base/L.h"

namespace velarco::MenuBarra {

std::vector<VoceMenu> costruisci(const Stato& stato) {
    std::vector<VoceMenu> menu;
    menu.push_back(
        VoceMenu::soloTesto("stato", stato.monitor.value_or(L("Nessun monitor ASUS collegato"))));

    VoceMenu pannello =
        VoceMenu::comando("pannello", L("Apri pannello di controllo…"), Azione{"showPannello"});
    pannello.tasto = "p";
    menu.push_back(pannello);

    menu.push_back(VoceMenu::separatore("fine"));

    VoceMenu esci = VoceMenu::comando("esci", L("Esci"), Azione{"esci"});
    esci.tasto = "q";
    menu.push_back(esci);
    return menu;
}

}  // namespace velarco::MenuBarra
