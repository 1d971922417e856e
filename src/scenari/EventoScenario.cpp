/*
 * Turns the JSON events of a scenario's timeline into functions that later act on a MondoScenario.
 * Fields, ranges and the need for a monitor are checked while reading and reported through
 * LettoreJson. What depends on the moment, such as whether an application is running, is checked
 * when the function runs and reported through mondo.errore. The table tipi ties each event name to
 * its reader, and leggi uses one index for both the names and the table. aggiungi merges further
 * events into a scenario that has already been read.
 */
#include "scenari/EventoScenario.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "app/MenuBarra.h"
#include "monitor/Ctrl.h"
#include "monitor/Immagine.h"
#include "panel/AzioniPannello.h"
#include "perapp/PresetApp.h"
#include "scenari/LettoreJson.h"
#include "scenari/MondoScenario.h"
#include "scenari/Scenario.h"
#include "shortcuts/Combinazione.h"

namespace velarco {

namespace {

using Azione = std::function<void(MondoScenario&)>;
using QualeDisplay = MondoScenario::QualeDisplay;

// Used both to launch the application and to find its process again, so the two events of a start
// and stop pair meet on this one name.
constexpr std::string_view nomeDisplayWidget = "DisplayWidget Center";

// Checks the fields of an event object: its own beside "t" and "evento".
void campi(const LettoreJson& voce, std::initializer_list<std::string_view> propri) {
    // These two belong to every event and are read by EventoScenario::leggi, so the readers below
    // list only their own fields.
    std::vector<std::string_view> tutti = {"t", "evento"};
    tutti.insert(tutti.end(), propri.begin(), propri.end());
    voce.oggetto(tutti);
}

// The monitor, for an event that needs one; checked when the scenario is read.
void richiediMonitor(const LettoreJson& voce, const Scenario& scenario) {
    // Readers call this before they look into s.monitor, which they then dereference without a
    // test.
    if (!scenario.monitor) voce.errore("this scenario has no monitor (\"monitor\" is null)");
}

// Only for readers that have called richiediMonitor: the monitor is dereferenced without a check
// when the event runs.
Azione sulMonitor(std::function<void(MonitorSimulato&)> azione) {
    return [azione = std::move(azione)](MondoScenario& mondo) { azione(*mondo.monitor()); };
}

QualeDisplay leggiDisplay(const LettoreJson& voce, const Scenario& scenario) {
    const LettoreJson nome = voce.richiesto("display");
    static const QualeDisplay quali[] = {QualeDisplay::laptop, QualeDisplay::monitor,
                                         QualeDisplay::studioDisplay};
    // scelta gives the position in its list, which indexes quali, so both lists must keep the same
    // order: "monitor" is 1 in each.
    const QualeDisplay quale = quali[nome.scelta({"laptop", "monitor", "studioDisplay"})];
    // Passing nome rather than voce ties the error to the "display" field.
    if (quale == QualeDisplay::monitor) richiediMonitor(nome, scenario);
    return quale;
}

// The menu item the user means: its key ("schermo.pc"), its title as shown, or the title up to
// what follows it in brackets or after " ·" ("Tutto PC" for "Tutto PC (HDMI)"), at any depth.
const VoceMenu* voceDi(const std::vector<VoceMenu>& menu, const std::string& nome) {
    // Searches depth first: each item, then its submenu, then the next item, and the first match
    // wins. An item inside an early submenu therefore comes before one with the same title further
    // down the top level. The bracket or dot is part of the comparison, so "Tutto" does not match
    // "Tutto PC (HDMI)". The result points into menu, which must outlive it.
    for (const VoceMenu& voce : menu) {
        if (voce.chiave == nome || voce.titolo == nome || voce.titolo.starts_with(nome + " (") ||
            voce.titolo.starts_with(nome + " ·")) {
            return &voce;
        }
        if (const VoceMenu* dentro = voceDi(voce.sottomenu, nome)) return dentro;
    }
    return nullptr;
}

// A subsystem the timeline cannot reach yet: the event is read, and refused when it comes.
Azione nonDisponibile(std::string evento, std::string cosa) {
    // The strings are moved into the function because it runs long after the reader has returned.
    return [evento = std::move(evento), cosa = std::move(cosa)](MondoScenario& mondo) {
        mondo.errore(evento, "not available yet: " + cosa + " cannot be driven in this build");
    };
}

using Lettore = Azione (*)(const LettoreJson& voce, const Scenario& scenario);

// One row of the table. The reader is a plain function pointer, so the lambdas below cannot
// capture anything; all they need comes through their two arguments.
struct Tipo {
    std::string_view nome;
    Lettore leggi;
};

// Every event, in the documentation's order.
const Tipo tipi[] = {
    {"sensore",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"valore"});
         richiediMonitor(v, s);
         // The range is checked before the cast, so nothing is lost in narrowing.
         const int valore = static_cast<int>(v.richiesto("valore").intero(0, 0xFFFF));
         return sulMonitor([valore](MonitorSimulato& m) { m.giraSupporto(valore); });
     }},
    {"tastoIngresso",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"ingresso"});
         richiediMonitor(v, s);
         // The input is resolved against the monitor's model now, so a wrong one is reported while
         // reading and the function keeps only its code.
         const std::uint8_t ingresso =
             Scenario::leggiIngressoDi(v.richiesto("ingresso"), s.monitor->modello);
         return sulMonitor([ingresso](MonitorSimulato& m) { m.premiTastoIngresso(ingresso); });
     }},
    {"tastoModo",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"modo"});
         richiediMonitor(v, s);
         const LettoreJson modo = v.richiesto("modo");
         const auto codice = static_cast<std::uint8_t>(modo.intero(0, 0xFF));
         // A number can fit in a byte and still be no mode of this model, hence the second check,
         // reported on the "modo" field.
         if (!s.monitor->modello.modo(codice))
             modo.errore("the monitor has no ProArt mode " + Scenario::codiceVcp(codice));
         return sulMonitor([codice](MonitorSimulato& m) { m.premiTastoModo(codice); });
     }},
    {"computer",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"ingresso", "acceso"});
         richiediMonitor(v, s);
         const std::uint8_t ingresso =
             Scenario::leggiIngressoDi(v.richiesto("ingresso"), s.monitor->modello);
         const bool acceso = v.richiesto("acceso").booleano();
         // Captured by copy, since these locals are gone when the event runs.
         return sulMonitor([=](MonitorSimulato& m) { m.impostaComputer(ingresso, acceso); });
     }},
    {"alimentazione",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"acceso"});
         richiediMonitor(v, s);
         const bool acceso = v.richiesto("acceso").booleano();
         return sulMonitor([acceso](MonitorSimulato& m) { m.impostaAlimentazione(acceso); });
     }},
    {"guasti",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"tassi"});
         richiediMonitor(v, s);
         const MonitorSimulato::Guasti guasti = Scenario::leggiGuasti(v.richiesto("tassi"));
         return sulMonitor([guasti](MonitorSimulato& m) { m.impostaGuasti(guasti); });
     }},
    {"displayWidget",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"avviato"});
         // The choice between starting and stopping is made now, but whether the application is
         // running is asked only when the event comes, because earlier events may have changed it.
         if (v.richiesto("avviato").booleano()) {
             return [](MondoScenario& mondo) {
                 if (mondo.pid(nomeDisplayWidget)) {
                     mondo.errore("displayWidget", "DisplayWidget Center is already running");
                     return;
                 }
                 ComputerSimulato::AppSimulata app;
                 app.info = {0, std::string(nomeDisplayWidget), "com.asus.DisplayWidgetCenter",
                             "/Applications/DisplayWidget Center.app",
                             PoliticaAttivazione::normale};
                 mondo.computer().avviaApp(std::move(app));
             };
         }
         return [](MondoScenario& mondo) {
             const std::optional<Pid> pid = mondo.pid(nomeDisplayWidget);
             // The order matters: pid is dereferenced only when it holds a value. A process that
             // could not be ended is reported just like a missing one.
             if (!pid || !mondo.computer().terminaApp(*pid)) {
                 mondo.errore("displayWidget", "DisplayWidget Center is not running");
             }
         };
     }},
    {"sonno",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"cosa"});
         // scelta gives 0 for "sistema" and 1 for "schermi".
         if (v.richiesto("cosa").scelta({"sistema", "schermi"}) == 0) {
             return [](MondoScenario& mondo) { mondo.computer().dormiSistema(); };
         }
         return [](MondoScenario& mondo) { mondo.computer().dormiSchermi(); };
     }},
    {"risveglio",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"cosa", "ancheSchermi"});
         const bool sistema = v.richiesto("cosa").scelta({"sistema", "schermi"}) == 0;
         const std::optional<LettoreJson> anche = v.campo("ancheSchermi");
         // The presence of the field is what counts: with "schermi" it is refused even when it is
         // true.
         if (anche && !sistema) anche->errore("only a system wake may leave the displays asleep");
         // A system wake without the field wakes the displays too; only an explicit false leaves
         // them asleep.
         const bool ancheSchermi = anche ? anche->booleano() : true;
         if (sistema) {
             return [ancheSchermi](MondoScenario& m) { m.computer().svegliaSistema(ancheSchermi); };
         }
         return [](MondoScenario& mondo) { mondo.computer().svegliaSchermi(); };
     }},
    {"collegaDisplay",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"display"});
         const QualeDisplay quale = leggiDisplay(v, s);
         return [quale](MondoScenario& mondo) {
             // Two of these events in a row for the same display pass the reading, and the second
             // is reported when it runs.
             if (!mondo.collega(quale)) mondo.errore("collegaDisplay", "already plugged in");
         };
     }},
    {"scollegaDisplay",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"display"});
         const QualeDisplay quale = leggiDisplay(v, s);
         return [quale](MondoScenario& mondo) {
             // Counterpart of collegaDisplay: a display already unplugged by an earlier event is
             // reported here, not while reading.
             if (!mondo.scollega(quale)) mondo.errore("scollegaDisplay", "not plugged in");
         };
     }},
    {"luminositaStudio",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"valore"});
         // The brightness is a fraction from 0 to 1; whether the display is there to take it is
         // known only when the event runs.
         const double valore = v.richiesto("valore").numero(0, 1);
         return [valore](MondoScenario& mondo) {
             if (!mondo.impostaLuminositaStudio(valore))
                 mondo.errore("luminositaStudio", "the Studio Display is not plugged in");
         };
     }},
    {"attivaApp",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"app", "bundle"});
         const std::string nome = v.richiesto("app").testo();
         std::optional<std::string> bundle;
         // The bundle identifier matters only when the application has to be launched; for one
         // already running it is ignored.
         if (auto c = v.campo("bundle")) bundle = c->testo();
         // An application not running yet is launched first, as the Dock would.
         return [nome, bundle](MondoScenario& mondo) {
             std::optional<Pid> pid = mondo.pid(nome);
             if (!pid) {
                 ComputerSimulato::AppSimulata app;
                 app.info.nome = nome;
                 app.info.bundle = bundle;
                 // Keeping the new process identifier lets the single activation below serve both
                 // cases.
                 pid = mondo.computer().avviaApp(std::move(app));
             }
             if (!mondo.computer().attivaApp(*pid)) {
                 mondo.errore("attivaApp", "\"" + nome + "\" cannot come to the front");
             }
         };
     }},
    {"aggiungiApp",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"app"});
         const LettoreJson app = v.richiesto("app");
         // Each chosen application: its path, and the bundle identifier installed there when
         // the computer does not know it already.
         std::optional<std::vector<std::pair<std::string, std::optional<std::string>>>> scelte;
         // A null "app" leaves scelte empty, while an empty array gives a list without paths. The
         // two are queued as different answers below.
         if (!app.nullo()) {
             scelte.emplace();
             for (const LettoreJson& voce : app.elementi()) {
                 // A bare string is a path alone; the object form must give both path and bundle
                 // identifier.
                 if (voce.json().is_string()) {
                     scelte->emplace_back(voce.testo(), std::nullopt);
                     continue;
                 }
                 voce.oggetto({"percorso", "bundle"});
                 scelte->emplace_back(voce.richiesto("percorso").testo(),
                                      voce.richiesto("bundle").testo());
             }
         }
         // The user presses "Aggiungi app…" in the panel and answers the chooser.
         return [scelte](MondoScenario& mondo) {
             // The answer must be queued before PresetApp::aggiungi is called, as that is what
             // opens the chooser that takes it. The bundle identifiers are installed in the same
             // step, so they are known by the time the chosen paths are looked at.
             mondo.computer().modifica([&](ComputerSimulato::Stato& s) {
                 if (!scelte) {
                     s.risposteScelte.emplace_back(std::nullopt);
                     return;
                 }
                 std::vector<std::string> percorsi;
                 for (const auto& [percorso, bundle] : *scelte) {
                     if (bundle) s.pacchetti[percorso] = *bundle;
                     percorsi.push_back(percorso);
                 }
                 s.risposteScelte.emplace_back(std::move(percorsi));
             });
             PresetApp::shared().aggiungi();
         };
     }},
    {"apriUrl",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"url"});
         const std::string url = v.richiesto("url").testo();
         // The text is passed on without a check of its form, so a scenario can also send a
         // malformed URL.
         return [url](MondoScenario& mondo) { mondo.computer().riceviUrl(url); };
     }},
    {"imposta",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"controllo", "valore"});
         const LettoreJson nome = v.richiesto("controllo");
         const nlohmann::json& j = nome.json();
         std::optional<Ctrl> ctrl;
         std::optional<std::int64_t> codice;
         // A string is tried both as a control name and as a number written in text, and the name
         // wins. A JSON integer can only be a code.
         if (j.is_string()) {
             ctrl = Ctrl::daNome(j.get<std::string>());
             codice = LettoreJson::interoDaTesto(j.get<std::string>());
         } else if (j.is_number_integer()) {
             codice = j.get<std::int64_t>();
         }
         // Tested before the cast: 272 would otherwise be cut to 16 and set another control. A
         // code within the range can still be unknown, which leaves ctrl empty for the error
         // below.
         if (!ctrl && codice && *codice >= 0 && *codice <= 0xFF) {
             ctrl = Ctrl::daRawValue(static_cast<std::uint8_t>(*codice));
         }
         if (!ctrl) nome.atteso("a control name (\"luminosita\", \"modo\", ...) or its VCP code");
         // Only the 16-bit range is checked here, not the limits of the chosen control.
         const int valore = static_cast<int>(v.richiesto("valore").intero(0, 0xFFFF));
         const Ctrl c = *ctrl;
         // Goes through the application's own Immagine, as a change made by the user would,
         // whereas "tastoModo" and "sensore" act on the simulated monitor itself.
         return [c, valore](MondoScenario&) { Immagine::shared().imposta(c, valore); };
     }},
    {"cavo",
     [](const LettoreJson& v, const Scenario& s) -> Azione {
         campi(v, {"ingresso", "porta", "corsie", "tunnel"});
         richiediMonitor(v, s);
         MondoScenario::Cavo cavo;
         cavo.ingresso = Scenario::leggiIngressoDi(v.richiesto("ingresso"), s.monitor->modello);
         // Leaving out "porta" keeps what Cavo starts with, while null assigns no port explicitly;
         // a number must be from 1 to 16. "corsie" and "tunnel" are likewise set only when
         // present.
         if (auto porta = v.campo("porta")) {
             cavo.porta = porta->nullo() ? std::nullopt
                                         : std::optional<std::int64_t>(porta->intero(1, 16));
         }
         if (auto corsie = v.campo("corsie")) cavo.corsie = corsie->intero(1, 4);
         if (auto tunnel = v.campo("tunnel")) cavo.tunnel = tunnel->booleano();
         return [cavo](MondoScenario& mondo) { mondo.cambiaCavo(cavo); };
     }},
    {"menu",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"voce"});
         const std::string nome = v.richiesto("voce").testo();
         // The menu as it stands when the user opens it, then the item chosen.
         return [nome](MondoScenario& mondo) {
             // The menu is built when the event runs, because its items depend on the state at
             // that moment. It must stay in scope until esegui has returned, since voce points
             // into it.
             const std::vector<VoceMenu> menu = MenuBarra::shared().costruisci();
             const VoceMenu* voce = voceDi(menu, nome);
             if (!voce) {
                 mondo.errore("menu", "no item \"" + nome + "\" in the menu");
             } else if (!voce->azione || !voce->abilitata) {
                 mondo.errore("menu", "the item \"" + voce->titolo + "\" cannot be chosen now");
             } else if (voce->azione->comando == Comando::esci) {
                 // Ending the process is the shell's; a run goes on to its end.
                 mondo.errore("menu", "\"" + voce->titolo + "\" would end the app");
             } else {
                 MenuBarra::shared().esegui(*voce->azione);
             }
         };
     }},
    {"pannello",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"azione"});
         // "azione" is read although nothing can run it yet, so an event without it fails while
         // reading instead of during the run.
         return nonDisponibile("pannello",
                               "the control panel (\"" + v.richiesto("azione").testo() + "\")");
     }},
    {"manuale",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"azione", "pagina", "url"});
         const std::size_t azione =
             v.richiesto("azione").scelta({"apri", "link", "indietro", "home"});
         const std::optional<LettoreJson> pagina = v.campo("pagina");
         const std::optional<LettoreJson> url = v.campo("url");
         // Each test refuses both mistakes: "apri" without a page, and a page with any other
         // action. After them pagina and url can be dereferenced in their own branches.
         if (pagina.has_value() != (azione == 0)) v.errore("\"pagina\" goes with \"apri\" only");
         if (url.has_value() != (azione == 1)) v.errore("\"url\" goes with \"link\" only");
         // Spelled with its namespace because Azione alone is the function type declared at the
         // top.
         std::vector<velarco::Azione> passi;
         if (azione == 0) {
             // Opening the manual on a page: its tab shown, then the page asked for.
             passi = {{Comando::scheda, "manuale"}, {Comando::pagina, pagina->testo()}};
         } else if (azione == 1) {
             passi = {{Comando::link, url->testo()}};
         } else {
             passi = {{azione == 2 ? Comando::indietro : Comando::home}};
         }
         return [passi](MondoScenario&) {
             // The steps run in the order listed, so for "apri" the tab is shown before its page
             // is asked for.
             for (const velarco::Azione& passo : passi) AzioniPannello::shared().esegui(passo);
         };
     }},
    {"tastoRapido",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"combinazione", "id"});
         const std::optional<LettoreJson> combinazione = v.campo("combinazione");
         const std::optional<LettoreJson> id = v.campo("id");
         // Equal presence means both or neither, and both are refused. Once the id branch has
         // returned, combinazione is therefore sure to hold a value.
         if (combinazione.has_value() == id.has_value())
             v.errore("needs either \"combinazione\" or \"id\"");
         if (id) {
             // The event the system delivers for a hot key, whatever its identifier.
             const auto numero = static_cast<std::uint32_t>(id->intero(0, 0xFFFFFFFF));
             return [numero](MondoScenario& mondo) {
                 // Goes straight to the subscribers, past the simulated keyboard, so it can also
                 // deliver an identifier nobody registered.
                 mondo.computer().notifiche().tastoRapido.notifica(numero);
             };
         }
         const std::string testo = combinazione->testo();
         return [testo](MondoScenario& mondo) {
             // The text is parsed when the event runs, so a combination that cannot be read is an
             // error of the run, not of the reading.
             const std::optional<Combinazione> c = Combinazione::daTesto(testo);
             if (!c) {
                 mondo.errore("tastoRapido", "no key combination \"" + testo + "\"");
             } else {
                 // A combination this application holds no hot key for reaches another one.
                 mondo.computer().premiTasto(c->tasto, c->carbon());
             }
         };
     }},
    {"clic",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"x", "y"});
         // Within the coordinates any window system holds.
         const Punto punto{v.richiesto("x").numero(-65535, 65535),
                           v.richiesto("y").numero(-65535, 65535)};
         return [punto](MondoScenario& mondo) { mondo.computer().clic(punto); };
     }},
    {"deskflow",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"verso"});
         // Deskflow's own hot keys pressed on this computer's keyboard: ⌃⌥⌘W, ⌃⌥⌘M.
         const std::uint32_t tasto = v.richiesto("verso").scelta({"pc", "mac"}) == 0 ? 13 : 46;
         return [tasto](MondoScenario& mondo) {
             // The modifiers are macOS event flags for Control, Option and Command, 0x1C0000
             // together, and not the Carbon bits that c->carbon() gives for "tastoRapido".
             mondo.computer().tastoDeskflow(tasto, 0x40000 | 0x80000 | 0x100000);
         };
     }},
    {"checkpoint",
     [](const LettoreJson& v, const Scenario&) -> Azione {
         campi(v, {"nome"});
         // The name is optional, and several checkpoints without one share this default.
         std::string nome = "checkpoint";
         if (auto c = v.campo("nome")) nome = c->testo();
         return [nome](MondoScenario& mondo) { mondo.checkpoint(nome); };
     }},
};

}  // namespace

