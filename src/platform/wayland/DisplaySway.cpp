/*
 * Answers display questions by asking sway for its outputs afresh each time, and changes them with
 * text commands. Questions and commands go through DisplaySway::chiedi(), which holds the mutex
 * and reopens a broken connection. configura() takes a snapshot of the layout; the configuration
 * it returns gathers moves and sends them as one command list on completa(). Coordinates given by
 * callers start at the main display's corner, while those sent to sway are in its own layout.
 */
#include "platform/wayland/DisplaySway.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/wayland/UsciteSway.h"

namespace velarco {

namespace {

// Every active output is given its place on completa(), the ones not moved where they are:
// sway lays out anew each output without a place of its own, and would move them.
class ConfigurazioneSway final : public ConfigurazioneDisplay {
  public:
    struct Posto {
        std::string nome;
        int x = 0, y = 0;  // in sway's layout
        bool attiva = false;
    };

    ConfigurazioneSway(DisplaySway& display, std::map<IdDisplay, Posto> posti,
                       std::pair<int, int> angolo)
        : display_(display), posti_(std::move(posti)), angolo_(angolo) {}

    // Only records the move, already in sway's coordinates; a second call for the same display
    // replaces the first. With the main display at (1920, 0) in the layout, a request for (-1920,
    // 0) is stored as (0, 0).
    bool origine(IdDisplay display, int x, int y) override {
        if (!posti_.contains(display)) return false;
        spostate_[display] = {x + angolo_.first, y + angolo_.second};
        return true;
    }

    bool duplica(IdDisplay display, std::optional<IdDisplay> sorgente) override {
        // Nothing mirrors under sway, so ending a mirroring is already done.
        return posti_.contains(display) && !sorgente;
    }

    // Builds one list such as "output DP-1 pos 0 0; output HDMI-A-1 pos 1920 0". The moves are
    // forgotten only on success, so after a failure the caller can try again or call annulla().
    bool completa(DurataConfigurazione) override {
        if (spostate_.empty()) return true;
        std::string comandi;
        for (const auto& [id, posto] : posti_) {
            const auto spostata = spostate_.find(id);
            // An inactive output is named only if it was itself moved.
            if (spostata == spostate_.end() && !posto.attiva) continue;
            const auto [x, y] =
                spostata != spostate_.end() ? spostata->second : std::pair{posto.x, posto.y};
            if (!comandi.empty()) comandi += "; ";
            comandi +=
                "output " + posto.nome + " pos " + std::to_string(x) + " " + std::to_string(y);
        }
        if (!display_.esegui(comandi)) return false;
        spostate_.clear();
        return true;
    }

    void annulla() override { spostate_.clear(); }

  private:
    // Held by reference: the DisplaySway must outlive its configurations.
    DisplaySway& display_;
    // The layout as it was at configura(); later changes in sway do not reach it.
    const std::map<IdDisplay, Posto> posti_;
    // Where display space starts in sway's layout: its coordinates may not start at 0.
    const std::pair<int, int> angolo_;
    std::map<IdDisplay, std::pair<int, int>> spostate_;
};

}  // namespace

DisplaySway::DisplaySway(std::string percorso, std::shared_ptr<ConnettoriDrm> connettori)
    : percorso_(std::move(percorso)), connettori_(std::move(connettori)) {}

std::optional<std::string> DisplaySway::chiedi(std::uint32_t tipo, const std::string& corpo) {
    // Held for the whole exchange, since two threads on one socket would mix their messages and
    // take each other's replies.
    const std::lock_guard blocco(mutex_);
    // A connection that broke may stand for a sway that was restarted at the same path.
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        if (!cliente_) cliente_ = ClienteIpcSway::apri(percorso_);
        if (!cliente_) return std::nullopt;
        // When this fails after sending, the second attempt sends the same request again, so sway
        // may get it twice. That suits the commands built here, whose positions and transforms are
        // absolute.
        if (std::optional<std::string> risposta = cliente_->chiedi(tipo, corpo)) return risposta;
        cliente_.reset();
    }
    return std::nullopt;
}

std::vector<InfoDisplay> DisplaySway::infos() {
    const std::optional<std::string> risposta = chiedi(ClienteIpcSway::uscite, "");
    if (!risposta) return {};
    const std::optional<std::vector<UscitaSway>> uscite = UscitaSway::analizza(*risposta);
    if (!uscite) return {};
    return infosSway(*uscite, *connettori_->elenco());
}

