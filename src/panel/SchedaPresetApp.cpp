/*
 * Builds the per-app presets tab from two shared objects: PresetApp, which holds the switch and
 * the rules, and MonitorASUS, which supplies the modes each rule can pick. Nothing is edited here:
 * a change leaves as an action naming the rule's application.
 */
#include "panel/SchedaPresetApp.h"

#include <optional>
#include <string>
#include <utility>

#include "base/L.h"
#include "descrizioni/Blocchi.h"
#include "monitor/MonitorASUS.h"
#include "perapp/PresetApp.h"

namespace velarco::SchedaPresetApp {

// The model is left unnamed because nothing here reads it. The parameter stays so that the
// function matches the one signature VistaPannello uses for its tab builders.
std::vector<Sezione> sezioni(const PannelloModel&) {
    const PresetApp& preset = PresetApp::shared();
    const std::vector<ModoProArt> modi = MonitorASUS::shared().modiProArt();

    Sezione s = Blocchi::sezione("Preset per app", "square.stack.3d.up", "presetapp");
    s.contenuto.push_back(
        Blocchi::interruttore("attivo", "Cambia modalità ProArt quando un'app passa in primo piano",
                              preset.attivo(), true, Azione{Comando::presetAppAttivo}));
    s.contenuto.push_back(Blocchi::testo(
        "spiegazione",
        Blocchi::parole().testo("Quando lasci l'app torna la modalità di prima. Il profilo colore "
                                "di macOS segue la modalità. In HDR non cambia nulla.")));
    // Where the application in front cannot be known, the rules wait for a session that can.
    if (std::optional<Blocco> motivo = Blocchi::primoPianoAssente()) {
        s.contenuto.push_back(std::move(*motivo));
    }

    const std::vector<PresetApp::Regola>& regole = preset.regole();
    for (std::size_t i = 0; i < regole.size(); ++i) {
        const PresetApp::Regola& r = regole[i];
        const auto indice = static_cast<std::int64_t>(i);
        std::vector<Blocco::Opzione> opzioni;
        opzioni.reserve(modi.size());
        // The option's value is the mode's bare code, compared with the one stored in the rule,
        // whereas the Picture tab's grid sends valoreVCP(). If the monitor does not list the
        // rule's mode, no option is ticked.
        for (const ModoProArt& modo : modi)
            opzioni.push_back({modo.nome, modo.code, modo.code == r.modo});
        // Actions name the rule by its place and its application, so that one sent for a list
        // that has changed since does nothing.
        Blocco scelta = Blocchi::selettore("modo", std::move(opzioni), true,
                                           Azione{Comando::presetAppModo, r.bundle, {indice}}, 150);
        scelta.spazio = true;
        // Removal carries the application's bundle alone, without the place the mode picker also
        // sends.
        Blocco togli = Blocchi::pulsante(
            "togli", "", true, Azione{Comando::presetAppTogli, r.bundle}, "Togli questa app");
        togli.icona = "minus.circle";
        Blocco nome = Blocchi::testo("nome", r.nome, Blocco::Stile::normale);
        // The index keeps row keys distinct, regola.0, regola.1 and so on, while the blocks inside
        // use the same keys in each row. A key belongs to a position, so removing a rule moves the
        // later ones up by one.
        Blocco riga = Blocchi::riga("regola." + std::to_string(i),
                                    {Blocchi::iconaApp("icona", r.percorso, r.nome),
                                     std::move(nome), std::move(scelta), std::move(togli)});
        riga.fondo = true;
        s.contenuto.push_back(std::move(riga));
    }
    // With no rules, an example takes the place of the rows; the button for adding an application
    // follows in either case.
    if (regole.empty()) {
        s.contenuto.push_back(Blocchi::testo(
            "vuoto", L("Nessuna app. Esempio: Photoshop → Adobe RGB, Safari → sRGB, Final Cut → "
                       "Rec.709.")));
    }
    Blocco aggiungi =
        Blocchi::pulsante("aggiungi", "Aggiungi app…", true, Azione{Comando::aggiungiApp});
    aggiungi.icona = "plus";
    s.contenuto.push_back(std::move(aggiungi));
    return {std::move(s)};
}

}  // namespace velarco::SchedaPresetApp
