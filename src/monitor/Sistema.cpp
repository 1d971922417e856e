/*
 * Supplies the on-screen-display language choices, gathers the monitor's identity details and
 * carries out the factory reset. The details come from sources tried in turn, with a dash standing
 * for whatever stays unknown. The reset starts with a dialog on the calling thread; once
 * confirmed, a background job sends the command, waits, then refreshes the controls, in that
 * order.
 */
#include "monitor/Sistema.h"

#include "base/L.h"
#include "mondo/Mondo.h"
#include "monitor/DDC.h"
#include "monitor/DisplayWidgetCenter.h"
#include "monitor/Immagine.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

constexpr std::uint8_t codiceRipristino = 0x04;
// The monitor needs this long to restore its settings before they are worth reading.
constexpr Durata attesaRipristino = 5s;

}  // namespace

namespace Sistema {

const std::vector<Opzione>& lingue() {
    static const std::vector<Opzione> elenco{
        {"Italiano", 5},  {"English", 2},   {"Français", 3},    {"Deutsch", 4},  {"Español", 10},
        {"Português", 8}, {"Русский", 9},   {"Polski", 30},     {"Čeština", 18}, {"Magyar", 26},
        {"Română", 31},   {"Hrvatski", 17}, {"Nederlands", 20}, {"Türkçe", 12},  {"Українська", 36},
        {"ไทย", 35},      {"日本語", 6},    {"한국어", 7},      {"繁體中文", 1}, {"简体中文", 13},
    };
    return elenco;
}

Info info() {
    const MonitorASUS& monitor = MonitorASUS::shared();
    const std::optional<DisplayWidgetCenter::Dati> dati = DisplayWidgetCenter::dati(monitor.modello());
    const std::string mancante = "—";
    Info info{mancante, mancante};
    // Each field falls back by itself: with a firmware but no serial in the data, the firmware is
    // kept and the serial becomes "—", which the next test takes as missing.
    if (dati) info = {dati->fwVersion.value_or(mancante), dati->seriesNumber.value_or(mancante)};
    // Without the data file's serial, the one the display's EDID gives (0 gives none).
    if (info.seriale == mancante) {
        const std::optional<IdentitaDisplay> edid = monitor.edid();
        if (edid && edid->seriale != 0) info.seriale = std::to_string(edid->seriale);
    }
    const Piattaforma& piattaforma = Mondo::corrente().piattaforma();
    if (piattaforma.nominaConnettori) {
        // A dash now means that ports have names here but this one is unknown; where they have
        // none, the optional stays empty.
        info.connettore = mancante;
        const std::optional<IdDisplay> id = monitor.displayID();
        const std::optional<InfoDisplay> display =
            id ? piattaforma.display->info(*id) : std::nullopt;
        if (display && !display->connettore.empty()) info.connettore = display->connettore;
    }
    return info;
}

Avviso avvisoRipristino() {
    return {
        .messaggio = L("Ripristinare le impostazioni di fabbrica del monitor?"),
        .dettaglio = L("Tutte le regolazioni del monitor (modalità, luminosità, colore, lingua "
                       "dell'OSD…) tornano ai valori di fabbrica. Le tarature hardware fatte con "
                       "ProArt Calibration potrebbero andare perse. L'operazione non si può "
                       "annullare."),
        .pulsanti = {L("Ripristina"), L("Annulla")},
        .stile = StileAvviso::critico,
    };
}

void ripristinaFabbrica() {
    Mondo& mondo = Mondo::corrente();
    // Zero is the index of "Ripristina"; any other answer returns before anything is queued.
    if (mondo.piattaforma().dialoghi->avviso(avvisoRipristino()) != 0u) return;

    mondo.code().sfondo().esegui([&mondo] {
        // There is nothing to read back: the monitor changes every value at once.
        DDC::set(codiceRipristino, 1, false);
        // Holds up this background job, not the caller; refreshing sooner could read values still
        // being restored.
        mondo.orologio().attendi(attesaRipristino);
        Immagine::shared().aggiornaTutti();
    });
}

}  // namespace Sistema

}  // namespace velarco
