/*
 * Hands out I2C channels to simulated monitors and keeps the list of plugged connections behind
 * them. Each connection is a Presa owned jointly by the list and by the channels opened on it:
 * apri finds it by id, the channel passes transfers to its monitor, and scollega clears its
 * collegata flag, which makes open channels fail. The mutex guards the list and the id counter;
 * channels read the atomic flag without it.
 */
#include "platform/sim/ServiziAVSimulati.h"

#include <algorithm>

namespace velarco {

namespace {

class CanaleSimulato final : public CanaleI2C {
  public:
    explicit CanaleSimulato(std::shared_ptr<ServiziAVSimulati::Presa> presa)
        : presa_(std::move(presa)) {}

    EsitoI2C scrivi(std::uint8_t chip, std::uint8_t indirizzoDati,
                    std::span<const std::uint8_t> dati) override {
        // raggiungibile comes first so that a null monitor is never dereferenced: the && stops
        // there and the result is nessunAck.
        return esito(raggiungibile() &&
                     presa_->monitor->scrivi(presa_->ingresso, chip, indirizzoDati, dati));
    }

    EsitoI2C leggi(std::uint8_t chip, std::uint8_t indirizzoDati,
                   std::span<std::uint8_t> dati) override {
        return esito(raggiungibile() &&
                     presa_->monitor->leggi(presa_->ingresso, chip, indirizzoDati, dati));
    }

  private:
    bool raggiungibile() const { return presa_->monitor && presa_->collegata.load(); }
    // Whatever the simulated bus refuses, nothing acknowledged it: a monitor off, on another
    // input, a display without DDC/CI, a cable out.
    static EsitoI2C esito(bool accolto) { return accolto ? EsitoI2C::fatto : EsitoI2C::nessunAck; }

    std::shared_ptr<ServiziAVSimulati::Presa> presa_;
};

}  // namespace

ServiziAVSimulati::ServiziAVSimulati() {
    // Takes id "av0", so the first display plugged afterwards is "av1".
    aggiungi("Embedded", nullptr, 0, std::nullopt, {});
}

std::string ServiziAVSimulati::aggiungi(std::string posizione,
                                        std::shared_ptr<MonitorSimulato> monitor,
                                        std::uint8_t ingresso,
                                        std::optional<IdentitaDisplay> display,
                                        std::string nome) {
    std::lock_guard blocco(mutex_);
    auto presa = std::make_shared<Presa>();
    // Numbers are not reused: unplug "av1" and plug it again, and it comes back under a higher
    // number, so an old id cannot open the new connection.
    const int numero = prossimoId_++;
    presa->voce = {"av" + std::to_string(numero), std::move(posizione), display,
                   "simulato:av" + std::to_string(numero), std::move(nome)};
    presa->monitor = std::move(monitor);
    presa->ingresso = ingresso;
    prese_.push_back(presa);
    return presa->voce.id;
}

std::string ServiziAVSimulati::collega(std::shared_ptr<MonitorSimulato> monitor,
                                       std::uint8_t ingresso,
                                       std::optional<IdentitaDisplay> display,
                                       std::string nome) {
    return aggiungi("External", std::move(monitor), ingresso, display, std::move(nome));
}

std::string ServiziAVSimulati::collegaSenzaDDC(std::optional<IdentitaDisplay> display,
                                               std::string nome) {
    return aggiungi("External", nullptr, 0, display, std::move(nome));
}

bool ServiziAVSimulati::scollega(const std::string& id) {
    std::lock_guard blocco(mutex_);
    auto it = std::find_if(prese_.begin(), prese_.end(),
                           [&](const auto& presa) { return presa->voce.id == id; });
    if (it == prese_.end()) return false;
    (*it)->collegata = false;
    // A channel still open keeps the Presa alive past this erase; it is the cleared flag, not the
    // removal, that cuts the channel off.
    prese_.erase(it);
    return true;
}

std::vector<VoceServizioAV> ServiziAVSimulati::elenca() {
    ++elencazioni_;
    std::lock_guard blocco(mutex_);
    std::vector<VoceServizioAV> voci;
    for (const auto& presa : prese_) voci.push_back(presa->voce);
    return voci;
}

std::shared_ptr<CanaleI2C> ServiziAVSimulati::apri(const VoceServizioAV& voce) {
    std::lock_guard blocco(mutex_);
    for (const auto& presa : prese_) {
        // Only the id is compared, so a voce listed before its unplugging gives null. The embedded
        // panel does get a channel, whose transfers end in nessunAck.
        if (presa->voce.id == voce.id) return std::make_shared<CanaleSimulato>(presa);
    }
    return nullptr;
}

}  // namespace velarco
