/*
 * Switches the monitor's mode as applications come to the front, following rules kept as JSON in
 * the settings. The constructor loads the rules, avvia subscribes to activations, and from then on
 * appAttivata looks up the application in front and lets applica write the mode. regolaAttiva_ and
 * modoPrecedente_ carry the state from one activation to the next, so the earlier mode can return.
 * Changes to the rules go through salva, which also sets aside a stored value that did not decode.
 */
#include "perapp/PresetApp.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/L.h"
#include "colour/ProfiliColore.h"
#include "finestre/Finestre.h"
#include "mondo/Mondo.h"
#include "monitor/Ctrl.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// New rules prefer Adobe RGB; without it the monitor's first mode, without any Native.
constexpr int modoPreferito = 8;
constexpr int modoSenzaModi = 1;

std::optional<std::string> testo(const json& oggetto, const char* chiave) {
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<std::int64_t> intero(const json& oggetto, const char* chiave) {
    const auto it = oggetto.find(chiave);
    if (it == oggetto.end() || !it->is_number_integer()) return std::nullopt;
    // The library counts unsigned numbers as integers too, and one above the int64 maximum would
    // not survive the conversion below, so it is refused.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return it->get<std::int64_t>();
}

std::optional<std::vector<PresetApp::Regola>> decodificaValore(const Valore& valore) {
    if (const auto* t = std::get_if<std::string>(&valore)) return PresetApp::decodifica(*t);
    if (const auto* b = std::get_if<Bytes>(&valore)) {
        return PresetApp::decodifica(
            std::string_view(reinterpret_cast<const char*>(b->data()), b->size()));
    }
    return std::nullopt;
}

// The mode code in the cache: the high byte of VCP 0xE3's value; none when never read.
std::optional<int> modoInCache() {
    const std::optional<ValoreVCP> v = Immagine::shared().valore(Ctrl::modo);
    if (!v) return std::nullopt;
    return v->cur >> 8;
}

// Erases every ".app", searching from the start again after each, so one formed by joining the two
// sides goes too: "OBS.app" becomes "OBS".
std::string senzaApp(std::string nome) {
    for (std::size_t i; (i = nome.find(".app")) != std::string::npos;) nome.erase(i, 4);
    return nome;
}

}  // namespace

PresetApp::PresetApp(Mondo& mondo) : mondo_(mondo) {
    Impostazioni& impostazioni = mondo_.impostazioni();
    attivo_ = impostazioni.booleano(chiaveAttivo).value_or(true);
    if (std::optional<Valore> memorizzato = impostazioni.valore(chiaveRegole)) {
        if (std::optional<std::vector<Regola>> lette = decodificaValore(*memorizzato)) {
            regole_ = std::move(*lette);
            salva();
        } else {
            // regole_ stays empty here, and the original value waits in memory until salva moves
            // it to its own key.
            illeggibile_ = std::move(memorizzato);
        }
    }
}

PresetApp& PresetApp::shared() {
    return Mondo::corrente().sottosistema<PresetApp>();
}

void PresetApp::avvia() {
    attivata_ = mondo_.piattaforma().areaDiLavoro->suAppAttivata(
        [this](const AppInEsecuzione& app) { appAttivata(app); });
}

void PresetApp::impostaRegole(std::vector<Regola> regole) {
    regole_ = std::move(regole);
    salva();
}

void PresetApp::impostaAttivo(bool attivo) {
    attivo_ = attivo;
    mondo_.impostazioni().imposta(chiaveAttivo, attivo);
}

void PresetApp::appAttivata(const AppInEsecuzione& app) {
    // This application's own panel and menu never change the mode, nor count as the
    // application the window zones act on.
    if (app.bundle == mondo_.piattaforma().areaDiLavoro->questaApp().bundle) return;
    // Recorded before the checks below, so the window zones get their application even with the
    // rules switched off or in HDR.
    Finestre::impostaAppPrecedente(app);
    if (!attivo_ || !app.bundle) return;
    // In HDR nothing is applied or restored, and what is remembered stays.
    if (const std::optional<ModoProArt> modo = Immagine::shared().modo(); modo && modo->isHDR())
        return;
    const std::optional<int> attuale = modoInCache();
    const auto regola = std::ranges::find(regole_, *app.bundle, &Regola::bundle);
    if (regola != regole_.end()) {
        // Only the first rule in a row records the mode: with mode 1 on, moving to an app with
        // rule 8 and then to one with rule 5 keeps 1, which comes back at the first app without a
        // rule. When the cache was empty nothing is recorded, and nothing is restored later.
        if (!regolaAttiva_) modoPrecedente_ = attuale;
        regolaAttiva_ = *app.bundle;
        applica(regola->modo, attuale);
    } else if (regolaAttiva_) {
        regolaAttiva_.reset();
        if (modoPrecedente_) applica(*modoPrecedente_, attuale);
        modoPrecedente_.reset();
    }
}

