/*
 * Keeps the panel's copy of the monitor, screen and settings state and tells observers which
 * property to read again. aggiorna() refreshes the copy; it runs from avvia(), from a timer chain
 * that re-arms itself, and after some of the actions. Several setters change the copy and notify
 * at once, so the panel responds before the effect is confirmed, and a later aggiorna() replaces
 * the copy with what the sources report.
 */
#include "panel/PannelloModel.h"

#include <algorithm>

#include "app/AppDelegate.h"
#include "app/Prefs.h"
#include "colour/ProfiliColore.h"
#include "finestre/Schermi.h"
#include "macpc/Schermo.h"
#include "mondo/Mondo.h"
#include "monitor/DDC.h"
#include "monitor/Immagine.h"
#include "monitor/Monitor.h"

namespace velarco {

namespace {

// Counted from the end of a refresh, since the next tick is scheduled after aggiorna() returns.
constexpr Durata intervallo = 1s;
// A ProArt mode change moves many other controls on the monitor; by then it has settled.
constexpr Durata ritardoRiletturaModo = 2s;
// macOS applies a new main display a moment after the call returns.
constexpr Durata ritardoPrincipale = 1s;

}  // namespace

PannelloModel::PannelloModel(Mondo& mondo)
    : mondo_(mondo),
      collegamenti_(Collegamenti::stato()),
      rotazioneAuto_(Prefs::shared().enabled()),
      profiloColore_(ProfiliColore::nomeAssegnato()),
      profiloAutomatico_(ProfiliColore::automatico()),
      allineamento_(ProfiliColore::allineaDopoScelta) {}

PannelloModel& PannelloModel::shared() {
    return Mondo::corrente().sottosistema<PannelloModel>();
}

std::optional<ModoProArt> PannelloModel::modo() const {
    const auto trovato = valori_.find(Ctrl::modo);
    if (trovato == valori_.end()) return std::nullopt;
    return ModoProArt::da(trovato->second.cur);
}

bool PannelloModel::abilitato(Ctrl c) const {
    return ModoProArt::regolabile(c, collegato_, valori_.contains(c), modo());
}

// Both kinds of observer draw tokens from one counter, so a token is found in one list at most and
// smettiDiOsservare() can search both.
int PannelloModel::osserva(std::function<void(Proprieta)> osservatore) {
    osservatori_.emplace_back(++prossimoToken_, std::move(osservatore));
    return prossimoToken_;
}

int PannelloModel::osservaAspetto(std::function<void()> osservatore) {
    osservatoriAspetto_.emplace_back(++prossimoToken_, std::move(osservatore));
    return prossimoToken_;
}

void PannelloModel::smettiDiOsservare(int token) {
    std::erase_if(osservatori_, [token](const auto& o) { return o.first == token; });
    std::erase_if(osservatoriAspetto_, [token](const auto& o) { return o.first == token; });
}

void PannelloModel::notifica(Proprieta p) {
    if (osservatori_.empty()) return;
    // A copy: an observer may stop observing, or start another, while it is told.
    const auto osservatori = osservatori_;
    // An observer removed during the round is still called in it; one added waits for the next
    // notification.
    for (const auto& [token, osservatore] : osservatori) osservatore(p);
}

void PannelloModel::aspettoCambiato() {
    const auto osservatori = osservatoriAspetto_;
    for (const auto& [token, osservatore] : osservatori) osservatore();
}

// Each field is stored before its own notification, so an observer reads the new value; fields
// further down still hold the previous refresh.
void PannelloModel::aggiorna() {
    const Immagine& immagine = Immagine::shared();
    std::map<Ctrl, Val> valori;
    // A control without a reading is left out of the map, which is how abilitato() and modo() know
    // it is missing.
    for (const Ctrl c : Ctrl::allCases) {
        if (const std::optional<ValoreVCP> v = immagine.valore(c))
            valori.emplace(c, Val{v->cur, v->max});
    }
    if (valori != valori_) {
        valori_ = std::move(valori);
        notifica(Proprieta::valori);
    }

    std::vector<SchermoCollegato> schermi = Schermi::elenco();
    if (schermi != schermi_) {
        schermi_ = std::move(schermi);
        notifica(Proprieta::schermi);
    }

    // Notified on each refresh, changed or not, like several properties below: observers must
    // accept a repeated value.
    modoSchermo_ = Schermo::mode();
    notifica(Proprieta::modoSchermo);

    Collegamenti::Stato collegamenti = Collegamenti::stato();
    if (collegamenti != collegamenti_) {
        collegamenti_ = std::move(collegamenti);
        notifica(Proprieta::collegamenti);
    }

    std::optional<std::string> avviso = Collegamenti::messaggio();
    if (avviso != avvisoCollegamenti_) {
        avvisoCollegamenti_ = std::move(avviso);
        notifica(Proprieta::avvisoCollegamenti);
    }

    const bool acquisizione = Schermo::acquisizione();
    if (acquisizione != acquisizione_) {
        acquisizione_ = acquisizione;
        notifica(Proprieta::acquisizione);
    }

    cambioInCorso_ = Schermo::busy();
    notifica(Proprieta::cambioInCorso);

    rotazione_ = Monitor::currentRotation();
    notifica(Proprieta::rotazione);

    collegato_ = Monitor::displayID().has_value();
    notifica(Proprieta::collegato);

    const std::optional<ErroreDDC> silenzio = DDC::silenzio();
    if (silenzio != silenzioMonitor_) {
        silenzioMonitor_ = silenzio;
        notifica(Proprieta::silenzioMonitor);
    }

    rotazioneAuto_ = Prefs::shared().enabled();
    notifica(Proprieta::rotazioneAuto);

    profiloColore_ = ProfiliColore::nomeAssegnato();
    notifica(Proprieta::profiloColore);

    profiloAutomatico_ = ProfiliColore::automatico();
    notifica(Proprieta::profiloAutomatico);
}

void PannelloModel::avvia() {
    aggiorna();
    Immagine& immagine = Immagine::shared();
    // The refresh above shows what is already known; the full reading runs in the background, and
    // a later tick picks up its results.
    mondo_.code().sfondo().esegui([&immagine] { immagine.aggiornaTutti(); });
    programmaGiro(++generazione_);
}

void PannelloModel::ferma() {
    // Makes the pending tick stale. If it was scheduled with 5 and the counter is now 6, it
    // returns without re-arming. avvia() increments too, so a restart never leaves two chains
    // running.
    ++generazione_;
}

void PannelloModel::programmaGiro(std::uint64_t generazione) {
    // Work pending on the world's main queue is dropped with the world, never run against it
    // half taken apart: a tick may hold the model itself.
    mondo_.code().principale().dopo(intervallo, [this, generazione] {
        if (generazione != generazione_) return;
        aggiorna();
        programmaGiro(generazione);
    });
}

void PannelloModel::imposta(Ctrl c, int v) {
    Immagine& immagine = Immagine::shared();
    immagine.imposta(c, v);
    const auto trovato = valori_.find(c);
    // Keeps the known maximum, or 0 for a control not read yet.
    const int max = trovato == valori_.end() ? 0 : trovato->second.max;
    valori_[c] = Val{v, max};
    notifica(Proprieta::valori);
    if (c == Ctrl::modo) {
        mondo_.code().sfondo().dopo(ritardoRiletturaModo,
                                    [&immagine] { immagine.aggiornaTutti(); });
    }
    // Comes last, when the model already holds the new value. An empty function turns this step
    // off.
    if ((c == Ctrl::modo || c == Ctrl::temperatura || c == Ctrl::gamma) && allineamento_) {
        allineamento_();
    }
}

void PannelloModel::modalitaSchermo(const std::string& modo, std::optional<int> ingresso) {
    // Set ahead of the call so the panel shows the change as under way; the refresh on completion,
    // whatever its outcome, reads the real state back.
    cambioInCorso_ = true;
    notifica(Proprieta::cambioInCorso);
    // The completion comes on the world's main queue, so it may hold the model (see the tick).
    Schermo::set(modo, ingresso, [this](bool) { aggiorna(); });
}

void PannelloModel::rilevaCollegamenti() {
    rilevamento_ = true;
    notifica(Proprieta::rilevamento);
    Collegamenti::rileva([this] {
        // aggiorna() does not touch this flag, so it has to be cleared here.
        rilevamento_ = false;
        notifica(Proprieta::rilevamento);
        aggiorna();
    });
}

void PannelloModel::ruota(int gradi) {
    rotazioneAuto_ = false;
    notifica(Proprieta::rotazioneAuto);
    // Turns the stored setting off too, redraws the icon and rotates in the background.
    AppDelegate::shared().ruotaManuale(gradi);
}

void PannelloModel::impostaRotazioneAuto(bool on) {
    // Stored first, because aggiorna() reads the setting back and would otherwise undo the change.
    Prefs::shared().setEnabled(on);
    rotazioneAuto_ = on;
    notifica(Proprieta::rotazioneAuto);
    AppDelegate::shared().updateIcon();
}

void PannelloModel::rendiPrincipale(IdDisplay id) {
    Schermi::rendiPrincipale(id);
    mondo_.code().principale().dopo(ritardoPrincipale, [this] { aggiorna(); });
}

void PannelloModel::impostaAcquisizione(bool on) {
    // If Schermo reports another value later, aggiorna() sees the difference, corrects the copy
    // and notifies again.
    acquisizione_ = on;
    notifica(Proprieta::acquisizione);
    Schermo::impostaAcquisizione(on);
}

void PannelloModel::impostaAllineamentoProfilo(std::function<void()> allinea) {
    allineamento_ = std::move(allinea);
}

}  // namespace velarco
