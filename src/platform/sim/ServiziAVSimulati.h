#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServiziAV.h"
#include "platform/sim/MonitorSimulato.h"

namespace velarco {

// The simulated machine's AV services: one "Embedded" entry for the laptop's own panel,
// which never answers DDC/CI, and one "External" entry per plugged display, in plug order.
// Channels forward every transfer to the plugged monitor; once its display is unplugged they
// fail, and plugging again makes a new entry, as the registry does on real hardware.
class ServiziAVSimulati final : public ServiziAV {
  public:
    ServiziAVSimulati();

    // Plugs `monitor`, its cable in the monitor's input `ingresso`; the entry tells the
    // display's identity and name when given. Returns the new entry's id.
    std::string collega(std::shared_ptr<MonitorSimulato> monitor, std::uint8_t ingresso,
                        std::optional<IdentitaDisplay> display = std::nullopt,
                        std::string nome = {});
    // Plugs an external display that does not speak DDC/CI (nothing acknowledges on its bus).
    std::string collegaSenzaDDC(std::optional<IdentitaDisplay> display = std::nullopt,
                                std::string nome = {});
    // Unplugs the entry; false when no plugged entry has that id.
    bool scollega(const std::string& id);

    std::vector<VoceServizioAV> elenca() override;
    std::shared_ptr<CanaleI2C> apri(const VoceServizioAV& voce) override;

    // How many times the entries were listed: each is one discovery of the monitor.
    int elencazioni() const { return elencazioni_.load(); }

    // One plugged connection, shared with the channels opened on it.
    struct Presa {
        VoceServizioAV voce;
        // Null for a display without DDC/CI.
        std::shared_ptr<MonitorSimulato> monitor;
        std::uint8_t ingresso = 0;
        std::atomic<bool> collegata{true};
    };

  private:
    std::string aggiungi(std::string posizione, std::shared_ptr<MonitorSimulato> monitor,
                         std::uint8_t ingresso, std::optional<IdentitaDisplay> display,
                         std::string nome);

    std::mutex mutex_;
    std::vector<std::shared_ptr<Presa>> prese_;
    int prossimoId_ = 0;
    std::atomic<int> elencazioni_{0};
};

}  // namespace velarco
