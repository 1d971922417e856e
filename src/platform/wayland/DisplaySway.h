#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/Display.h"
#include "platform/linux/ConnettoriDrm.h"
#include "platform/linux/RichiestaRotazione.h"
#include "platform/wayland/ClienteIpcSway.h"

namespace velarco {

// The display services of sway, through its IPC socket: the outputs of get_outputs matched to
// the DRM connectors of `connettori` (see infosSway). A configuration moves outputs with
// "output NAME pos X Y"; mirroring cannot be asked of sway, so duplica() refuses any source.
// sway keeps no configuration of its own across a logout: permanently is the same as for the
// session. A broken connection is opened again at `percorso` on the next question; while
// nothing answers there are no displays. Thread-safe.
class DisplaySway final : public Display {
  public:
    DisplaySway(std::string percorso, std::shared_ptr<ConnettoriDrm> connettori);

    std::vector<IdDisplay> online() override;
    std::vector<IdDisplay> attivi() override;
    std::optional<InfoDisplay> info(IdDisplay display) override;
    std::optional<IdDisplay> principale() override;
    std::unique_ptr<ConfigurazioneDisplay> configura() override;

    // Turns the active display with this UUID with "output NAME transform N"; a flipped output
    // loses its flip. The other displays stay where they are: sway moves none for it.
    EsitoRotazione ruota(const RichiestaRotazione& richiesta);

    // Runs one sway command list; false when sway is gone or refused any of them.
    bool esegui(const std::string& comandi);

  private:
    std::vector<InfoDisplay> infos();
    std::optional<std::string> chiedi(std::uint32_t tipo, const std::string& corpo);

    const std::string percorso_;
    std::shared_ptr<ConnettoriDrm> connettori_;
    std::mutex mutex_;
    std::unique_ptr<ClienteIpcSway> cliente_;
};

}  // namespace velarco
