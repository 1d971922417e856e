#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "monitor/ModoProArt.h"
#include "monitor/Opzione.h"
#include "base/Orologio.h"
#include "platform/Display.h"
#include "platform/IdentitaDisplay.h"

namespace velarco {

class Mondo;

// The capabilities of a monitor: each declared VCP code with its declared values (possibly
// none).
using MappaVCP = std::map<std::uint8_t, std::vector<int>>;

// Which ASUS monitor is connected, what it is called, its series and what it supports. The
// getters are safe from any thread; `aggiorna` runs on the main thread.
class MonitorASUS {
  public:
    // The display vendor numbers of ASUS (EDID manufacturer codes): "AUS", and "ACI", which
    // many ASUS monitors report (the ProArt PA238, the PB277Q, the ROG Swift PG278Q, ...).
    static constexpr std::uint32_t codiceASUS = 1715;
    static constexpr std::uint32_t codiceACI = 1129;
    // Whether a vendor number is one of ASUS's. The one test of it, wherever one is compared.
    static bool eASUS(std::uint32_t produttore);

    enum class Serie { proArt, rog, tuf, standard };
    // "ProArt", "ROG", "TUF", "ASUS".
    static std::string_view rawValue(Serie serie);
    // From the upper-cased model name: "PA", then "PG" or "XG", then "VG"; else standard.
    static Serie serieDi(std::string_view modello);

    // The choice lists as the monitors know them, before any filtering.
    static const std::vector<Opzione>& tutteLeTemperature();  // VCP 0x14
    static const std::vector<Opzione>& tuttiIGamma();         // VCP 0x72, choice in the high byte
    static const std::vector<Opzione>& tuttiGliIngressi();    // VCP 0x60

    // The VCP part of a capability string: none without "vcp(", else the map (maybe empty).
    static std::optional<MappaVCP> analizza(std::string_view text);

    explicit MonitorASUS(Mondo& mondo);
    static MonitorASUS& shared();

    // Where the user's choice of monitor is stored.
    static constexpr const char* chiaveScelto = "monitorScelto";

    // An ASUS display that can be driven.
    struct Candidato {
        IdDisplay id = 0;
        IdentitaDisplay edid;
        std::string modello;     // without "ASUS "
        std::string connettore;  // as the display service names it; maybe empty
    };
    // The external ASUS displays online, in the display service's order.
    std::vector<Candidato> candidati() const;
    // Drives this display from now on, and remembers it under "monitorScelto": while it is
    // away another is driven, and it is driven again when it comes back, after a restart too.
    void scegli(const IdentitaDisplay& edid);
    // Drives only this display, or none while it is away, remembering nothing: the command
    // line's choice. None gives the choice back to the stored one.
    void imponi(std::optional<IdentitaDisplay> edid);
    // The display the user chose, stored; none before any choice.
    std::optional<IdentitaDisplay> scelto() const;

    // Identifies the monitor again and, for a new model, obtains its capabilities. When
    // another display than the last one is driven, the values cached of the last are dropped.
    void aggiorna();
    // The polling thread heard the monitor answer. A capability read that failed comes back
    // then: at once when the monitor had been silent, else after a pause that grows with
    // each failure in this run (some monitors answer every control but never their
    // capabilities, and such a read holds the bus for seconds). Any thread.
    void monitorRisponde();

    std::optional<IdDisplay> displayID() const;
    // What the identified display's EDID says it is; none without one.
    std::optional<IdentitaDisplay> edid() const;
    // The model name without "ASUS "; "ASUS" when unknown.
    std::string modello() const;
    Serie serie() const;
    // "ASUS ProArt PA27JCV"; no series word for the standard series.
    std::string nomeCompleto() const;
    static std::string nomeCompletoDi(const std::string& modello);
    // The full name of one of `tutti`, with its connector (else its serial) when another has
    // the same model.
    static std::string nomeDistinto(const Candidato& candidato, const std::vector<Candidato>& tutti);
    bool capacitaLette() const;
    // A capability read from the monitor is under way.
    bool letturaInCorso() const;

    // Until the capabilities are known every code counts as supported.
    bool supporta(std::uint8_t code) const;
    // The declared values of a code; none when it is absent or declares none.
    std::optional<std::vector<int>> valori(std::uint8_t code) const;
    bool haModiProArt() const;
    bool haPBP() const;
    bool haSensoreRotazione() const;
    bool haRGB() const;
    bool haOffset() const;
    bool haRipristino() const;

    // The choosable modes the monitor declares, in the order of ModoProArt::scelte().
    std::vector<ModoProArt> modiProArt() const;
    std::vector<Opzione> temperature() const;
    std::vector<Opzione> ingressi() const;
    std::vector<Opzione> gamma() const;
    // The entries whose transformed value the monitor declares for `chiave`; all of them when
    // it declares none. Without a transform the value is taken as it is.
    std::vector<Opzione> filtra(const std::vector<Opzione>& elenco, std::uint8_t chiave,
                                const std::function<int(int)>& trasforma = {}) const;

    // The parsed capabilities, for dumps.
    MappaVCP vcp() const;
    // Identity and capabilities as one JSON object, for dumps and scenario checkpoints.
    nlohmann::json descrivi() const;

  private:
    std::optional<Candidato> identifica() const;
    std::optional<std::string> nomeDaRegistro(std::uint32_t modello) const;
    void caricaCapacita();
    bool applica(const std::string& text);
    // Starts a read from the monitor unless one runs; call with `l_` held.
    bool iniziaLettura();
    // Try `prova` of a read from the monitor; the next one is scheduled after a pause.
    void leggiDalMonitor(const std::string& modello, int prova);
    void letturaFallita();

    Mondo& mondo_;
    mutable std::mutex l_;
    std::optional<IdDisplay> id_;
    std::optional<IdentitaDisplay> edid_;  // the identified display's
    std::optional<IdentitaDisplay> imposto_;
    // The last display driven, kept while none is: values cached belong to it.
    std::optional<IdentitaDisplay> ultimoGuidato_;
    std::string modello_;
    MappaVCP vcp_;
    bool lette_ = false;
    bool inLettura_ = false;

    // Bringing a failed capability read back, in this run.
    std::optional<Durata> ultimaRisposta_;  // when polling last heard the monitor
    bool daRileggere_ = false;              // a read failed and may come back
    Durata prossimaLettura_{0};             // not before then
    int falliteConRisposta_ = 0;            // reads that failed while controls answered
};

}  // namespace velarco
