#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Coda.h"
#include "base/Orologio.h"
#include "platform/Abbonati.h"
#include "platform/AreaDiLavoro.h"
#include "platform/Dialoghi.h"
#include "platform/Display.h"
#include "platform/Geometria.h"
#include "platform/Http.h"
#include "platform/Processi.h"
#include "platform/Registro.h"
#include "platform/TastiRapidi.h"
#include "platform/sim/MonitorSimulato.h"
#include "platform/sim/ServiziAVSimulati.h"

namespace velarco {

// The computer around the simulated monitor: its displays and screens, running applications
// and their windows, the desktop's notifications, hot keys, colour profiles, the programs it
// runs, its network answers and the user's answers to dialogs. It behaves as a Mac would for
// everything the system asks of it; a test or a scenario drives it like the user's hands
// (plugging displays, switching applications, sleeping) and reads back what the system did.
//
// All state is plain data in `Stato`, guarded by one lock: read and change it with leggi() and
// modifica(), which must not call back into the computer. The event methods below change the
// state and post the matching notifications to the main queue, as the desktop would.
// Deterministic: nothing depends on real time or chance.
//
// Files are real: the computer lives in a folder the caller creates, holding "home" (the
// user's home folder), "sistema" (the machine's absolute paths, see Cartelle) and "tmp".
class ComputerSimulato {
  public:
    struct DisplaySimulato {
        // `attivo` and `principale` are worked out from the rest of the state; their values
        // here are ignored.
        InfoDisplay info{};
        std::string nome{};                         // the localised name of its screen
        std::optional<std::string> nomeRegistro{};  // the product name its framebuffer gives
        double barraMenu = 25;  // points taken by the menu bar at the top of its screen
        double dock = 0;        // points taken by the Dock at the bottom
        std::optional<double> luminosita{};  // backlight 0..1 of an Apple display; none otherwise
        // The DisplayPort or USB-C link it hangs on (EDID, port, lanes); none over HDMI or for
        // a built-in panel.
        std::optional<TrasportoDisplayPort> trasporto{};
    };

    struct FinestraSimulata {
        std::uint64_t id = 0;  // given by the computer when 0
        std::optional<std::string> titolo{};
        Punto posizione{};  // global display space, top-left origin
        Dimensione dimensione{};
        bool ridotta = false;
        std::optional<double> alpha = 1.0;
    };

    struct AppSimulata {
        AppInEsecuzione info{};                    // pid given by the computer when 0
        std::vector<FinestraSimulata> finestre{};  // front to back
        bool accessibile = true;                   // answers accessibility requests
    };

    // A program the computer can run, at an absolute path.
    struct ProgrammaSimulato {
        std::function<EsitoProcesso(const std::vector<std::string>& argomenti)> esegui;
        Durata durata{0};  // how long a run takes on the world's clock, for callers that wait
    };

    struct ProcessoLanciato {
        std::string eseguibile{};
        std::vector<std::string> argomenti{};
        bool atteso = false;  // the caller waited for it
        int stato = -1;       // its exit status, -1 when it could not start
        Durata quando{0};     // when it started, on the world's clock
    };

    struct RispostaSimulata {
        std::optional<RispostaHttp> risposta{};  // none: no answer (no connection)
        Durata ritardo{0};                       // beyond the request's time limit: no answer
    };

    struct TastoPostato {
        std::uint32_t codice = 0;
        bool giu = false;
        std::uint64_t modificatori = 0;
        Durata quando{0};
    };

    struct MovimentoPostato {
        Punto verso{};
        std::int64_t deltaX = 0;
        std::int64_t deltaY = 0;
        Durata quando{0};
    };

    // Deskflow as the capture configuration ("acq") runs it: ⌃⌥⌘W hands keyboard and mouse to
    // the PC's screen, whose pointer it puts in the middle, ⌃⌥⌘M brings them back; each switch is
    // written to its log a moment later, and the pointer moves posted while on the PC are relayed
    // to it. Every switch of configuration restarts its server, which the log says too.
    struct DeskflowSimulato {
        bool risponde = true;  // false: it ignores the keys (not running, stuck)
        std::string schermoPC = "PC";
        Dimensione schermo{1920, 1080};  // the PC's screen, in pointer units
        Durata ritardo = 40ms;           // from the key to the log line
        bool suPC = false;
        Punto puntatorePC{};
    };

    struct TastoRegistrato {
        std::uint32_t id = 0;
        std::uint32_t tasto = 0;
        std::uint32_t modificatori = 0;
    };

    struct Stato {
        // Displays, in the system's order.
        std::vector<DisplaySimulato> display{};
        // Where each display was when unplugged, by UUID: plugged again, it goes back there.
        std::map<std::string, Punto> posizioniRicordate{};
        int porteDisplayPort = 3;  // the computer's DisplayPort-capable ports, numbered from 1
        bool rifiutaConfigurazioni = false;
        std::vector<DurataConfigurazione> configurazioniCompletate{};

