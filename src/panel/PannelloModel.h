#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "finestre/SchermoCollegato.h"
#include "macpc/Collegamenti.h"
#include "monitor/Ctrl.h"
#include "monitor/ErroreDDC.h"
#include "monitor/ModoProArt.h"
#include "platform/Display.h"

namespace velarco {

class Mondo;

// The model behind the control panel: once a second, while a view shows it, it copies into
// its properties what the other subsystems know (cached control values, displays, screen
// mode, connection record, rotation), and it offers the panel's actions that need more than
// one call. It never talks to the monitor itself. One per world; main queue only.
class PannelloModel {
  public:
    // One control's value as the panel sees it; `max` 0 while unknown.
    struct Val {
        int cur = 0;
        int max = 0;
        bool operator==(const Val&) const = default;
    };

    // The observable properties, named for the observers' notifications.
    enum class Proprieta {
        valori,
        schermi,
        modoSchermo,
        collegamenti,
        avvisoCollegamenti,
        rilevamento,
        acquisizione,
        cambioInCorso,
        rotazione,
        collegato,
        silenzioMonitor,
        rotazioneAuto,
        profiloColore,
        profiloAutomatico,
    };

    explicit PannelloModel(Mondo& mondo);
    static PannelloModel& shared();

    // The properties, as the last refresh (or action) left them.
    const std::map<Ctrl, Val>& valori() const { return valori_; }
    const std::vector<SchermoCollegato>& schermi() const { return schermi_; }
    const std::optional<std::string>& modoSchermo() const { return modoSchermo_; }
    const Collegamenti::Stato& collegamenti() const { return collegamenti_; }
    const std::optional<std::string>& avvisoCollegamenti() const { return avvisoCollegamenti_; }
    bool rilevamento() const { return rilevamento_; }
    bool acquisizione() const { return acquisizione_; }
    bool cambioInCorso() const { return cambioInCorso_; }
    std::optional<int> rotazione() const { return rotazione_; }
    bool collegato() const { return collegato_; }
    // Why the monitor stopped answering (DDC::silenzio); none while it answers.
    std::optional<ErroreDDC> silenzioMonitor() const { return silenzioMonitor_; }
    bool rotazioneAuto() const { return rotazioneAuto_; }
    // The name of the colour profile assigned to the monitor's display, and whether it follows
    // the ProArt mode by itself.
    const std::string& profiloColore() const { return profiloColore_; }
    bool profiloAutomatico() const { return profiloAutomatico_; }

    // The ProArt mode the cached mode value decodes to; none without one or for an unknown code.
    std::optional<ModoProArt> modo() const;
    // Whether the panel lets the user change `c` now.
    bool abilitato(Ctrl c) const;

    // Observers hear of every assignment of a property (compared ones only when they changed).
    // Returns a token for smettiDiOsservare().
    int osserva(std::function<void(Proprieta)> osservatore);
    // Observers of what the panel shows beside the properties: its own stored settings (the
    // tab, a card's folding, the language, the layout) or what the view reads elsewhere.
    int osservaAspetto(std::function<void()> osservatore);
    // Either kind of observer.
    void smettiDiOsservare(int token);
    // Such a setting changed: no property moved, but the panel is to be described again.
    void aspettoCambiato();

    // One refresh now, one full read of the monitor in the background, then a refresh every
    // second until ferma(); calling it again restarts the one timer.
    void avvia();
    void ferma();
    // One refresh cycle.
    void aggiorna();

    // Actions.
    void imposta(Ctrl c, int v);
    void modalitaSchermo(const std::string& modo, std::optional<int> ingresso = std::nullopt);
    void rilevaCollegamenti();
    void ruota(int gradi);
    void impostaRotazioneAuto(bool on);
    void rendiPrincipale(IdDisplay id);
    // The panel's own changes of the capture flag show at once (the switch of the Inputs tab).
    void impostaAcquisizione(bool on);

    // Called right after a change of mode, colour temperature or gamma, so that the desktop's
    // colour profile can follow: ProfiliColore::allineaDopoScelta unless replaced.
    void impostaAllineamentoProfilo(std::function<void()> allinea);

  private:
    void notifica(Proprieta p);
    // The timer's next tick; a tick of an older generation neither refreshes nor reschedules.
    void programmaGiro(std::uint64_t generazione);

    Mondo& mondo_;
    std::map<Ctrl, Val> valori_;
    std::vector<SchermoCollegato> schermi_;
    std::optional<std::string> modoSchermo_;
    Collegamenti::Stato collegamenti_;
    std::optional<std::string> avvisoCollegamenti_;
    bool rilevamento_ = false;
    bool acquisizione_ = false;
    bool cambioInCorso_ = false;
    std::optional<int> rotazione_;
    bool collegato_ = false;
    std::optional<ErroreDDC> silenzioMonitor_;
    bool rotazioneAuto_ = false;
    std::string profiloColore_;
    bool profiloAutomatico_ = true;

    std::vector<std::pair<int, std::function<void(Proprieta)>>> osservatori_;
    std::vector<std::pair<int, std::function<void()>>> osservatoriAspetto_;
    int prossimoToken_ = 0;
    // Advanced by avvia() and ferma(): the one timer is the latest generation's.
    std::uint64_t generazione_ = 0;
    std::function<void()> allineamento_;
};

}  // namespace velarco
