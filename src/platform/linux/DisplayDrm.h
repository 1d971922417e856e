#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/linux/ConnettoreDrm.h"
#include "platform/linux/ConnettoriDrm.h"

namespace velarco {

// The display services read from DRM alone, for a machine without a display server Velarco
// can ask (an XRandR backend takes over where there is one). Read-only: configura() gives
// none, and motivoFissi() the reason it was given.
//
// Online: the connected connectors with a valid EDID, in connector order. Identifier: the
// 64-bit FNV-1a hash of the connector's name ("card0-DP-1") folded to 32 bits (0 becomes 1),
// so a display keeps it across reconnections and restarts for as long as it stays on that
// connector. Vendor, model and serial from the EDID; built in for eDP, LVDS and DSI. UUID:
// a name-based UUID (version 8, FNV-1a) of the connector's name and the EDID's bytes. Bounds:
// the preferred mode's size (the first of `modes`, 0 × 0 without one), the displays laid out
// left to right in connector order, y at 0, as desktops arrange new displays; the first
// online display is the main one. Active: enabled and not asleep; asleep: DPMS not "On".
// Rotation always 0, no mirroring. Thread-safe.
// The connectors come from `connettori`, read as often as it reads them (the displays of one
// reading laid out once); given a root alone, afresh for every question.
class DisplayDrm final : public Display {
  public:
    explicit DisplayDrm(std::shared_ptr<ConnettoriDrm> connettori,
                        MotivoDisplayFissi motivo = MotivoDisplayFissi::senzaServer);
    explicit DisplayDrm(std::filesystem::path radice,
                        MotivoDisplayFissi motivo = MotivoDisplayFissi::senzaServer);

    std::vector<IdDisplay> online() override;
    std::vector<IdDisplay> attivi() override;
    std::optional<InfoDisplay> info(IdDisplay display) override;
    std::optional<IdDisplay> principale() override;
    std::unique_ptr<ConfigurazioneDisplay> configura() override;
    std::optional<MotivoDisplayFissi> motivoFissi() override;

    static IdDisplay idDi(const std::string& nomeConnettore);
    // The name-based UUID of a display on this connector with this EDID, as described above.
    static std::string uuidDi(const std::string& nomeConnettore,
                              std::span<const std::uint8_t> edid);
    // The online displays among these connectors, in their order, their bounds laid out as
    // described above.
    static std::vector<InfoDisplay> disponi(const std::vector<ConnettoreDrm>& connettori);

  private:
    // The displays of `lettura`, laid out once per reading. Under mutex_, taken after the
    // reading so the two locks are never held together.
    const std::vector<InfoDisplay>& infosDi(ConnettoriDrm::Lettura lettura);

    std::shared_ptr<ConnettoriDrm> connettori_;
    MotivoDisplayFissi motivo_;
    std::mutex mutex_;
    ConnettoriDrm::Lettura lettura_;  // the reading infos_ was laid out from
    std::vector<InfoDisplay> infos_;
};

}  // namespace velarco
