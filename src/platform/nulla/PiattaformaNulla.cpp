/*
 * Builds a platform on which nothing is attached and no desktop answers. Its services are real
 * objects that report absence through empty lists, missing values, false or subscriptions that
 * never fire, so code above can call them as it would on a full machine. The factory at the end
 * creates them and hands one and the same reason to the four that can explain why the desktop is
 * absent: workspace, accessibility, events and hot keys. Folders, texts and the facts about this
 * process are genuine even here.
 */
#include "platform/nulla/PiattaformaNulla.h"

#include <unistd.h>

#include <system_error>

#include "base/L.h"
#include "platform/nulla/CartelleXdg.h"
#include "platform/nulla/ParoleDesktop.h"

namespace velarco {

namespace {

struct ServiziAVNulli final : ServiziAV {
    std::vector<VoceServizioAV> elenca() override { return {}; }
    // elenca lists no services, so there is no entry from here to open; a caller that has one from
    // elsewhere gets a null channel and must test for it.
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV&) override { return nullptr; }
};

struct RegistroNullo final : Registro {
    std::vector<AttributiProdotto> framebuffer() override { return {}; }
    std::vector<TrasportoDisplayPort> trasportiDisplayPort() override { return {}; }
};

struct DisplayNulli final : Display {
    std::vector<IdDisplay> online() override { return {}; }
    std::vector<IdDisplay> attivi() override { return {}; }
    std::optional<InfoDisplay> info(IdDisplay) override { return std::nullopt; }
    std::optional<IdDisplay> principale() override { return std::nullopt; }
    // A null pointer, not an empty configuration: callers have to test it before they use it.
    std::unique_ptr<ConfigurazioneDisplay> configura() override { return nullptr; }
};

struct SchermiNulli final : SchermiDesktop {
    std::vector<SchermoDesktop> elenco() override { return {}; }
    std::optional<SchermoDesktop> principale() override { return std::nullopt; }
};

struct AreaDiLavoroNulla final : AreaDiLavoro {
    explicit AreaDiLavoroNulla(MotivoDesktopAssente motivo) : motivo_(motivo) {}
    std::vector<AppInEsecuzione> inEsecuzione() override { return {}; }
    std::optional<AppInEsecuzione> inPrimoPiano() override { return std::nullopt; }
    bool attiva(Pid) override { return false; }
    bool apri(const std::string&) override { return false; }
    // The one answer about applications that is real here: this process can be described without
    // any desktop.
    QuestaApp questaApp() override {
        std::error_code errore;
        // The error_code overload does not throw. Where the link cannot be read, as on a system
        // without /proc, it returns an empty path, so the result carries an empty text for the
        // executable while the process id is still right.
        const auto eseguibile = std::filesystem::read_symlink("/proc/self/exe", errore);
        return {std::nullopt, eseguibile.string(), std::nullopt, static_cast<Pid>(::getpid())};
    }
    std::optional<std::string> bundleDi(const std::string&) override { return std::nullopt; }
    // Takes the last part of the path with its extension, so "/usr/bin/gimp" gives "gimp". The
    // file is not looked at and need not exist; a path ending in "/" gives an empty name.
    std::string nomeVisualizzato(const std::string& percorso) override {
        return std::filesystem::path(percorso).filename().string();
    }
    // As in the other subscriptions below, the callback is dropped and a default subscription
    // returned, so the caller's function is never called.
    Iscrizione suSchermiCambiati(std::function<void()>) override { return {}; }
    Iscrizione suAppAttivata(std::function<void(const AppInEsecuzione&)>) override { return {}; }
    Iscrizione suAppTerminata(std::function<void(const AppInEsecuzione&)>) override { return {}; }
    Iscrizione suRiposo(std::function<void(EventoRiposo)>) override { return {}; }
    Iscrizione suUrlRicevuto(std::function<void(const std::string&)>) override { return {}; }
    std::optional<MotivoDesktopAssente> motivoPrimoPiano() override { return motivo_; }

  private:
    MotivoDesktopAssente motivo_;
};

struct AccessibilitaNulla final : Accessibilita {
    explicit AccessibilitaNulla(MotivoDesktopAssente motivo) : motivo_(motivo) {}
    // False whatever the argument, and nothing is shown to the user.
    bool autorizzato(bool) override { return false; }
    // No value instead of an empty list, which would say that the application was examined and has
    // no windows.
    std::optional<std::vector<RiferimentoFinestra>> finestre(Pid) override { return std::nullopt; }
    std::optional<RiferimentoFinestra> finestraAttiva(Pid) override { return std::nullopt; }
    std::optional<std::string> titolo(const RiferimentoFinestra&) override { return std::nullopt; }
    std::optional<Punto> posizione(const RiferimentoFinestra&) override { return std::nullopt; }
    std::optional<Dimensione> dimensione(const RiferimentoFinestra&) override {
        return std::nullopt;
    }
    std::optional<bool> ridotta(const RiferimentoFinestra&) override { return std::nullopt; }
    bool impostaPosizione(const RiferimentoFinestra&, Punto) override { return false; }
    bool impostaDimensione(const RiferimentoFinestra&, Dimensione) override { return false; }
    std::optional<MotivoDesktopAssente> motivoAssenza() override { return motivo_; }