// Built once, on the first call, by walking tipi, so a name's position here is also its row in the
// table. leggi depends on that.
const std::vector<std::string>& EventoScenario::nomi() {
    static const std::vector<std::string> nomi = [] {
        std::vector<std::string> elenco;
        for (const Tipo& tipo : tipi) elenco.emplace_back(tipo.nome);
        return elenco;
    }();
    return nomi;
}

// The scenario's monitor must have been read before its events, because the readers consult it.
// The functions they return hold copies only, so neither voce nor scenario has to outlive the
// event.
EventoScenario EventoScenario::leggi(const LettoreJson& voce, const Scenario& scenario) {
    if (!voce.json().is_object()) voce.atteso("an event object");
    // The name is settled first, as it decides which reader checks the remaining fields; an
    // unknown name goes no further.
    const std::size_t tipo = voce.richiesto("evento").scelta(nomi());
    EventoScenario evento;
    evento.quando = voce.richiesto("t").secondi();
    evento.evento = nomi()[tipo];
    evento.esegui = tipi[tipo].leggi(voce, scenario);
    return evento;
}

bool EventoScenario::aggiungi(Scenario& scenario, std::string_view json) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which is not an
    // array and so ends in false below. An empty array is accepted and adds nothing.
    const nlohmann::json voci = nlohmann::json::parse(json, nullptr, false);
    if (!voci.is_array()) return false;
    // Events are gathered apart from the timeline, so an error in the third one leaves the
    // scenario exactly as it was.
    std::vector<EventoScenario> nuovi;
    try {
        for (std::size_t i = 0; i < voci.size(); ++i) {
            // The path locates the event in an error: the third is $[2].
            nuovi.push_back(leggi(LettoreJson(voci[i], "$[" + std::to_string(i) + "]"), scenario));
        }
    } catch (const LettoreJson::Errore&) {
        return false;
    }
    scenario.cronologia.insert(scenario.cronologia.end(), nuovi.begin(), nuovi.end());
    // The sort must be stable: events at the same time keep their order, and since the new ones
    // were appended, they run after those already there. With an old and a new event both at 5
    // seconds, the old one comes first.
    std::stable_sort(scenario.cronologia.begin(), scenario.cronologia.end(),
                     [](const auto& a, const auto& b) { return a.quando < b.quando; });
    return true;
}

}  // namespace velarco
