/*
 * Describes the window layout tab: an explanation, the choice of layout, the zones of the current
 * one and, where it would help, the permission request. It reads the layouts and the permission
 * from Finestre on each call and takes nothing from the panel model. When the session cannot move
 * windows, that reason replaces the permission request and locks the zones.
 */
#include "panel/SchedaFinestre.h"

#include <optional>
#include <string>
#include <utility>

#include "base/L.h"
#include "descrizioni/Blocchi.h"
#include "finestre/Finestre.h"

namespace velarco::SchedaFinestre {

std::vector<Sezione> sezioni(const PannelloModel&) {
    const Finestre::Layout* layout = Finestre::layoutCorrente();
    const std::vector<Finestre::Layout>& layouts = Finestre::layouts();

    Sezione s = Blocchi::sezione("MultiFrame", "rectangle.3.group", "multiframe");
    s.contenuto.push_back(Blocchi::testo(
        "spiegazione",
        Blocchi::parole().testo(
            "Scegli una disposizione, poi clicca una zona: la finestra dell'ultima app usata si "
            "sposta lì, sullo schermo dove si trova. Le zone sono anche nel menu della barra "
            "(Disponi finestra).")));

    s.contenuto.push_back(Blocchi::etichetta("disposizione", "Disposizione"));
    std::vector<Blocco::Opzione> opzioni;
    opzioni.reserve(layouts.size());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // The option's number is its position in the list, while the selected one is found by
        // address: layoutCorrente has to point into this very vector, as a copy would never match.
        // With no current layout the pointer is null and nothing is selected.
        opzioni.push_back({layouts[i].nome, static_cast<long long>(i), &layouts[i] == layout});
    }
    s.contenuto.push_back(
        Blocchi::scelte("layout", std::move(opzioni), true, Azione{Comando::layout}, 3));

    // Where this session cannot move windows, no permission would help: one line says why.
    const std::optional<Blocco> finestreAssenti = Blocchi::finestreAssenti();
    if (layout) {
        s.contenuto.push_back(Blocchi::etichetta("zone", "Zone"));
        // Else, where the platform cannot arrange the displays, it cannot move windows either.
        const std::optional<Blocco> motivo =
            finestreAssenti ? finestreAssenti : Blocchi::schermiFissi();
        if (motivo) s.contenuto.push_back(*motivo);
        // The preview stays visible under a reason, only locked; its action carries the layout's
        // id, not the list position used by the choice.
        Blocco anteprima =
            Blocchi::anteprimaZone("anteprima", *layout, Azione{Comando::zona, layout->id});
        anteprima.abilitato = !motivo;
        s.contenuto.push_back(std::move(anteprima));
    } else if (finestreAssenti) {
        // Without a layout there is no preview to lock, but the reason still gets its line, since
        // no permission request follows it.
        s.contenuto.push_back(*finestreAssenti);
    }

    if (!finestreAssenti && !Finestre::autorizzato(false)) {
        s.contenuto.push_back(Blocchi::testo(
            "permesso",
            Blocchi::parole().testo("Per spostare le finestre Velarco ha bisogno del permesso "
                                    "Accessibilità (Impostazioni di Sistema → Privacy e "
                                    "sicurezza). Al primo clic su una zona macOS lo chiede."),
            Blocco::Stile::attenuato, "lock.shield"));
        s.contenuto.push_back(Blocchi::pulsante("concedi", "Concedi il permesso…", true,
                                                Azione{Comando::autorizzaAccessibilita}));
    }
    return {std::move(s)};
}

}  // namespace velarco::SchedaFinestre