        // Running applications in launch order, and their stacking, frontmost first.
        std::vector<AppSimulata> app{};
        std::vector<Pid> pila{};
        QuestaApp questaApp{};
        std::map<std::string, std::string> pacchetti{};  // installed bundles: path -> identifier
        std::vector<std::string> urlAperti{};

        bool accessibilitaConcessa = true;
        bool concediSuRichiesta = false;  // the user grants the permission when asked
        int richiestePermesso = 0;

        Punto puntatore{};
        std::vector<TastoPostato> tastiPostati{};
        std::vector<MovimentoPostato> movimentiPostati{};
        DeskflowSimulato deskflow{};

        std::set<std::pair<std::uint32_t, std::uint32_t>> tastiAltrui{};  // (key, modifiers)
        std::map<RiferimentoTasto, TastoRegistrato> tastiRegistrati{};
        RiferimentoTasto prossimoRiferimento = 1;

        std::optional<std::map<std::uint32_t, std::string>> layout{};  // none: no layout
        std::optional<nlohmann::ordered_json> abbreviazioni{};

        std::map<std::string, std::optional<std::filesystem::path>> profili{};  // by UUID
        bool rifiutaProfili = false;
        bool serviziLuminosita = true;

        bool avvioAlLogin = false;
        std::optional<std::string> erroreAvvioAlLogin{};

        std::deque<std::optional<std::size_t>> risposteAvvisi{};
        std::optional<std::size_t> rispostaAvvisoPredefinita{};  // none: dismissed
        std::vector<Avviso> avvisi{};
        std::deque<std::optional<std::vector<std::string>>> risposteScelte{};  // none: cancelled
        std::vector<SceltaApplicazioni> scelte{};
        int suoniAvviso = 0;

        std::map<std::string, ProgrammaSimulato> programmi{};  // by absolute path
        std::vector<ProcessoLanciato> processi{};

        std::map<std::string, RispostaSimulata> risposteHttp{};  // by URL
        std::vector<RichiestaHttp> richiesteHttp{};
    };

    struct Notifiche {
        explicit Notifiche(Coda& coda)
            : schermiCambiati(coda),
              appAttivata(coda),
              appTerminata(coda),
              riposo(coda),
              urlRicevuto(coda),
              clicSinistro(coda),
              tastoRapido(coda) {}
        Abbonati<> schermiCambiati;
        Abbonati<AppInEsecuzione> appAttivata;
        Abbonati<AppInEsecuzione> appTerminata;
        Abbonati<EventoRiposo> riposo;
        Abbonati<std::string> urlRicevuto;
        Abbonati<> clicSinistro;
        Abbonati<std::uint32_t> tastoRapido;
    };

    // Where the rotation tool is installed.
    static constexpr std::string_view percorsoRotazione = "/opt/homebrew/bin/displayplacer";
    // DisplayWidget Center's resource folder, which holds ASUS's colour profiles.
    static constexpr std::string_view risorseDisplayWidget =
        "/Applications/DisplayWidget Center.app/Contents/Resources";
    static constexpr std::uint32_t codiceApple = 0x0610;
    static constexpr std::uint32_t codiceASUS = 0x06B3;

    // A laptop with its built-in display on, Finder in front and this application running.
    // Two programs come installed: the rotation tool, which turns the display it is given, and
    // the user's Deskflow script (~/bin/deskflow-mode.sh, effective once its file is there),
    // which records the mode it is given in Deskflow's configuration as such scripts do.
    // Notifications go to `principale`. The folders in `cartella` (home, system, temporary) are
    // made at once, or left to the first file written in each (files are written whole, their
    // folders made as they are).
    enum class PreparaCartelle { subito, allaPrimaScrittura };
    ComputerSimulato(Orologio& orologio, Coda& principale, std::filesystem::path cartella,
                     PreparaCartelle cartelle = PreparaCartelle::subito);
    ComputerSimulato(const ComputerSimulato&) = delete;
    ComputerSimulato& operator=(const ComputerSimulato&) = delete;

    // Ready-made displays. Their positions are worked out when plugged in.
    static DisplaySimulato laptop();
    // An ASUS monitor of that model ("PA27JCV"), on USB-C (DisplayPort, port 2, four lanes).
    static DisplaySimulato asus(std::string_view modello);
    static DisplaySimulato studioDisplay();
    // The display's EDID identity, as its AV service entry carries it.
    static IdentitaDisplay identita(const DisplaySimulato& display);
    // A 128-byte EDID for a display of that vendor, product and name.
    static std::vector<std::uint8_t> edid(std::uint32_t produttore, std::uint32_t prodotto,
                                          std::string_view nome);

    // The display the system treats as main: the one at the global origin that mirrors
    // nothing (else the first that mirrors nothing, else the first connected), asleep or not.
    static std::optional<IdDisplay> idPrincipale(const Stato& stato);
    // The display as the display services report it, `attivo` and `principale` worked out.
    static InfoDisplay descrizione(const Stato& stato, const DisplaySimulato& display);
    // To run after the arrangement changed: mirroring displays take their source's place and,
    // when no display is left at the origin, everything shifts so that the first one is, as
    // the system always keeps its main display there.
    static void sistemaDisposizione(Stato& stato);

