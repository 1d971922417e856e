#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Orologio.h"
#include "platform/Iscrizione.h"
#include "update/Installazione.h"

namespace velarco {

class Mondo;

// The self-updater: asks the update feed which version is current, offers it, downloads the
// release archive, checks that it is a newer build of this program signed by its maker, and
// hands the replacement to a script that runs once this process has ended. Main queue only;
// the network and the checks run on the background pool and post their results back.
class Aggiornamenti {
  public:
    struct Stato {
        enum class Tipo {
            nessuno,        // nothing to report (also after a silent failed check)
            controllo,      // a check asked for by the user is running
            aggiornata,     // the installed version is the latest
            disponibile,    // `testo` is the newer version
            scaricamento,   // the archive is being downloaded
            installazione,  // the update is being verified and installed
            errore,         // `testo` is the message to show
        };
        Tipo tipo = Tipo::nessuno;
        std::string testo{};
        bool operator==(const Stato&) const = default;
    };

    // A failure the user reads, from its code: "download", "firma", anything else the
    // message of a file that is no valid update.
    struct Errore {
        explicit Errore(std::string_view codice);
        std::string messaggio;
    };

    // Bytes of the archive received so far, and its length when the server gave one.
    struct Avanzamento {
        std::uint64_t ricevuti = 0;
        std::optional<std::uint64_t> totale{};
    };

    // What the updater works with; the build's settings unless a test or the shell says
    // otherwise before avvia().
    struct Configurazione {
        std::string api;             // the feed's https address
        std::string chiavePubblica;  // the maker's key, as the second line of its .pub file
        std::string attuale;         // the running version
        Installazione installazione{};
    };

    // Runs when an update has been handed to the replacement script: the process must end.
    using Uscita = std::function<void()>;

    static constexpr Durata primoControllo = std::chrono::seconds(20);
    static constexpr Durata intervallo = std::chrono::hours(12);
    static constexpr Durata scadenzaControllo = std::chrono::seconds(20);
    static constexpr Durata scadenzaScaricamento = std::chrono::seconds(120);
    // Progress is shown at most this often.
    static constexpr Durata passoAvanzamento = std::chrono::milliseconds(250);

    explicit Aggiornamenti(Mondo& mondo);
    ~Aggiornamenti();
    Aggiornamenti(const Aggiornamenti&) = delete;
    Aggiornamenti& operator=(const Aggiornamenti&) = delete;
    static Aggiornamenti& shared();

    static Configurazione configurazioneDiBuild();
    void configura(Configurazione configurazione) { configurazione_ = std::move(configurazione); }
    const Configurazione& configurazione() const { return configurazione_; }
    void impostaUscita(Uscita uscita) { uscita_ = std::move(uscita); }

    // Starts the periodic check (20 s from now, then every 12 hours, hours that go on while the
    // machine sleeps); later calls do nothing.
    void avvia();
    // One check; `manuale` when the user asked for it. `fatto` runs on the main queue once the
    // check has ended (also when it was refused).
    void controlla(bool manuale, std::function<void()> fatto = {});
    // Asks the user whether to install the version available; nothing in any other state.
    void proponi();
    // Downloads, verifies and installs the version available; nothing unless one is known.
    void installa();
    // "--aggiorna-subito": a user check followed at once by the install, without asking.
    void aggiornaSubito();

    static bool piuNuova(std::string_view a, std::string_view di);

    const Stato& stato() const { return stato_; }
    std::optional<std::string> nuova() const;
    bool occupato() const;
    const std::string& attuale() const { return configurazione_.attuale; }
    std::optional<Istante> ultimoControllo() const { return ultimoControllo_; }
    bool avviato() const { return avviato_; }
    const Avanzamento& avanzamento() const { return avanzamento_; }
    // Whether this copy may replace itself; otherwise a check only informs.
    bool sostituibile() const {
        return configurazione_.installazione.tipo == Installazione::Tipo::sostituibile;
    }
    // How a copy that does not replace itself is updated, as the menu and the panel say it;
    // none for one that does.
    std::optional<std::string> comeSiAggiorna() const;

  private:
    void controlloPeriodico();
    // One timer for the next periodic check, due `tra` from now on the clock that counts sleep.
    void programmaControllo(Durata tra);
    // After the machine slept: the next check comes when it is due by the clock that counted
    // the sleep, at once if that time has passed.
    void dopoIlRisveglio();
    void esitoControllo(bool manuale, std::optional<std::pair<std::string, std::string>> annuncio);
    void notaAvanzamento(Avanzamento avanzamento);
    void fallita(const std::string& messaggio);

    Mondo& mondo_;
    Configurazione configurazione_;
    Uscita uscita_;
    Stato stato_{};
    std::optional<Istante> ultimoControllo_{};
    std::optional<std::string> indirizzo_{};
    bool avviato_ = false;
    Avanzamento avanzamento_{};
    std::optional<std::uint64_t> prossimoTimer_{};
    Durata dovutoDallAvvio_{};  // when the next periodic check is due, on dallAvvio()
    Iscrizione risveglio_;
};

}  // namespace velarco
