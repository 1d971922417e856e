/*
 * Builds the system tab in a fixed order: app language, monitor settings, audio, updates, and
 * information with the factory reset. Language, updates and information are there in all cases;
 * the monitor and audio sections depend on the controls the monitor supports. Values come from the
 * model's cache through CursoriPannello, and from the Sistema, Lingua and Aggiornamenti modules.
 * Building the tab sends nothing: changes leave as the actions stored in the blocks.
 */
#include "panel/SchedaSistema.h"

#include <string>
#include <utility>

#include "base/L.h"
#include "base/Lingua.h"
#include "descrizioni/Blocchi.h"
#include "monitor/MonitorASUS.h"
#include "monitor/Sistema.h"
#include "panel/AggiornamentiRiga.h"
#include "panel/CursoriPannello.h"
#include "panel/PannelloModel.h"
#include "panel/SchedaIngressi.h"
#include "update/Aggiornamenti.h"

namespace velarco::SchedaSistema {

namespace {

// The dash that stands for a value not known; it fills a row that would otherwise be blank.
const std::string mancante = "\u2014";

// A label on the left and a picker at the row's end.
Blocco rigaConSelettore(std::string chiave, std::string_view etichetta, Blocco selettore) {
    // The flexible space before the picker is what sends it to the end of the row.
    selettore.spazio = true;
    // A label beside a picker that cannot be used is greyed with it.
    Blocco titolo = Blocchi::testo("etichetta", L(etichetta), Blocco::Stile::normale);
    titolo.abilitato = selettore.abilitato;
    Blocco r = Blocchi::riga(std::move(chiave), {std::move(titolo), std::move(selettore)});
    // selettore has been moved into the row by now, so the state is read back from the row's last
    // child, which is that picker. Label, picker and row thus share one enabled state.
    r.abilitato = r.figli.back().abilitato;
    return r;
}

// A choice as the chooser names it: each language in its own; the automatic one follows the
// system, which names its own language setting.
std::string nomeLingua(Lingua lingua) {
    // The automatic choice leaves the switch and gets the translated text after it, while the two
    // language names are returned as they are, whatever language the app is using.
    switch (lingua) {
        case Lingua::italiano:
            return "Italiano";
        case Lingua::english:
            return "English";
        case Lingua::automatica:
            break;
    }
    return Blocchi::parole().testo("Automatica (lingua del Mac)");
}

// An option's value is the language's index in Lingua::tutte(), so the order of that list gives
// the action's number its meaning.
Sezione lingua() {
    Sezione s = Blocchi::sezione("Lingua", "globe", "lingua");
    const Lingua scelta = Lingua::scelta();
    std::vector<Blocco::Opzione> lingue;
    const auto tutte = Lingua::tutte();
    for (std::size_t i = 0; i < tutte.size(); ++i) {
        lingue.push_back({nomeLingua(tutte[i]), static_cast<long long>(i), tutte[i] == scelta});
    }
    s.contenuto.push_back(rigaConSelettore(
        "lingua", "Lingua dell'app",
        Blocchi::selettore("scelta", std::move(lingue), true, Azione{Comando::lingua}, 220)));
    return s;
}

// Each control has its own test here, and sezioni repeats both before calling, so that a monitor
// with neither gets no empty section. A control added here must be added to that condition too, or
// it stays hidden on monitors that lack the other two.
Sezione monitor(const PannelloModel& m, const MonitorASUS& asus) {
    Sezione s = Blocchi::sezione("Monitor", "gearshape", "sistema");
    if (asus.supporta(Ctrl::risparmio)) {
        const std::optional<int> risparmio = CursoriPannello::valore(m, Ctrl::risparmio);
        // The switch is on for a known value other than zero; an unread value shows as off.
        s.contenuto.push_back(Blocchi::interruttore(
            "risparmio", "Risparmio energetico del monitor", risparmio && *risparmio != 0,
            m.abilitato(Ctrl::risparmio), CursoriPannello::imposta(Ctrl::risparmio)));
    }
    if (asus.supporta(Ctrl::lingua)) {
        const int corrente = CursoriPannello::valore(m, Ctrl::lingua).value_or(0);
        s.contenuto.push_back(rigaConSelettore(
            "linguaOsd", "Lingua dell'OSD",
            Blocchi::selettore("scelta",
                               Blocchi::opzioni(asus.filtra(Sistema::lingue(), Ctrl::lingua),
                                                [corrente](int v) { return v == corrente; }),
                               m.abilitato(Ctrl::lingua), CursoriPannello::imposta(Ctrl::lingua), 170)));
    }
    return s;
}

// Rows whose value may be missing follow two patterns: model, hours and input show the dash, while
// the connector row is left out altogether.
Sezione informazioni(const PannelloModel& m, const MonitorASUS& asus) {
    Sezione s = Blocchi::sezione("Informazioni e ripristino", "info.circle", "info");
    const Sistema::Info info = Sistema::info();
    s.contenuto.push_back(
        Blocchi::rigaInfo("modello", "Modello", m.collegato() ? asus.nomeCompleto() : mancante));
    s.contenuto.push_back(Blocchi::rigaInfo("firmware", "Firmware", info.firmware));
    s.contenuto.push_back(Blocchi::rigaInfo("seriale", "Numero di serie", info.seriale));
    if (info.connettore) {
        s.contenuto.push_back(Blocchi::rigaInfo("connettore", "Connettore", *info.connettore));
    }
    if (asus.supporta(Ctrl::ore)) {
        const std::optional<int> ore = CursoriPannello::valore(m, Ctrl::ore);
        Blocco riga =
            Blocchi::rigaInfo("ore", "Ore di utilizzo", ore ? std::to_string(*ore) + " h" : mancante);
        // Set on the block after it is built, because rigaInfo is given only the key, the label
        // and the value.
        riga.cifre = true;
        s.contenuto.push_back(std::move(riga));
    }
    if (asus.supporta(Ctrl::ingresso)) {
        s.contenuto.push_back(Blocchi::rigaInfo(
            "ingresso", "Ingresso", SchedaIngressi::ingressoAttuale(m).value_or(mancante)));
    }
    if (asus.haModiProArt()) {
        s.contenuto.push_back(
            Blocchi::rigaInfo("profiloColore", "Profilo colore macOS", m.profiloColore()));
    }
    // Without a monitor nothing is being read.
    const std::string capacita = !m.collegato()         ? mancante
                                 : asus.capacitaLette() ? L("lette")
                                                        : L("in lettura…");
    s.contenuto.push_back(
        Blocchi::rigaInfo("capacita", "Funzioni dichiarate dal monitor", capacita));
    // The divider and the reset row come together, so a monitor without the reset ends the section
    // at the capabilities. The button is disabled while no monitor is connected.
    if (asus.haRipristino()) {
        s.contenuto.push_back(Blocchi::divisore("ripristino.linea"));
        Blocco pulsante = Blocchi::pulsante("ripristina", "Ripristina…", m.collegato(),
                                            Azione{Comando::ripristinaFabbrica});
        pulsante.stile = Blocco::Stile::distruttivo;
        pulsante.spazio = true;
        s.contenuto.push_back(Blocchi::riga(
            "ripristino",
            {Blocchi::testo("testo", L("Riporta il monitor alle impostazioni di fabbrica")),
             std::move(pulsante)}));
    }
    return s;
}

}  // namespace

std::vector<Sezione> sezioni(const PannelloModel& m) {
    const MonitorASUS& asus = MonitorASUS::shared();
    std::vector<Sezione> elenco;
    elenco.push_back(lingua());
    // The same two controls that monitor() tests one by one.
    if (asus.supporta(Ctrl::risparmio) || asus.supporta(Ctrl::lingua)) {
        elenco.push_back(monitor(m, asus));
    }
    if (asus.supporta(Ctrl::volume)) {
        Sezione audio = Blocchi::sezione("Audio", "speaker.wave.2", "audio");
        audio.contenuto.push_back(CursoriPannello::cursore(m, "Volume", Ctrl::volume));
        elenco.push_back(std::move(audio));
    }
    Sezione aggiornamenti = Blocchi::sezione("Aggiornamenti", "arrow.down.circle", "aggiornamenti");
    const Aggiornamenti& updater = Aggiornamenti::shared();
    // The updater's state, progress, current version and way of updating are passed as they are at
    // this moment; the blocks are a picture of it and need a new build to show a later state.
    aggiornamenti.contenuto = AggiornamentiRiga::blocchi(
        updater.stato(), updater.avanzamento(), updater.attuale(), updater.comeSiAggiorna());
    elenco.push_back(std::move(aggiornamenti));
    elenco.push_back(informazioni(m, asus));
    return elenco;
}

}  // namespace velarco::SchedaSistema