std::vector<IdDisplay> DisplaySway::online() {
    std::vector<IdDisplay> ids;
    for (const InfoDisplay& i : infos()) ids.push_back(i.id);
    return ids;
}

std::vector<IdDisplay> DisplaySway::attivi() {
    std::vector<IdDisplay> ids;
    for (const InfoDisplay& i : infos())
        if (i.attivo) ids.push_back(i.id);
    return ids;
}

std::optional<InfoDisplay> DisplaySway::info(IdDisplay display) {
    for (InfoDisplay& i : infos())
        if (i.id == display) return std::move(i);
    return std::nullopt;
}

std::optional<IdDisplay> DisplaySway::principale() {
    const std::vector<InfoDisplay> tutti = infos();
    // With no active output none is marked as main, and the first listed stands in for it.
    for (const InfoDisplay& i : tutti)
        if (i.principale) return i.id;
    if (!tutti.empty()) return tutti.front().id;
    return std::nullopt;
}

std::unique_ptr<ConfigurazioneDisplay> DisplaySway::configura() {
    const std::optional<std::string> risposta = chiedi(ClienteIpcSway::uscite, "");
    const std::optional<std::vector<UscitaSway>> uscite =
        risposta ? UscitaSway::analizza(*risposta) : std::nullopt;
    // No usable answer gives null rather than a configuration without displays.
    if (!uscite) return nullptr;
    const std::vector<InfoDisplay> descritte = infosSway(*uscite, *connettori_->elenco());
    std::map<IdDisplay, ConfigurazioneSway::Posto> posti;
    std::pair<int, int> angolo{0, 0};
    for (std::size_t i = 0; i < descritte.size(); ++i) {
        // infosSway() gives one entry per output in the same order, so an index names the same
        // output in both lists. Leaving an output out there would break this loop and the one in
        // ruota().
        const UscitaSway& u = (*uscite)[i];
        const int x = puntiInteri(u.rettangolo.x), y = puntiInteri(u.rettangolo.y);
        posti[descritte[i].id] = {u.nome, x, y, u.attiva};
        // The corner infosSway() subtracts from the bounds; origine() adds it back. Both must use
        // the same display, or moves would land shifted.
        if (descritte[i].principale) angolo = {x, y};
    }
    return std::make_unique<ConfigurazioneSway>(*this, std::move(posti), angolo);
}

EsitoRotazione DisplaySway::ruota(const RichiestaRotazione& richiesta) {
    // Checked before sway is asked, so a bad angle gives argomentoErrato even when sway is gone.
    const std::optional<std::string> trasformazione = UscitaSway::trasformazioneDi(richiesta.gradi);
    if (!trasformazione) return EsitoRotazione::argomentoErrato;
    const std::optional<std::string> risposta = chiedi(ClienteIpcSway::uscite, "");
    const std::optional<std::vector<UscitaSway>> uscite =
        risposta ? UscitaSway::analizza(*risposta) : std::nullopt;
    if (!uscite) return EsitoRotazione::senzaServer;
    const std::vector<InfoDisplay> descritte = infosSway(*uscite, *connettori_->elenco());
    for (std::size_t i = 0; i < descritte.size(); ++i) {
        // An inactive output with the right UUID is passed over too, and ends as
        // displaySconosciuto.
        if (descritte[i].uuid != richiesta.uuid || !(*uscite)[i].attiva) continue;
        return esegui("output " + (*uscite)[i].nome + " transform " + *trasformazione)
                   ? EsitoRotazione::fatto
                   : EsitoRotazione::rifiutata;
    }
    return EsitoRotazione::displaySconosciuto;
}

bool DisplaySway::esegui(const std::string& comandi) {
    const std::optional<std::string> risposta = chiedi(ClienteIpcSway::comando, comandi);
    if (!risposta) return false;
    // With exceptions turned off, malformed text gives a discarded value, which is_array() then
    // rejects.
    const nlohmann::json esiti = nlohmann::json::parse(*risposta, nullptr, false);
    if (!esiti.is_array() || esiti.empty()) return false;
    // sway answers with one result per command. False therefore does not mean that nothing
    // changed: other commands of the list may have been carried out.
    for (const nlohmann::json& esito : esiti) {
        const auto riuscito = esito.is_object() ? esito.find("success") : esito.end();
        if (riuscito == esito.end() || *riuscito != true) return false;
    }
    return true;
}

}  // namespace velarco
