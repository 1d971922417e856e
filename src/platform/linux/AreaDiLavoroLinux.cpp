#include "platform/linux/AreaDiLavoroLinux.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "base/Contesto.h"
#include "platform/Abbonati.h"
#include "platform/linux/ConnettoreDrm.h"
#include "platform/linux/FileSysfs.h"
#include "platform/linux/ProcessiLinux.h"

namespace velarco {

namespace fs = std::filesystem;

namespace {

constexpr auto validitaElenco = std::chrono::seconds(1);
constexpr Durata intervalloSchermi = 1s;
constexpr std::string_view prefissoImpostazioni = "x-apple.systempreferences:";

// The desktops' display settings, in the order they are tried, with their arguments.
struct ProgrammaImpostazioni {
    const char* nome;
    std::vector<std::string> argomenti;
};
const std::vector<ProgrammaImpostazioni>& programmiImpostazioni() {
    static const std::vector<ProgrammaImpostazioni> programmi = {
        {"gnome-control-center", {"display"}},
        {"systemsettings", {"kcm_kscreen"}},
        {"xfce4-display-settings", {}},
        {"lxrandr", {}},
        {"lxqt-config-monitor", {}},
        // Not tied to a desktop: the last resort.
        {"arandr", {}},
    };
    return programmi;
}

std::optional<Pid> pidDi(const std::string& nome) {
    Pid pid = 0;
    const char* fine = nome.data() + nome.size();
    const auto [dove, errore] = std::from_chars(nome.data(), fine, pid);
    if (errore != std::errc{} || dove != fine || pid <= 0) return std::nullopt;
    return pid;
}

// The executable of process `pid`; none when it has gone or may not be read.
std::optional<fs::path> eseguibileDi(const fs::path& radice, Pid pid) {
    std::error_code errore;
    fs::path eseguibile = fs::read_symlink(radice / "proc" / std::to_string(pid) / "exe", errore);
    if (errore || eseguibile.empty()) return std::nullopt;
    return eseguibile;
}

// The application of `voce`, as a process of it.
void comeVoce(AppInEsecuzione& app, const VoceDesktop& voce) {
    app.nome = voce.nome;
    app.bundle = voce.id;
    app.percorso = voce.percorso.string();
}

std::vector<AppInEsecuzione> leggiProcessi(const fs::path& radice, VociDesktop& voci) {
    std::vector<AppInEsecuzione> elenco;
    std::error_code errore;
    for (fs::directory_iterator it(radice / "proc", errore), fine; !errore && it != fine;
         it.increment(errore)) {
        const std::optional<Pid> pid = pidDi(it->path().filename().string());
        if (!pid) continue;
        // A process that ended meanwhile has no comm left: it is simply not listed.
        const std::optional<std::string> comm = FileSysfs::leggi(it->path() / "comm", 64);
        if (!comm) continue;
        AppInEsecuzione app;
        app.pid = *pid;
        app.nome = FileSysfs::primaRiga(*comm);
        if (const std::optional<fs::path> eseguibile = eseguibileDi(radice, *pid)) {
            app.percorso = eseguibile->string();
            if (const std::optional<VoceDesktop> voce = voci.perEseguibile(*eseguibile))
                comeVoce(app, *voce);
        }
        app.politica = PoliticaAttivazione::accessoria;
        elenco.push_back(std::move(app));
    }
    std::sort(elenco.begin(), elenco.end(),
              [](const AppInEsecuzione& a, const AppInEsecuzione& b) { return a.pid < b.pid; });
    return elenco;
}

// Asleep when every connected display's DPMS state is other than On; none without one.
std::optional<bool> schermiDormono(const fs::path& radice) {
    const std::vector<bool> dormono = ConnettoreDrm::sonnoDeiCollegati(radice);
    if (dormono.empty()) return std::nullopt;
    return std::all_of(dormono.begin(), dormono.end(), [](bool dorme) { return dorme; });
}

}  // namespace

// The sleep and wake subscribers, each with the main queue of the world it was registered in.
// The watcher posts under the lock, so once a registration has ended nothing more is posted
// to its queue, which may then go away.
//
// The displays' DPMS state is read once a second on the clock and main queue of the world
// that subscribed while nobody else listened, for as long as anyone does: time is the world's,
// so it moves as that world's clock does.
struct AreaDiLavoroLinux::Abbonamenti {
    struct Voce {
        std::uint64_t id;
        std::unique_ptr<Abbonati<EventoRiposo>> abbonati;
        Iscrizione iscrizione;
    };
    std::mutex mutex;
    std::uint64_t prossimo = 0;
    std::vector<Voce> voci;
    bool conSchermi = false;  // the machine has DRM connectors to read
    bool letturaProgrammata = false;
    std::optional<bool> statoSchermi;  // asleep, as last read; none until a state could be told