  private:
    MotivoDesktopAssente motivo_;
};

struct EventiNulli final : Eventi {
    explicit EventiNulli(MotivoDesktopAssente motivo) : motivo_(motivo) {}
    // A default point, not a measured position; motivoAssenza is what tells the two apart.
    Punto puntatore() override { return {}; }
    void tasto(std::uint32_t, bool, std::uint64_t) override {}
    void muoviPuntatore(Punto, std::int64_t, std::int64_t) override {}
    Iscrizione suClicSinistro(std::function<void()>) override { return {}; }
    std::vector<FinestraASchermo> finestre() override { return {}; }
    std::optional<MotivoDesktopAssente> motivoAssenza() override { return motivo_; }

  private:
    MotivoDesktopAssente motivo_;
};

struct TastiRapidiNulli final : TastiRapidi {
    explicit TastiRapidiNulli(MotivoDesktopAssente motivo) : motivo_(motivo) {}
    // Returns a default result and keeps nothing, so annulla has nothing to undo and suPressione
    // nothing to report.
    RegistrazioneTasto registra(std::uint32_t, std::uint32_t, std::uint32_t) override { return {}; }
    void annulla(RiferimentoTasto) override {}
    Iscrizione suPressione(std::function<void(std::uint32_t)>) override { return {}; }
    std::optional<MotivoDesktopAssente> motivoAssenza() override { return motivo_; }

  private:
    MotivoDesktopAssente motivo_;
};

struct LayoutNullo final : LayoutTastiera {
    std::optional<std::string> carattere(std::uint32_t) override { return std::nullopt; }
};

struct AbbreviazioniNulle final : AbbreviazioniDiSistema {
    std::optional<nlohmann::ordered_json> leggi() override { return std::nullopt; }
};

// No colour manager is asked (the Linux backend keeps this one too: colord would need its
// own device for each display): every assignment fails, the factory profile's included, so
// the colour profiles never record one as made.
struct GestioneColoreNulla final : GestioneColore {
    bool assegnaProfilo(const std::string&, const std::optional<std::filesystem::path>&) override {
        return false;
    }
};

struct LuminositaNulla final : LuminositaStudio {
    std::optional<double> luminosita(IdDisplay) override { return std::nullopt; }
    void impostaLuminosita(IdDisplay, double) override {}
};

struct DialoghiNulli final : Dialoghi {
    // No value means that no answer was given. Returning 0 would look like an answer, as the
    // result is a number.
    std::optional<std::size_t> avviso(const Avviso&) override { return std::nullopt; }
    std::optional<std::vector<std::string>> scegliApplicazioni(const SceltaApplicazioni&) override {
        return std::nullopt;
    }
    void suonoAvviso() override {}
};

struct ProcessiNulli final : Processi {
    EsitoProcesso esegui(const std::string&, const std::vector<std::string>&) override {
        return {};
    }
    // By convention 0 is a program's success, so -1 keeps a command that was never run from
    // passing for one that worked.
    int eseguiMuto(const std::string&, const std::vector<std::string>&) override { return -1; }
    bool avvia(const std::string&, const std::vector<std::string>&) override { return false; }
};

struct HttpNullo final : Http {
    // No value says that there was no response at all, which differs from a response with an error
    // status.
    std::optional<RispostaHttp> get(const RichiestaHttp&) override { return std::nullopt; }
    std::optional<int> scarica(const RichiestaHttp&, const std::filesystem::path&) override {
        return std::nullopt;
    }
};

// Where no desktop convention for opening at login is known.
struct AvvioAlLoginNullo final : AvvioAlLogin {
    bool registrato() override { return false; }
    // The returned text is an error message, and no value means success. Turning the feature off
    // succeeds because nothing is ever registered here; turning it on is what fails.
    std::optional<std::string> imposta(bool attivo) override {
        if (!attivo) return std::nullopt;
        return L("Questo computer non ha un modo noto di aprire le app al login.");
    }
};

}  // namespace

// The caller owns the result. The reason is copied into each service that reports it, so it is
// fixed from here on.
std::unique_ptr<Piattaforma> creaPiattaformaNulla(MotivoDesktopAssente motivo) {
    auto p = std::make_unique<Piattaforma>();
    p->serviziAV = std::make_unique<ServiziAVNulli>();
    p->registro = std::make_unique<RegistroNullo>();
    p->display = std::make_unique<DisplayNulli>();
    p->schermi = std::make_unique<SchermiNulli>();
    p->areaDiLavoro = std::make_unique<AreaDiLavoroNulla>(motivo);
    p->accessibilita = std::make_unique<AccessibilitaNulla>(motivo);
    p->eventi = std::make_unique<EventiNulli>(motivo);
    p->tastiRapidi = std::make_unique<TastiRapidiNulli>(motivo);
    p->layoutTastiera = std::make_unique<LayoutNullo>();
    p->abbreviazioni = std::make_unique<AbbreviazioniNulle>();
    p->gestioneColore = std::make_unique<GestioneColoreNulla>();
    p->luminositaStudio = std::make_unique<LuminositaNulla>();
    // Must be set before scenaOBS below, which gets its paths through this pointer. With no
    // argument given, the folders follow the system's environment.
    p->cartelle = std::make_unique<CartelleXdg>();
    p->avvioAlLogin = std::make_unique<AvvioAlLoginNullo>();
    p->dialoghi = std::make_unique<DialoghiNulli>();
    p->processi = std::make_unique<ProcessiNulli>();
    p->http = std::make_unique<HttpNullo>();
    p->parole = std::make_unique<ParoleDesktop>();
    // OBS's own folder, then the one of its Flatpak.
    p->scenaOBS = {
        p->cartelle->configurazione() / "obs-studio/basic/scenes",
        p->cartelle->home() / ".var/app/com.obsproject.Studio/config/obs-studio/basic/scenes"};
    return p;
}

}  // namespace velarco
