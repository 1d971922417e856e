#pragma once

#include <filesystem>
#include <optional>

#include "platform/Registro.h"
#include "platform/linux/ConnettoreDrm.h"
#include "platform/linux/ConnettoriDrm.h"

namespace velarco {

// The hardware registry of a Linux machine, from its DRM connectors.
//
// Framebuffers: one per connected connector, its product attributes from the EDID
// (manufacturer, product, the 0xFC name).
//
// DisplayPort links: one per DP connector (card*-DP-N; eDP and HDMI have none): active while
// connected and enabled; the EDID as sysfs gives it; port N; the lane count from DPCD
// register 0x101 (LANE_COUNT_SET) read through /dev/drm_dp_auxM of an active link, none when
// it cannot be read; tunnelled when the connector's device hangs below a device of the
// thunderbolt bus (an eGPU or a dock's display controller). Thread-safe.
class RegistroLinux final : public Registro {
  public:
    // The connectors read through `connettori` (of that root), or afresh each time.
    explicit RegistroLinux(std::filesystem::path radice,
                           std::shared_ptr<ConnettoriDrm> connettori = nullptr);

    std::vector<AttributiProdotto> framebuffer() override;
    std::vector<TrasportoDisplayPort> trasportiDisplayPort() override;

    // A connector's product attributes; none for one with nothing connected.
    static std::optional<AttributiProdotto> attributi(const ConnettoreDrm& connettore);
    // The lane count held in DPCD register 0x101; none for a value that is no lane count.
    static std::optional<std::int64_t> corsieDa(std::uint8_t registro);

  private:
    std::optional<std::int64_t> corsie(const ConnettoreDrm& connettore) const;
    bool tunnel(const ConnettoreDrm& connettore) const;

    std::filesystem::path radice_;
    std::shared_ptr<ConnettoriDrm> connettori_;
};

}  // namespace velarco