    void notifica(EventoRiposo evento) {
        std::lock_guard blocco(mutex);
        for (Voce& voce : voci) voce.abbonati->notifica(evento);
    }

    // The next reading of the displays under `radice`, a second from now on `coda`'s clock.
    static void leggiSchermiTra(std::weak_ptr<Abbonamenti> debole, Coda& coda, fs::path radice) {
        coda.dopo(intervalloSchermi, [debole, &coda, radice] {
            const std::shared_ptr<Abbonamenti> abbonamenti = debole.lock();
            if (!abbonamenti) return;
            const std::optional<bool> ora = schermiDormono(radice);
            bool cambiati = false, ancora = false;
            {
                std::lock_guard blocco(abbonamenti->mutex);
                cambiati = ora && abbonamenti->statoSchermi && *ora != *abbonamenti->statoSchermi;
                if (ora) abbonamenti->statoSchermi = ora;
                ancora = !abbonamenti->voci.empty();
                abbonamenti->letturaProgrammata = ancora;
            }
            if (cambiati)
                abbonamenti->notifica(*ora ? EventoRiposo::schermiDormono
                                           : EventoRiposo::schermiSvegli);
            if (ancora) leggiSchermiTra(debole, coda, radice);
        });
    }
};

AreaDiLavoroLinux::AreaDiLavoroLinux(std::unique_ptr<AreaDiLavoro> base, fs::path radice,
                                     Ambiente ambiente, Processi& processi)
    : base_(std::move(base)),
      radice_(std::move(radice)),
      ambiente_(std::move(ambiente)),
      processi_(processi),
      abbonamenti_(std::make_shared<Abbonamenti>()),
      voci_(ambiente_) {
    std::error_code errore;
    abbonamenti_->conSchermi = fs::is_directory(ConnettoreDrm::cartellaDrm(radice_), errore);
    veglia_ = std::make_unique<VegliaRiposo>(
        VegliaRiposo::indirizzoDiSistema(ambiente_("DBUS_SYSTEM_BUS_ADDRESS")),
        [abbonamenti = abbonamenti_](EventoRiposo evento) { abbonamenti->notifica(evento); });
}

AreaDiLavoroLinux::~AreaDiLavoroLinux() = default;

std::vector<AppInEsecuzione> AreaDiLavoroLinux::inEsecuzione() {
    std::lock_guard blocco(mutexProcessi_);
    const auto adesso = std::chrono::steady_clock::now();
    if (!letti_ || adesso - *letti_ >= validitaElenco) {
        processiLetti_ = leggiProcessi(radice_, voci_);
        letti_ = adesso;
    }
    return processiLetti_;
}

std::optional<AppInEsecuzione> AreaDiLavoroLinux::inPrimoPiano() {
    return base_->inPrimoPiano();
}

bool AreaDiLavoroLinux::attiva(Pid pid) {
    return base_->attiva(pid);
}

bool AreaDiLavoroLinux::apri(const std::string& url) {
    const std::optional<std::string> path = ambiente_("PATH");
    if (url == urlImpostazioniSchermi) {
        for (const ProgrammaImpostazioni& programma : programmiImpostazioni()) {
            if (auto trovato = ProcessiLinux::cerca(programma.nome, path)) {
                return processi_.avvia(trovato->string(), programma.argomenti);
            }
        }
        return false;
    }
    // The other settings panes have no counterpart here.
    if (url.starts_with(prefissoImpostazioni)) return false;
    // xdg-open would read a leading dash as one of its options.
    if (url.empty() || url.front() == '-') return false;
    const std::optional<fs::path> xdgOpen = ProcessiLinux::cerca("xdg-open", path);
    return xdgOpen && processi_.avvia(xdgOpen->string(), {url});
}

QuestaApp AreaDiLavoroLinux::questaApp() {
    QuestaApp questa = base_->questaApp();
    questa.bundle = VELARCO_ID;
    questa.versione = VELARCO_VERSIONE;
    return questa;
}

std::optional<std::string> AreaDiLavoroLinux::bundleDi(const std::string& percorso) {
    if (const std::optional<VoceDesktop> voce = voci_.perFile(percorso)) return voce->id;
    return std::nullopt;
}

std::optional<std::vector<AppInstallata>> AreaDiLavoroLinux::installate() {
    std::vector<AppInstallata> elenco;
    for (const VoceDesktop& voce : voci_.installate()) {
        elenco.push_back({voce.id, voce.nome, voce.icona ? voce.icona->string() : std::string(),
                          voce.percorso.string()});
    }
    return elenco;
}

std::string AreaDiLavoroLinux::nomeVisualizzato(const std::string& percorso) {
    if (const std::optional<VoceDesktop> voce = voci_.perFile(percorso)) return voce->nome;
    return base_->nomeVisualizzato(percorso);
}

AppInEsecuzione AreaDiLavoroLinux::applicazioneDellaFinestra(Pid pid, const std::string& istanza,
                                                             const std::string& classe) {
    AppInEsecuzione app;
    app.pid = pid;
    app.politica = PoliticaAttivazione::normale;
    const QuestaApp questa = questaApp();
    if (pid != 0 && pid == questa.pid) {
        app.nome = "Velarco";
        app.bundle = questa.bundle;
        app.percorso = questa.percorso;
        if (auto voce = voci_.perId(*questa.bundle)) comeVoce(app, *voce);
        return app;
    }
    const std::optional<fs::path> eseguibile =
        pid != 0 ? eseguibileDi(radice_, pid) : std::optional<fs::path>{};
    std::optional<VoceDesktop> voce = voci_.perClasseAvvio(classe);
    if (!voce) voce = voci_.perClasseAvvio(istanza);
    if (!voce && eseguibile) voce = voci_.perEseguibile(*eseguibile);
    if (!voce) voce = voci_.perNomeClasse(classe);
    if (!voce) voce = voci_.perNomeClasse(istanza);
    if (voce) {
        comeVoce(app, *voce);
        return app;
    }
    app.nome = !classe.empty() ? classe : istanza;
    if (eseguibile) app.percorso = eseguibile->string();
    return app;
}

Iscrizione AreaDiLavoroLinux::suSchermiCambiati(std::function<void()> azione) {
    return base_->suSchermiCambiati(std::move(azione));
}

Iscrizione AreaDiLavoroLinux::suAppAttivata(std::function<void(const AppInEsecuzione&)> azione) {
    return base_->suAppAttivata(std::move(azione));
}

Iscrizione AreaDiLavoroLinux::suAppTerminata(std::function<void(const AppInEsecuzione&)> azione) {
    return base_->suAppTerminata(std::move(azione));
}

Iscrizione AreaDiLavoroLinux::suRiposo(std::function<void(EventoRiposo)> azione) {
    Coda* principale = Contesto::principale();
    if (principale == nullptr) return {};
    auto abbonati = std::make_unique<Abbonati<EventoRiposo>>(*principale);
    Iscrizione iscrizione = abbonati->aggiungi(std::move(azione));
    std::uint64_t id = 0;
    bool leggiSchermi = false;
    {
        std::lock_guard blocco(abbonamenti_->mutex);
        id = abbonamenti_->prossimo++;
        abbonamenti_->voci.push_back({id, std::move(abbonati), std::move(iscrizione)});
        leggiSchermi = abbonamenti_->conSchermi && !abbonamenti_->letturaProgrammata;
        abbonamenti_->letturaProgrammata |= leggiSchermi;
    }
    if (leggiSchermi) {
        // The state now is the reference for the first change.
        const std::optional<bool> ora = schermiDormono(radice_);
        {
            std::lock_guard blocco(abbonamenti_->mutex);
            if (ora) abbonamenti_->statoSchermi = ora;
        }
        Abbonamenti::leggiSchermiTra(abbonamenti_, *principale, radice_);
    }
    return Iscrizione([debole = std::weak_ptr<Abbonamenti>(abbonamenti_), id] {
        const std::shared_ptr<Abbonamenti> abbonamenti = debole.lock();
        if (!abbonamenti) return;
        std::lock_guard blocco(abbonamenti->mutex);
        std::erase_if(abbonamenti->voci, [id](const Abbonamenti::Voce& v) { return v.id == id; });
    });
}

Iscrizione AreaDiLavoroLinux::suUrlRicevuto(std::function<void(const std::string&)> azione) {
    return base_->suUrlRicevuto(std::move(azione));
}

}  // namespace velarco