    template <class F>
    decltype(auto) modifica(F&& f) {
        std::lock_guard blocco(mutex_);
        return f(stato_);
    }
    template <class F>
    decltype(auto) leggi(F&& f) const {
        std::lock_guard blocco(mutex_);
        return f(static_cast<const Stato&>(stato_));
    }

    // Displays. Plugging places a display where it was last unplugged, else to the right of
    // the others (at the origin when it is the first); both notify that the screens changed.
    // An external display also brings an AV service entry, whose bus answers nothing.
    void collegaDisplay(DisplaySimulato display);
    // Plugs a monitor that speaks DDC/CI, the cable in its input `ingresso`: its display
    // (by default the ASUS display named after the model) and its AV service entry together.
    // Gives the display's id.
    IdDisplay collegaMonitor(std::shared_ptr<MonitorSimulato> monitor, std::uint8_t ingresso,
                             std::optional<DisplaySimulato> display = std::nullopt);
    // Unplugs a display, and the monitor behind it if any; false for an unknown id.
    bool scollegaDisplay(IdDisplay id);
    // Turns the display with that UUID to 0, 90, 180 or 270 degrees, as the display settings
    // do; false for an unknown UUID or another angle.
    bool ruota(std::string_view uuid, int gradi);
    void notificaSchermiCambiati();

    // Sleep and wake. A system wake may leave the displays asleep (they wake on their own
    // later, with svegliaSchermi()).
    void dormiSchermi();
    void svegliaSchermi();
    void dormiSistema();
    void svegliaSistema(bool ancheSchermi = true);

    // Applications. avviaApp() starts one behind the others and gives its pid; attivaApp()
    // brings it to the front; terminaApp() ends it, and the next one in the stack comes to
    // the front when it was in front. Each notifies as the workspace would.
    Pid avviaApp(AppSimulata app);
    bool attivaApp(Pid pid);
    bool terminaApp(Pid pid);
    // Adds a window in front of the application's others; gives its id (0: no such app).
    std::uint64_t aggiungiFinestra(Pid pid, FinestraSimulata finestra);

    // The user's hands: a left click at a point, a hot-key press, a URL of this application's
    // scheme opened by another program. premiTasto() is true when this application got it.
    void clic(Punto punto);
    bool premiTasto(std::uint32_t tasto, std::uint32_t modificatori);
    void riceviUrl(const std::string& url);

    // Synthetic input posted by this application: recorded, and Deskflow answering its keys;
    // a move takes the pointer along, or, with Deskflow on the PC, the PC's pointer.
    void postaTasto(std::uint32_t codice, bool giu, std::uint64_t modificatori);
    void postaMovimento(Punto verso, std::int64_t deltaX, std::int64_t deltaY);
    // A key pressed on this computer's keyboard as Deskflow sees it: with ⌃⌥⌘ (the event-flag
    // layout), W or M switch it in its capture configuration.
    void tastoDeskflow(std::uint32_t codice, std::uint64_t modificatori);
    // Deskflow's log, where it writes it under the home folder.
    std::filesystem::path logDeskflow() const;

    // Installs DisplayWidget Center (not there on a new computer): its resource folder with
    // an ASUS-style colour profile for every mode (ProfiliDisplayWidget). False when a file
    // could not be written.
    bool installaDisplayWidgetCenter();

    // Programs. A program under the home folder runs only while its file there is executable,
    // as the user's scripts do.
    void installaProgramma(const std::string& percorso, ProgrammaSimulato programma);
    // The arguments of every run of a program, in order.
    std::vector<std::vector<std::string>> argomentiDi(const std::string& eseguibile) const;

    // Folders: the user's home, the machine's absolute paths, temporary files.
    const std::filesystem::path& home() const { return home_; }
    std::filesystem::path sistema(const std::filesystem::path& assoluto) const;
    const std::filesystem::path& temporanea() const { return temporanea_; }
    // Where a program's file is: itself under the home folder, under `sistema` otherwise.
    std::filesystem::path file(const std::string& eseguibile) const;

    Orologio& orologio() { return orologio_; }
    Notifiche& notifiche() { return notifiche_; }
    // The AV services whose entries follow the displays plugged in.
    const std::shared_ptr<ServiziAVSimulati>& serviziAV() { return serviziAV_; }

  private:
    void aggiungi(DisplaySimulato display, std::optional<std::string> voceAV);
    void impostaSonno(bool dorme);
    EsitoProcesso rotazione(const std::vector<std::string>& argomenti);
    EsitoProcesso deskflow(const std::vector<std::string>& argomenti);
    void scriviLogDeskflow(const std::string& riga);

    Orologio& orologio_;
    std::filesystem::path home_;
    std::filesystem::path radice_;
    std::filesystem::path temporanea_;
    Notifiche notifiche_;
    std::shared_ptr<ServiziAVSimulati> serviziAV_;
    mutable std::mutex mutex_;
    std::map<IdDisplay, std::string> vociAV_{};  // the AV service entry of each display
    Stato stato_;
    std::uint64_t prossimaFinestra_ = 1;
    Pid prossimoPid_ = 500;
};

}  // namespace velarco
