/*
 * Answers display queries from the simulated computer's state and changes the arrangement through
 * transactions. Queries go through leggi. A transaction gathers origins and mirrorings in two maps
 * keyed by display, and the shared state changes when completa runs: it checks the displays again,
 * applies mirroring before origins, and notifies once modifica has returned. After a successful
 * completion or a cancellation the transaction accepts no more changes.
 */
#include "platform/sim/DisplaySimulati.h"

#include <algorithm>
#include <map>

namespace velarco {

namespace {

bool collegato(const ComputerSimulato::Stato& s, IdDisplay id) {
    return std::any_of(s.display.begin(), s.display.end(),
                       [id](const auto& d) { return d.info.id == id; });
}

// One transaction: the changes wait here until completed, and apply together.
class ConfigurazioneSimulata final : public ConfigurazioneDisplay {
  public:
    explicit ConfigurazioneSimulata(std::shared_ptr<ComputerSimulato> computer)
        : computer_(std::move(computer)) {}

    // Records the place without moving anything yet; a second call for the same display replaces
    // the first.
    bool origine(IdDisplay display, int x, int y) override {
        if (chiusa_ || !computer_->leggi([&](const auto& s) { return collegato(s, display); })) {
            return false;
        }
        origini_[display] = {static_cast<double>(x), static_cast<double>(y)};
        return true;
    }

    // An empty source means "stop mirroring" and is recorded as such, whereas a display missing
    // from the map keeps whatever it mirrors now.
    bool duplica(IdDisplay display, std::optional<IdDisplay> sorgente) override {
        if (chiusa_ || sorgente == display) return false;
        const bool noti = computer_->leggi([&](const auto& s) {
            return collegato(s, display) && (!sorgente || collegato(s, *sorgente));
        });
        if (!noti) return false;
        duplicazioni_[display] = sorgente;
        return true;
    }

    bool completa(DurataConfigurazione durata) override {
        if (chiusa_) return false;
        const bool fatto = computer_->modifica([&](ComputerSimulato::Stato& s) {
            if (s.rifiutaConfigurazioni) return false;
            // Displays may have gone since they were recorded, so both maps are checked before
            // anything is written: a refusal leaves the state as it was.
            for (const auto& [id, _] : origini_) {
                if (!collegato(s, id)) return false;
            }
            for (const auto& [id, sorgente] : duplicazioni_) {
                if (!collegato(s, id) || (sorgente && !collegato(s, *sorgente))) return false;
            }
            applica(s);
            s.configurazioniCompletate.push_back(durata);
            return true;
        });
        if (!fatto) return false;
        // Set on success alone, so a refused transaction stays open and can be completed again
        // with the same changes.
        chiusa_ = true;
        computer_->notificaSchermiCambiati();
        return true;
    }

    void annulla() override { chiusa_ = true; }

  private:
    void applica(ComputerSimulato::Stato& s) {
        // Right edge of the displays that mirror nothing before the changes, at least 0. With one
        // display spanning x 0 to 1920, two displays 1000 wide that stop mirroring go to 1920 and
        // 2920.
        double destra = 0;
        for (const auto& d : s.display) {
            if (!d.info.duplica) destra = std::max(destra, d.info.limiti.maxX());
        }
        for (auto& d : s.display) {
            const auto cambio = duplicazioni_.find(d.info.id);
            if (cambio == duplicazioni_.end()) continue;
            std::optional<IdDisplay> sorgente = cambio->second;
            // Mirroring a display that mirrors another means mirroring that other one.
            for (const auto& altro : s.display) {
                // If B already mirrors A and C asks for B, C is given A.
                if (sorgente && altro.info.id == *sorgente && altro.info.duplica) {
                    sorgente = altro.info.duplica;
                }
            }
            // Must be worked out before the next line overwrites the old mirroring.
            const bool finisce = d.info.duplica && !sorgente;
            // A chain can lead back to the display itself: if B mirrors A and A asks for B, the
            // source resolves to A, and A then mirrors nothing.
            d.info.duplica = sorgente == d.info.id ? std::nullopt : sorgente;
            // A display that stops mirroring without a place given goes to the right of the
            // others, as the system puts it.
            if (finisce && !origini_.contains(d.info.id)) {
                d.info.limiti.x = destra;
                d.info.limiti.y = 0;
                destra += d.info.limiti.larghezza;
            }
        }
        // Places given explicitly are written once mirroring is settled, and sistemaDisposizione
        // comes last so that it works on the final positions.
        for (auto& d : s.display) {
            const auto origine = origini_.find(d.info.id);
            if (origine == origini_.end()) continue;
            d.info.limiti.x = origine->second.x;
            d.info.limiti.y = origine->second.y;
        }
        ComputerSimulato::sistemaDisposizione(s);
    }

    std::shared_ptr<ComputerSimulato> computer_;
    std::map<IdDisplay, Punto> origini_;
    std::map<IdDisplay, std::optional<IdDisplay>> duplicazioni_;
    bool chiusa_ = false;
};

}  // namespace

std::vector<IdDisplay> DisplaySimulati::online() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) {
        std::vector<IdDisplay> id;
        for (const auto& d : s.display) id.push_back(d.info.id);
        return id;
    });
}

std::vector<IdDisplay> DisplaySimulati::attivi() {
    return computer_->leggi([](const ComputerSimulato::Stato& s) {
        std::vector<IdDisplay> id;
        for (const auto& d : s.display) {
            // The active flag is taken from descrizione, which is given the whole state, not from
            // the stored info.
            if (ComputerSimulato::descrizione(s, d).attivo) id.push_back(d.info.id);
        }
        return id;
    });
}

std::optional<InfoDisplay> DisplaySimulati::info(IdDisplay display) {
    return computer_->leggi(
        [display](const ComputerSimulato::Stato& s) -> std::optional<InfoDisplay> {
            for (const auto& d : s.display) {
                if (d.info.id == display) return ComputerSimulato::descrizione(s, d);
            }
            return std::nullopt;
        });
}

std::optional<int> DisplaySimulati::rotazione(IdDisplay display) {
    return computer_->leggi([display](const ComputerSimulato::Stato& s) -> std::optional<int> {
        for (const auto& d : s.display) {
            if (d.info.id == display) return d.info.rotazione;
        }
        return std::nullopt;
    });
}

std::optional<IdDisplay> DisplaySimulati::principale() {
    return computer_->leggi(
        [](const ComputerSimulato::Stato& s) { return ComputerSimulato::idPrincipale(s); });
}

std::unique_ptr<ConfigurazioneDisplay> DisplaySimulati::configura() {
    return std::make_unique<ConfigurazioneSimulata>(computer_);
}

}  // namespace velarco
