/*
 * Gathers the state of the running world into one JSON object: each helper builds a section and
 * `descrivi` puts them together. Many sections read shared objects or static functions, while
 * `mondo` supplies the platform, the clock, the settings and the simulated computer and monitor,
 * so it must be the world those shared objects are working in. What the app believes ("immagine")
 * and what the simulated monitor holds ("hardware") are kept apart so that they can be compared.
 * Single values that are absent are written as null, which keeps their keys in place.
 */
#include "scenari/StatoMondo.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "app/AppDelegate.h"
#include "colour/ProfiliColore.h"
#include "finestre/Disposizione.h"
#include "finestre/Finestre.h"
#include "macpc/Collegamenti.h"
#include "macpc/Schermo.h"
#include "monitor/Ctrl.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "panel/ManualeView.h"
#include "panel/Scheda.h"
#include "perapp/PresetApp.h"
#include "platform/Piattaforma.h"
#include "scenari/MondoScenario.h"
#include "shortcuts/Scorciatoie.h"
#include "update/Aggiornamenti.h"

namespace velarco {

namespace {

using ordered_json = nlohmann::ordered_json;

// A cached code by its control's name ("luminosita"), by its code for anything else.
std::string nomeCodice(std::uint8_t codice) {
    // Codes that Ctrl does not know still get a key, through the same notation the "hardware"
    // section uses.
    if (const std::optional<Ctrl> ctrl = Ctrl::daRawValue(codice)) return std::string(ctrl->nome());
    return Scenario::codiceVcp(codice);
}

ordered_json cache() {
    const Immagine& immagine = Immagine::shared();
    // Started as an explicit object because a default ordered_json is null: an empty cache must
    // show {} and not null. The other helpers start their lists and objects this way for the same
    // reason.
    ordered_json valori = ordered_json::object();
    for (const auto& [codice, v] : immagine.valori()) {
        valori[nomeCodice(codice)] = {{"cur", v.cur}, {"max", v.max}};
    }
    ordered_json pendenti = ordered_json::object();
    // A pending write is a bare value with no maximum, and is listed apart because the same code
    // can also have a cached value: cur 40 in "valori" and 60 here are both shown.
    for (const auto& [codice, v] : immagine.pendenti()) pendenti[nomeCodice(codice)] = v;
    return {{"valori", valori}, {"pendenti", pendenti}};
}

ordered_json polling() {
    const AppDelegate& app = AppDelegate::shared();
    // The optional is tested, not the number, so a reading of 0 is reported as 0 and only a
    // missing one as null.
    const std::optional<int> sensore = app.lastSensor();
    return {{"connected", app.connected()},
            {"lastSensor", sensore ? ordered_json(*sensore) : ordered_json()}};
}

// Gives the value, or null when there is none. Presence alone decides: 0, false or an empty text
// come through as they are.
template <class T>
ordered_json facoltativo(const std::optional<T>& valore) {
    return valore ? ordered_json(*valore) : ordered_json();
}

// The connection record as stored, what it makes of it and the switching's last word.
ordered_json collegamenti() {
    // Read once, so that "stato" and "altro" describe the same record. Its encoded text is parsed
    // back to nest it in the report, and parse would throw if that text were not JSON.
    const Collegamenti::Stato record = Collegamenti::stato();
    return {
        {"stato", ordered_json::parse(record.codifica())},
        {"altro", facoltativo(Collegamenti::altroDi(record))},
        {"messaggio", facoltativo(Collegamenti::messaggio())},
        {"daAllineare", Collegamenti::daAllineare()},
    };
}

// The per-app modes: the switch, the rules, the rule applied now and the mode it will give
// back; and the application the window zones act on.
ordered_json presetApp() {
    const PresetApp& preset = PresetApp::shared();
    ordered_json regole = ordered_json::array();
    for (const PresetApp::Regola& r : preset.regole()) {
        regole.push_back(
            {{"bundle", r.bundle}, {"nome", r.nome}, {"percorso", r.percorso}, {"modo", r.modo}});
    }
    // Asked of Finestre, not of PresetApp, and cut down to the application's name; null when there
    // is none.
    const std::optional<AppInEsecuzione> precedente = Finestre::appPrecedente();
    return {
        {"attivo", preset.attivo()},
        {"regole", regole},
        {"regolaAttiva", facoltativo(preset.regolaAttiva())},
        {"modoPrecedente", facoltativo(preset.modoPrecedente())},
        {"appPrecedente", precedente ? ordered_json(precedente->nome) : ordered_json()},
    };
}

// The files shared with the user's scripts as the system reads them.
ordered_json schermo() {
    // With an error_code, exists() does not throw, and a failed look at the file counts as not
    // there. "occupato" is the answer of Schermo::busy(), "fileOccupato" only the file's presence,
    // so a difference between them can be seen.
    std::error_code errore;
    return {
        {"modo", facoltativo(Schermo::mode())},
        {"occupato", Schermo::busy()},
        {"fileOccupato", std::filesystem::exists(Schermo::busyFile(), errore)},
        {"deskflow", facoltativo(Schermo::deskflowMode())},
    };
}

// The simulated monitor as it is, whatever the app believes.
ordered_json hardware(MonitorSimulato& monitor) {
    const ModelloMonitor& modello = monitor.modello();
    ordered_json computer = ordered_json::array();
    // Only the inputs the model declares are asked about, and the list follows the model's order.
    for (std::uint8_t ingresso : modello.ingressi) {
        if (monitor.computerAcceso(ingresso)) computer.push_back(Scenario::nomeIngresso(ingresso));
    }
    ordered_json valori = ordered_json::object();
    for (const auto& [codice, voce] : modello.vcp) {
        // A code the model declares but the monitor gives no value for is left out, not written as
        // null. Keys here are always in code notation, while the "immagine" section uses the
        // control's name where there is one.
        if (const std::optional<std::uint16_t> v = monitor.valore(codice)) {
            valori[Scenario::codiceVcp(codice)] = *v;
        }
    }
    // The input the monitor is looking for, kept apart from the current one; null when there is
    // none.
    const std::optional<std::uint8_t> cercato = monitor.ingressoCercato();
    return {
        {"modello", modello.nome},
        {"acceso", monitor.acceso()},
        {"ingresso", Scenario::nomeIngresso(monitor.ingresso())},
        {"ingressoCercato",
         cercato ? ordered_json(Scenario::nomeIngresso(*cercato)) : ordered_json()},
        {"diviso", monitor.divisoAcceso()},
        {"orientamento", monitor.orientamento()},
        {"computerAccesi", computer},
        {"valori", valori},
    };
}

ordered_json display(Piattaforma& piattaforma) {
    ordered_json elenco = ordered_json::array();
    for (IdDisplay id : piattaforma.display->online()) {
        const std::optional<InfoDisplay> info = piattaforma.display->info(id);
        // An identifier with no information is skipped, so this list can be shorter than online().
        if (!info) continue;
        const Rettangolo& r = info->limiti;
        // The backlight of an Apple display, as the system reports it.
        const std::optional<double> luminosita = piattaforma.luminositaStudio->luminosita(id);
        elenco.push_back({
            {"id", info->id},
            {"produttore", info->produttore},
            {"integrato", info->integrato},
            {"limiti",
             {{"x", r.x}, {"y", r.y}, {"larghezza", r.larghezza}, {"altezza", r.altezza}}},
            {"rotazione", info->rotazione},
            {"principale", info->principale},
            {"dorme", info->dorme},
            {"duplica", info->duplica ? ordered_json(*info->duplica) : ordered_json()},
            {"luminosita", luminosita ? ordered_json(*luminosita) : ordered_json()},
        });
    }
    return elenco;
}

// The shortcuts assigned, each with its text and stored form, and those the system refused.
ordered_json scorciatoie() {
    const Scorciatoie& registro = Scorciatoie::shared();
    ordered_json assegnate = ordered_json::object();
    // The text of a shortcut depends on the system's words and the keyboard layout, while the key
    // code and the modifier bits do not, so both forms are given.
    for (const auto& [azione, c] : registro.assegnate()) {
        assegnate[std::string(azione.id())] = {
            {"testo", c.testo()}, {"tasto", c.tasto}, {"modificatori", c.modificatori}};
    }
    ordered_json rifiutate = ordered_json::array();
    for (const AzioneScorciatoia azione : registro.nonRegistrate()) rifiutate.push_back(azione.id());
    return {{"assegnate", assegnate}, {"nonRegistrate", rifiutate}};
}

// The colour profile the desktop gives each connected display, by display identifier (the
// profile's file, "fabbrica" for its factory profile given back, null when never given one), and
// the profile files in the user's folder with their sizes, in name order.
ordered_json profiliColore(MondoScenario& mondo) {
    Piattaforma& piattaforma = mondo.mondo().piattaforma();
    // Taken out as a copy, so the iterators found below point into this local map and not into the
    // computer's live state.
    const auto profili =
        mondo.computer().leggi([](const ComputerSimulato::Stato& s) { return s.profili; });
    ordered_json assegnati = ordered_json::object();
    for (IdDisplay id : piattaforma.display->online()) {
        const std::optional<InfoDisplay> info = piattaforma.display->info(id);
        if (!info) continue;
        // A display without a uuid cannot be looked up and counts as one never given a profile.
        const auto trovato = info->uuid ? profili.find(*info->uuid) : profili.end();
        // Stays null unless the map has an entry. An entry with a path gives that path; an entry
        // holding no path means the factory profile was given back.
        ordered_json profilo;
        if (trovato != profili.end()) {
            profilo = trovato->second ? ordered_json(trovato->second->string())
                                      : ordered_json("fabbrica");
        }
        // JSON keys are text, so display 2 is found under "2".
        assegnati[std::to_string(id)] = profilo;
    }
    // The map puts the names in order, which directory iteration does not promise.
    std::map<std::string, std::uintmax_t> dimensioni;
    std::error_code errore;
    // A folder that cannot be opened gives an empty "file" object, without an exception.
    // Subfolders are not entered.
    for (const auto& voce :
         std::filesystem::directory_iterator(ProfiliColore::cartella(), errore)) {
        if (voce.is_regular_file(errore)) {
            dimensioni[voce.path().filename().string()] = voce.file_size(errore);
        }
    }
    ordered_json file = ordered_json::object();
    for (const auto& [nome, byte] : dimensioni) file[nome] = {{"byte", byte}};
    return {{"assegnati", assegnati}, {"file", file}};
}

// The updater's state, and every replacement script it handed over (recorded, not run).
ordered_json aggiornamenti(MondoScenario& mondo) {
    const Aggiornamenti& a = Aggiornamenti::shared();
    // Indexed by the numeric value of the state's type, so the names must follow the order of that
    // enumeration: value 3 reads "disponibile". A case added there needs its name at the same
    // position here, because the index is used unchecked.
    static constexpr const char* stati[] = {"nessuno",      "controllo",     "aggiornata", "disponibile",
                                            "scaricamento", "installazione", "errore"};
    ordered_json script = ordered_json::array();
    // Scripts are recognised by their program: each launch of /bin/sh adds one entry, its list of
    // arguments.
    for (const std::vector<std::string>& argomenti :
         mondo.computer().argomentiDi("/bin/sh")) {
        script.push_back(argomenti);
    }
    // For the last check only whether there was one is reported, not its time.
    return {{"stato", stati[static_cast<int>(a.stato().tipo)]},
            {"testo", a.stato().testo},
            {"controllato", a.ultimoControllo().has_value()},
            {"script", script}};
}

// The manual's page, the one shown and the way back.
ordered_json manuale(Impostazioni& impostazioni) {
    const ManualeView& vista = ManualeView::shared();
    // "scheda" is the stored setting, null when none is saved; the other three come from the live
    // view.
    return {
        {"scheda", facoltativo(impostazioni.testo(Scheda::chiave))},
        {"pagina", vista.pagina()},
        {"mostrata", vista.paginaMostrata()},
        {"cronologia", vista.cronologia()},
    };
}

}  // namespace

long long StatoMondo::millisecondi(Durata durata) {
    // duration_cast drops the fraction towards zero: 1.9 ms would be written as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(durata).count();
}

ordered_json StatoMondo::descrivi(MondoScenario& mondo) {
    Piattaforma& piattaforma = mondo.mondo().piattaforma();
    const std::optional<AppInEsecuzione> davanti = piattaforma.areaDiLavoro->inPrimoPiano();
    // The order of the keys here is their order in each checkpoint and in the final state. A
    // scenario without a monitor has null for "hardware", and the test also guards the
    // dereference.
    ordered_json stato = {
        {"t_ms", millisecondi(mondo.mondo().orologio().adesso())},
        {"immagine", cache()},
        {"monitorASUS", MonitorASUS::shared().descrivi()},
        {"polling", polling()},
        {"hardware", mondo.monitor() ? hardware(*mondo.monitor()) : ordered_json()},
        {"display", display(piattaforma)},
        {"primoPiano", davanti ? ordered_json(davanti->nome) : ordered_json()},
        {"collegamenti", collegamenti()},
        {"schermo", schermo()},
        {"disposizione", Disposizione::descrivi()},
        {"scorciatoie", scorciatoie()},
        {"presetApp", presetApp()},
        {"profiliColore", profiliColore(mondo)},
        {"aggiornamenti", aggiornamenti(mondo)},
        {"manuale", manuale(mondo.mondo().impostazioni())},
    };
    return stato;
}

}  // namespace velarco