void PresetApp::applica(std::int64_t codice, std::optional<int> attuale) {
    // With no cached mode the current one is taken as 0, so a request for 0 writes nothing.
    if (attuale ? *attuale == codice : codice == 0) return;
    // A code beyond one byte selects nothing: the control's value holds the code in its high byte.
    if (codice < 0 || codice > 0xFF) return;
    // The low byte is filled, so mode 8 gives 8 * 256 + 255 = 2303, which modoInCache shifts back
    // to 8.
    Immagine::shared().imposta(Ctrl::modo, static_cast<int>(codice) * 256 + 255);
    ProfiliColore::allineaDopoScelta();
}

SceltaApplicazioni PresetApp::sceltaApplicazioni() {
    return {"/Applications", L("Aggiungi"),
            L("Scegli le app che devono usare una modalità ProArt quando sono in primo piano"),
            true};
}

void PresetApp::aggiungi() {
    Piattaforma& piattaforma = mondo_.piattaforma();
    const std::optional<std::vector<std::string>> scelte =
        piattaforma.dialoghi->scegliApplicazioni(sceltaApplicazioni());
    if (!scelte) return;
    for (const std::string& percorso : *scelte) {
        const std::optional<std::string> bundle = piattaforma.areaDiLavoro->bundleDi(percorso);
        // regole_ grows inside the loop, so an application chosen twice in one go also gets a
        // single rule.
        if (!bundle || std::ranges::find(regole_, *bundle, &Regola::bundle) != regole_.end())
            continue;
        const std::vector<ModoProArt> modi = MonitorASUS::shared().modiProArt();
        int modo = modoSenzaModi;
        if (std::ranges::find(modi, modoPreferito, &ModoProArt::code) != modi.end()) {
            modo = modoPreferito;
        } else if (!modi.empty()) {
            modo = modi.front().code;
        }
        regole_.push_back({*bundle, senzaApp(piattaforma.areaDiLavoro->nomeVisualizzato(percorso)),
                           percorso, modo});
        salva();
    }
}

std::optional<std::vector<PresetApp::Regola>> PresetApp::decodifica(std::string_view testoJson) {
    const json documento = json::parse(testoJson, nullptr, false);
    if (!documento.is_array()) return std::nullopt;
    std::vector<Regola> regole;
    regole.reserve(documento.size());
    for (const json& voce : documento) {
        if (!voce.is_object()) return std::nullopt;
        std::optional<std::string> bundle = testo(voce, "bundle");
        std::optional<std::string> nome = testo(voce, "nome");
        std::optional<std::string> percorso = testo(voce, "percorso");
        const std::optional<std::int64_t> modo = intero(voce, "modo");
        // One bad entry rejects the whole list, so the constructor keeps the stored value instead
        // of saving back a shortened one.
        if (!bundle || !nome || !percorso || !modo) return std::nullopt;
        regole.push_back({std::move(*bundle), std::move(*nome), std::move(*percorso), *modo});
    }
    return regole;
}

std::optional<std::string> PresetApp::codifica(const std::vector<Regola>& regole) {
    // Starting from an explicit array makes an empty list come out as [] and not null, which
    // decodifica would refuse.
    ordered_json elenco = ordered_json::array();
    for (const Regola& r : regole) {
        elenco.push_back(
            {{"bundle", r.bundle}, {"nome", r.nome}, {"percorso", r.percorso}, {"modo", r.modo}});
    }
    try {
        return elenco.dump();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

void PresetApp::salva() {
    const std::optional<std::string> testoJson = codifica(regole_);
    // Leaves before touching the settings, so after a failed encoding both the stored rules and
    // illeggibile_ are as they were.
    if (!testoJson) return;
    Impostazioni& impostazioni = mondo_.impostazioni();
    if (illeggibile_) {
        // Rules that could not be read (damaged, or written by a newer version) are kept for a
        // person to look at, not silently lost.
        impostazioni.imposta(chiaveIlleggibile, std::move(*illeggibile_));
        // Moving out of an optional leaves it engaged, so without the reset the next save would
        // overwrite the kept copy with a moved-from value.
        illeggibile_.reset();
    }
    impostazioni.imposta(chiaveRegole, *testoJson);
}

}  // namespace velarco
